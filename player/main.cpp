// quelmplay: plays an interactive file through the sound device with the
// listener core, or renders one version of it to a WAV file.
#include "Listener.h"
#include "PlayOptions.h"
#include "SoundOutput.h"
#include "StatusView.h"
#include "Terminal.h"
#include "WavWriter.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <random>
#include <vector>

#include <unistd.h>

namespace
{

// Set by SIGINT or SIGTERM. Both loops check it: render once per block, and play once per pass, at
// most about 100 ms apart because of the key wait.
std::atomic<bool> g_stop{false};

void onSignal(int)
{
    // Only the flag is stored, so the loops end by themselves and destructors still run: the WAV
    // temporary file is removed and the terminal mode restored.
    g_stop.store(true);
}

uint32_t freshSeed()
{
    // A new random 32-bit seed at each call.
    std::random_device device;
    return device();
}

std::string seedText(uint32_t seed)
{
    return "seed " + std::to_string(seed);
}

// The version the options ask for, or the default mix, or a fresh seed;
// its description.
std::string chooseFirstVersion(Listener& listener, const PlayOptions& options)
{
    if (options.mix) {
        listener.selectMix(*options.mix);
        return "mix \"" + *options.mix + "\"";
    }
    const std::vector<std::string> mixes = listener.mixes();
    // With --seed the given seed wins over named mixes. With neither option the first named mix
    // plays, and only a piece without mixes gets a fresh seed.
    if (!options.seed && !mixes.empty()) {
        listener.selectMix(mixes.front());
        return "mix \"" + mixes.front() + "\"";
    }
    const uint32_t seed = options.seed ? *options.seed : freshSeed();
    listener.selectSeed(seed);
    return seedText(seed);
}

int render(Listener& listener, const std::string& path)
{
    // The raw handle is needed for decode_ahead and render, which Listener does not wrap.
    quelm_player* player = listener.handle();
    WavWriter writer(path, QUELM_RENDER_CHANNELS, listener.rate());
    if (!writer.isOpen()) {
        std::fprintf(stderr, "quelmplay: %s\n", writer.error().c_str());
        return 1;
    }
    std::vector<float> block(QUELM_MAX_RENDER_FRAMES * QUELM_RENDER_CHANNELS);
    for (;;) {
        // Returning without finish lets WavWriter's destructor remove the ".part" file, so the
        // target stays as it was.
        if (g_stop.load()) {
            std::fprintf(stderr, "quelmplay: stopped; %s left as it was\n", path.c_str());
            return 1;
        }
        // With no decoder thread here, decoding ahead is done before each block.
        if (quelm_player_decode_ahead(player) != QUELM_OK) {
            std::fprintf(stderr, "quelmplay: %s\n", quelm_player_error(player));
            return 1;
        }
        const int frames = quelm_player_render(player, block.data(), QUELM_MAX_RENDER_FRAMES);
        if (frames < 0) {
            std::fprintf(stderr, "quelmplay: %s\n", quelm_player_error(player));
            return 1;
        }
        // A render of zero frames is the end of the version, and the file is then completed.
        if (frames == 0)
            break;
        if (!writer.write(block.data(), frames)) {
            std::fprintf(stderr, "quelmplay: %s\n", writer.error().c_str());
            return 1;
        }
    }
    if (!writer.finish()) {
        std::fprintf(stderr, "quelmplay: %s\n", writer.error().c_str());
        return 1;
    }
    std::printf("%s: rendered\n", path.c_str());
    return 0;
}

// One key of the listener; false to quit.
bool handleKey(int key, Listener& listener, SoundOutput& output, StatusView& view,
               size_t& mixIndex)
{
    const double rate = listener.rate();
    // Converts seconds to frames at the player's rate and keeps the target within the version. At
    // 48000 Hz, going back 5 s from frame 100000 gives -140000, clamped to 0. The end flag is
    // cleared so playback resumes after seeking back from the end.
    auto seekBy = [&](double seconds) {
        const int64_t target = std::clamp<int64_t>(
            listener.position() + static_cast<int64_t>(seconds * rate), 0, listener.length());
        listener.seek(target);
        output.clearEnd();
    };
    switch (key) {
    case Terminal::Quit:
        return false;
    case Terminal::Space:
        output.setPaused(!output.isPaused());
        view.say(output.isPaused() ? "paused" : "playing");
        break;
    case Terminal::NextVersion: {
        const uint32_t seed = freshSeed();
        listener.selectSeed(seed);
        output.clearEnd();
        view.setVersion(seedText(seed));
        view.say("another version: " + seedText(seed));
        break;
    }
    case Terminal::NextMix: {
        const std::vector<std::string> mixes = listener.mixes();
        if (mixes.empty()) {
            view.say("this piece has no named mix");
            break;
        }
        // mixIndex starts at 0, the mix played first when there are mixes, so the first press goes
        // to the second. With three mixes it cycles 1, 2, 0; with one, it stays 0.
        mixIndex = (mixIndex + 1) % mixes.size();
        listener.selectMix(mixes[mixIndex]);
        output.clearEnd();
        view.setVersion("mix \"" + mixes[mixIndex] + "\"");
        view.say("mix \"" + mixes[mixIndex] + "\"");
        break;
    }
    case Terminal::Left:
        seekBy(-5.0);
        break;
    case Terminal::Right:
        seekBy(5.0);
        break;
    case Terminal::Down:
        seekBy(-30.0);
        break;
    case Terminal::Up:
        seekBy(30.0);
        break;
    default:
        if (key >= Terminal::Digit1 && key < Terminal::Digit1 + 9) {
            const std::vector<Listener::Element> elements = listener.elements();
            // Element numbers follow the order of elements(), as the view numbers them; digits
            // beyond the count do nothing.
            const size_t index = static_cast<size_t>(key - Terminal::Digit1);
            if (index >= elements.size())
                break;
            const std::string& name = elements[index].name;
            const bool on = !listener.isOn(name);
            // Only a refusal to turn an element on or off is caught and shown. Other
            // ListenerErrors from this function reach main.
            try {
                const std::string changes = listener.setElement(name, on);
                view.say(name + (on ? " on" : " off") +
                         (changes.empty() ? std::string() : "; also: " + changes));
            } catch (const ListenerError& refused) {
                view.say("refused: " + std::string(refused.what()));
            }
        }
        break;
    }
    return true;
}

int play(Listener& listener, const std::string& version)
{
    // output is declared first, so within play it is destroyed last, after the terminal mode is
    // restored. The listener in main outlives it, which the callback and decoder thread need,
    // since they use its handle.
    SoundOutput output(listener.handle());
    if (!output.start()) {
        std::fprintf(stderr, "quelmplay: %s\n", output.error().c_str());
        return 1;
    }
    Terminal terminal;
    // The full-screen view needs both keyboard input from a terminal and output to a terminal;
    // otherwise the view prints lines.
    StatusView view(terminal.isInteractive() && isatty(fileno(stdout)));
    view.setVersion(version);
    size_t mixIndex = 0;
    for (;;) {
        view.show(listener, output.isPaused());
        if (g_stop.load())
            break;
        // At the end of the version, a listener at a terminal may still
        // choose another; a pipe that has closed has nothing more to say.
        if (output.atEnd() && terminal.ended())
            break;
        // The 100 ms wait paces the loop and the redraws of the position.
        const int key = terminal.readKey(100);
        if (key != Terminal::None && !handleKey(key, listener, output, view, mixIndex))
            break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    PlayOptions options;
    try {
        options = parsePlayOptions(argc, argv);
    } catch (const std::invalid_argument& bad) {
        // Exit code 2 marks a bad command line; failures while playing or rendering give 1.
        std::fprintf(stderr, "quelmplay: %s\n%s", bad.what(), PLAY_USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(PLAY_USAGE, stdout);
        return 0;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    try {
        // Any ListenerError not caught in handleKey, from opening the file on, ends here with exit
        // code 1.
        Listener listener(options.file);
        const std::string version = chooseFirstVersion(listener, options);
        if (options.renderTo)
            return render(listener, *options.renderTo);
        return play(listener, version);
    } catch (const ListenerError& error) {
        std::fprintf(stderr, "quelmplay: %s: %s\n", options.file.c_str(), error.what());
        return 1;
    }
}
