#pragma once

// The worker pool of the export: tracks written on worker threads, then
// copied into the container in track order. Internal to the export.

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

struct KProgress;
struct KTrackChunk;
struct SDL_semaphore;

namespace KExport
{

// How many workers write the tracks of one export (at most the tracks).
int workerCount(int tracks);

// The order in which workers take the tracks: within each run of `window`
// tracks, the longest first, so that no long track is left for the end
// while the other workers wait, and no track waits far behind its turn.
std::vector<int> longestFirst(KTrackChunk* const* tracks, int count, int window);

// Tracks written on worker threads, each into a temporary file of its own
// (plain bytes, on disk, so that memory stays small whatever the lengths),
// then copied into the container in track order through the scrambling
// writer: the container is byte for byte what writing the tracks one after
// another in place gives, since scrambling depends only on the offset.
struct ParallelTracks {
    using Writer = std::function<int(KTrackChunk*, int index, FILE* temp, KProgress* own)>;

    struct Job {
        KTrackChunk* track = nullptr;
        FILE* temp = nullptr;
        std::unique_ptr<char[]> buffer; // temp's stdio buffer, freed after it is closed
        KProgress* progress = nullptr; // the job's own: its ratio and its failure text
        std::atomic<int> state{0};     // 0 waiting, 1 written, -1 failed
    };

    KTrackChunk** tracks;
    Writer write;
    std::vector<std::unique_ptr<Job>> jobs;
    std::vector<int> order; // of the jobs, as workers take them
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    SDL_semaphore* finished = nullptr; // posted each time a job ends, so the copy starts at once
    // A worker takes a job only with a slot, and each copied job gives its
    // slot back: the tracks written but not yet copied, each with its open
    // temporary file, stay few however many tracks there are.
    SDL_semaphore* slots = nullptr;

    static int work(void* data);
    // Copies a finished job's bytes to the container.
    static bool copy(FILE* from, FILE* out);
    // Runs the jobs; beforeCopy(k) is called just before track k is copied.
    // 1, or 0 with the failure in progress (the first failing track's text).
    int run(int count, FILE* out, KProgress* progress, const std::function<void(int)>& beforeCopy);
};

} // namespace KExport
