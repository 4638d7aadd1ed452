/*
 * Turns quelmplay's arguments into PlayOptions in one pass, then checks the combination. Every
 * rejection is a std::invalid_argument with a sentence that main prints above PLAY_USAGE. The seed
 * is the only value that is checked on its own.
 */
#include "PlayOptions.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

const char* const PLAY_USAGE =
    "usage: quelmplay FILE.quelm [--mix NAME | --seed N] [--render OUT.wav]\n"
    "Plays an interactive file through the sound device.\n"
    "  --mix NAME        start with the named mix\n"
    "  --seed N          start with the version that seed N draws (0 to 4294967295)\n"
    "  --render OUT.wav  write the version to a WAV file (32-bit float) instead\n"
    "Keys: space pause/play, n another version, m next named mix, 1-9 turn\n"
    "element 1-9 on or off, left/right arrows seek 5 s, up/down 30 s, q quit.\n";

namespace
{

uint32_t parseSeed(const std::string& text)
{
    // Digits only: a sign, spaces or an empty text are refused before conversion, because strtoull
    // would accept "-1" by negating it into a huge value.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("bad seed \"" + text + "\" (0 to 4294967295)");
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // errno catches values beyond unsigned long long, and the second test catches the 32-bit
    // range, so "4294967295" passes and "4294967296" does not.
    if (errno != 0 || value > 0xffffffffULL)
        throw std::invalid_argument("bad seed \"" + text + "\" (0 to 4294967295)");
    return static_cast<uint32_t>(value);
}

} // namespace

PlayOptions parsePlayOptions(int argc, char** argv)
{
    PlayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like, so "--mix --seed" gives a mix named
        // "--seed"; i moves past it so the loop does not read it again.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        // Help is only noted here and the loop goes on, so a later unknown option still throws. A
        // repeated option keeps its last value.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--mix") {
            options.mix = value();
        } else if (arg == "--seed") {
            options.seed = parseSeed(value());
        } else if (arg == "--render") {
            options.renderTo = value();
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw std::invalid_argument("unknown option " + arg);
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            throw std::invalid_argument("one file at a time (" + arg + ")");
        }
    }
    // With help asked, a missing file or a clash of choices is no error.
    if (options.help)
        return options;
    if (options.file.empty())
        throw std::invalid_argument("no file to play");
    if (options.mix && options.seed)
        throw std::invalid_argument("--mix and --seed choose a version each: give one");
    return options;
}
