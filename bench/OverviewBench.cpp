// Peak overviews: how many seconds of audio one core turns into an
// overview per second of its time, for WAV, Ogg Vorbis and MPEG sources
// (counter "realtime"), decoding included.
#include "AudioFixtures.h"
#include "KPeaks.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <string>

namespace
{

constexpr int SECONDS = 60;

// One minute of a stereo tone at 44.1 kHz in the format asked for, written
// once per run.
const std::string& source(int format)
{
    static TempFolder folder;
    static std::string paths[3];
    if (paths[format].empty()) {
        Tone tone;
        tone.frames = 44100L * SECONDS;
        tone.amplitude = 0.6;
        if (format == 0)
            paths[0] = writeSndFileTone(folder.path(), "bench.wav",
                                        SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
        else if (format == 1)
            paths[1] = writeVorbisTone(folder.path(), "bench.ogg", tone);
        else
            paths[2] = writeMp3Tone(folder.path(), "bench.mp3", tone, 192);
    }
    return paths[format];
}

void BM_Overview(benchmark::State& state)
{
    const std::string& path = source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KPeaks* peaks = nullptr;
        if (computePeaks(path.c_str(), &peaks, nullptr) != QLX_PEAKS_OK) {
            state.SkipWithError("the source does not read");
            return;
        }
        benchmark::DoNotOptimize(peaks->level[0].minMax);
        freePeaks(&peaks);
    }
    // Per second of this thread's CPU time: one core's rate.
    state.counters["realtime"] =
        benchmark::Counter(double(SECONDS) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Overview)
    ->ArgName("wav_ogg_mp3")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
