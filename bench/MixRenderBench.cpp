// The mixing code: offline rendering with levels, pans and the equaliser,
// and the share of one core that real-time playback takes.
#include "KMixPlan.h"
#include "KMixRenderer.h"
#include "KTrackStream.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double RATE = 44100.0;

// Mono 16-bit tones of the given length, written once per run.
const std::vector<std::string>& tracks(int count, int seconds)
{
    static QTemporaryDir folder;
    static std::vector<std::string> paths;
    static int madeSeconds = 0;
    if (static_cast<int>(paths.size()) >= count && madeSeconds == seconds)
        return paths;
    paths.clear();
    madeSeconds = seconds;
    const long frames = static_cast<long>(RATE) * seconds;
    std::vector<short> samples(static_cast<size_t>(frames));
    for (int t = 0; t < count; ++t) {
        for (long i = 0; i < frames; ++i)
            samples[i] =
                static_cast<short>(8000.0 * std::sin(2 * M_PI * (110.0 + 37.0 * t) * i / RATE));
        const std::string path =
            QDir(folder.path()).filePath(QStringLiteral("t%1.wav").arg(t)).toStdString();
        SF_INFO info{};
        info.samplerate = static_cast<int>(RATE);
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        sf_write_short(file, samples.data(), frames);
        sf_close(file);
        paths.push_back(path);
    }
    return paths;
}

std::unique_ptr<KMixRenderer> mixOf(int count, int seconds, bool equaliser)
{
    auto renderer = std::make_unique<KMixRenderer>(RATE);
    const auto& paths = tracks(count, seconds);
    for (int t = 0; t < count; ++t) {
        auto control = std::make_shared<KTrackControl>();
        const double pan = (t % 5 - 2) / 2.0;
        control->setGains(0.2 * (pan > 0 ? 1 - pan : 1), 0.2 * (pan < 0 ? 1 + pan : 1));
        renderer->addTrack(std::to_string(t), std::make_unique<KTrackStream>(paths[t], 0, RATE),
                           control);
    }
    renderer->setMasterGains(0.9, 0.8);
    if (equaliser)
        renderer->setEqFilter(masterEqFilter(
            {{60, 3.0}, {250, -2.0}, {2000, 1.5}, {8000, -4.0}, {16000, -8.0}}, RATE));
    return renderer;
}

// The calling thread's CPU time in seconds: the renderer runs on one thread,
// so this is its share of one core whatever else the machine does.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// N mono tracks of 60 s with gains, pans and the master equaliser, in the
// offline renderer's blocks. Timed on the thread's CPU clock; "realtime" is
// seconds of audio per second of one core.
void BM_RenderOffline(benchmark::State& state)
{
    const int seconds = 60;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> block(2 * 4096);
    for (auto _ : state) {
        auto renderer = mixOf(count, seconds, true);
        const double start = threadSeconds();
        const int64_t total = renderer->length();
        for (int64_t done = 0; done < total; done += 4096)
            renderer->render(block.data(), static_cast<int>(std::min<int64_t>(4096, total - done)));
        benchmark::DoNotOptimize(block.data());
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["realtime"] =
        benchmark::Counter(seconds * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderOffline)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->UseManualTime();

// 64 tracks in the player's 512-frame blocks: the share of one core the
// mixing thread needs to keep up ("core" = CPU seconds per second played).
void BM_Playback64Tracks(benchmark::State& state)
{
    const int seconds = 10;
    auto renderer = mixOf(64, seconds, true);
    std::vector<float> block(2 * 512);
    int64_t played = 0;
    for (auto _ : state) {
        if (renderer->position() + 512 > renderer->length())
            renderer->seek(0);
        renderer->render(block.data(), 512);
        played += 512;
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["core"] =
        benchmark::Counter(static_cast<double>(played) / RATE,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Playback64Tracks)->Unit(benchmark::kMicrosecond);

} // namespace
