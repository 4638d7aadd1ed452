// Document model at scale: 10 000 tracks in 1 000 groups.
#include "KConstraints.h"
#include "KFile.h"
#include "KMemory.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a document of 1 000 group constraints, each holding ten tracks, and times six operations
// on it: building, renaming every track, deleting every track, deleting every group, copying and
// checking the elements. Benchmarks that change the document build a fresh one and free it with
// the timer paused, so only the operation itself is counted. BM_Copy and BM_CheckElts build one
// document before their loop and reuse it. Item counts are elements handled per iteration.
constexpr int GROUPS = 1000;
constexpr int TRACKS_PER_GROUP = 10;

std::string trackName(int i)
{
    return "Track " + std::to_string(i);
}

std::string groupName(int g)
{
    return "Group " + std::to_string(g);
}

KFile* buildDocument()
{
    KFile* doc = newKFile("bench", 2.0);
    for (int g = 0; g < GROUPS; ++g) {
        // Each group gets its own two-int array, 0 and TRACKS_PER_GROUP, taken from the library's
        // allocator and passed to createConst as the group's bounds.
        int* bounds = static_cast<int*>(qlx_malloc(2 * sizeof(int)));
        bounds[0] = 0;
        bounds[1] = TRACKS_PER_GROUP;
        createConst(doc, QLX_CONST_GRP, groupName(g).c_str(), bounds);
        for (int t = 0; t < TRACKS_PER_GROUP; ++t) {
            // Track numbers run across groups, so group 3, track 7 is "Track 37"; the rename and
            // delete loops rebuild each name from the index alone.
            std::string name = trackName(g * TRACKS_PER_GROUP + t);
            createTrackFromStream(doc, name.c_str(), 0, nullptr, 44100, -1);
            // The track is attached to the group just created, which is found again by its name.
            addSon(doc, groupName(g).c_str(), name.c_str());
        }
    }
    return doc;
}

void BM_Build(benchmark::State& state)
{
    for (auto _ : state) {
        KFile* doc = buildDocument();
        benchmark::DoNotOptimize(doc);
        // Freeing is left out of the timing, so only the build is measured.
        state.PauseTiming();
        freeKFile(doc);
        state.ResumeTiming();
    }
    // Each build makes 1 000 groups and 10 000 tracks, so 11 000 items per iteration.
    state.SetItemsProcessed(state.iterations() * GROUPS * (TRACKS_PER_GROUP + 1));
}

void BM_RenameEveryTrack(benchmark::State& state)
{
    for (auto _ : state) {
        // A new document is needed every iteration because the loop below changes or removes its
        // elements.
        state.PauseTiming();
        KFile* doc = buildDocument();
        state.ResumeTiming();
        // Indices 0 to 9 999 cover every track name that buildDocument created.
        for (int i = 0; i < GROUPS * TRACKS_PER_GROUP; ++i)
            renameElt(doc, trackName(i).c_str(), ("Renamed " + std::to_string(i)).c_str());
        state.PauseTiming();
        freeKFile(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * GROUPS * TRACKS_PER_GROUP);
}

void BM_DeleteEveryTrack(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        KFile* doc = buildDocument();
        state.ResumeTiming();
        for (int i = 0; i < GROUPS * TRACKS_PER_GROUP; ++i)
            removeTrack(doc, trackName(i).c_str());
        state.PauseTiming();
        freeKFile(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * GROUPS * TRACKS_PER_GROUP);
}

void BM_DeleteEveryGroup(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        KFile* doc = buildDocument();
        state.ResumeTiming();
        // Groups are deleted by name, 1 000 per iteration, which matches the item count below.
        for (int g = 0; g < GROUPS; ++g)
            deleteElt(doc, groupName(g).c_str());
        state.PauseTiming();
        freeKFile(doc);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * GROUPS);
}

void BM_Copy(benchmark::State& state)
{
    // The source document is built once and never changed, so every iteration copies the same 11
    // 000 elements.
    KFile* doc = buildDocument();
    for (auto _ : state) {
        KFile* copy = copyKFile(doc);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        freeKFile(copy);
        state.ResumeTiming();
    }
    freeKFile(doc);
    state.SetItemsProcessed(state.iterations() * GROUPS * (TRACKS_PER_GROUP + 1));
}

void BM_CheckElts(benchmark::State& state)
{
    // checkElts runs over and over on one unchanged document, and no item count is set.
    KFile* doc = buildDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(checkElts(doc));
    freeKFile(doc);
}

} // namespace

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameEveryTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEveryTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEveryGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckElts)->Unit(benchmark::kMillisecond);
