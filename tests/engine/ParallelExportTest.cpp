// Interactive export with tracks written on several threads.
#include "AudioFixtures.h"
#include "DocBuilder.h"
#include "KDescription.h"
#include "KMemory.h"
#include "KProgress.h"
#include "KQuelmFile.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"

#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{

// Restores the default worker count at the end of a test.
struct Workers {
    // The reset sits in the destructor, so an ASSERT that returns early from a test still sets the
    // count back before the next test runs.
    explicit Workers(int count) { setExportWorkers(count); }
    ~Workers() { setExportWorkers(0); }
};

// Five tracks of every kind of source: mono, stereo, another rate, Ogg
// Vorbis and MPEG.
class ParallelExportDocument
{
protected:
    // The five sources differ in channel count, sample width, sample rate and codec, so the
    // workers handle unlike tracks side by side.
    void build()
    {
        add("mono", writeSndFileTone(folder.path(), "mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                     Tone{44100, 1, 30000, 440.0, 0.5}));
        add("stereo",
            writeSndFileTone(folder.path(), "stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24,
                             Tone{44100, 2, 12000, 330.0, 0.5}));
        add("low", writeSndFileTone(folder.path(), "low.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16,
                                    Tone{22050, 1, 9000, 220.0, 0.5}));
        add("vorbis", writeVorbisTone(folder.path(), "v.ogg", Tone{44100, 2, 20000, 550.0, 0.4}));
        add("mpeg", writeMp3Tone(folder.path(), "m.mp3", Tone{44100, 1, 15000, 660.0, 0.4}));
    }
    void add(const char* name, const std::string& path)
    {
        // Success is a return of 1. A failed ASSERT here returns only from add, so build goes on
        // with the next track while the test is marked failed.
        ASSERT_EQ(createTrackFromFile(doc.doc(), name, 0, nullptr, path.c_str(), -1, nullptr), 1);
    }
    TempFolder folder;
    DocBuilder doc;
};

// The parameter is one of the three format codes listed at the bottom of the file. It becomes the
// first field of every KStreamFormat built in these tests.
class ParallelExport : public ParallelExportDocument, public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override { build(); }

    // The container written with that many workers, around one description
    // text (an export makes a new file key each time).
    std::string exportWith(int workers, const char* name)
    {
        // Scoped to this call, so the worker count goes back to the default as soon as the export
        // returns.
        Workers use(workers);
        // The description is made once and kept in the fixture. Every export in one test then
        // shares the same text, and the worker count is the only input that changes. The C buffer
        // is copied into the string before qlx_free releases it.
        if (description.empty()) {
            char* text = writeDescText(doc.doc());
            description = text;
            qlx_free(text);
        }
        KStreamFormat format{GetParam(), 16, 0, 44100.0, nullptr};
        const std::string path = folder.file(name);
        KProgress* progress = newProgress();
        // EXPECT rather than ASSERT: a failed export still reaches readBytes, and the byte
        // comparison then reports the mismatch.
        EXPECT_GE(VeskToOgg5(doc.doc(), path.c_str(), &format, description.c_str(), progress), 1);
        freeProgress(&progress);
        return readBytes(path);
    }

    std::string description;
};

class ParallelExportVorbis : public ParallelExportDocument, public ::testing::Test
{
protected:
    void SetUp() override { build(); }
};

} // namespace

// Where two files first differ ("" when they are the same).
std::string difference(const std::string& a, const std::string& b)
{
    // Example: "abc" against "abd" stops at i = 2 and gives "sizes 3 and 3, first difference at
    // byte 2". When one file is a prefix of the other, i stops at the shorter size.
    if (a == b)
        return "";
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(i);
}

TEST_P(ParallelExport, WritesTheSameBytesAsOneTrackAfterAnother)
{
    // The one-worker export is the reference. Checking its size first keeps two empty or truncated
    // outputs from counting as equal.
    const std::string sequential = exportWith(1, "one.quelm");
    ASSERT_GT(sequential.size(), 1000u);
    EXPECT_EQ(difference(exportWith(4, "four.quelm"), sequential), "");
    EXPECT_EQ(difference(exportWith(2, "two.quelm"), sequential), "");
}

// More tracks than the workers may hold written ahead of the copy, of
// lengths that make them take the tracks out of order.
TEST_P(ParallelExport, ManyTracksOfSeveralLengthsWriteTheSameBytes)
{
    std::vector<std::string> sources;
    for (long frames : {1500L, 6000L, 3000L})
        sources.push_back(writeSndFileTone(folder.path(), "t" + std::to_string(frames) + ".wav",
                                           SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                           Tone{44100, 1, frames, 440.0, 0.3}));
    // Since 7 % 3 is 1, the index cycles 0, 1, 2, so the 60 added tracks (65 with the five from
    // build) alternate 1500, 6000 and 3000 frames.
    for (int i = 0; i < 60; ++i)
        add(("many" + std::to_string(i)).c_str(), sources[(i * 7) % sources.size()]);
    const std::string sequential = exportWith(1, "one.quelm");
    EXPECT_EQ(difference(exportWith(2, "two.quelm"), sequential), "");
    EXPECT_EQ(difference(exportWith(3, "three.quelm"), sequential), "");
}

TEST_P(ParallelExport, ProgressRisesToTheEndAndCancelStopsEveryWorker)
{
    Workers use(3);
    KStreamFormat format{GetParam(), 16, 0, 44100.0, nullptr};
    KProgress* progress = newProgress();
    std::atomic<bool> running{true};
    std::vector<double> seen;
    // The watcher samples the ratio every 200 µs while the export runs on the test thread. The
    // join below orders its pushes before the checks read seen.
    std::thread watcher([&] {
        while (running) {
            seen.push_back(getProgressRatio(progress));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    ASSERT_GE(exportToQuelm(folder.file("watched.quelm").c_str(), doc.doc(), &format, progress), 1);
    running = false;
    watcher.join();
    // The ratio may stay level between samples but must never fall.
    for (size_t i = 1; i < seen.size(); ++i)
        ASSERT_GE(seen[i], seen[i - 1]) << "at " << i;
    EXPECT_DOUBLE_EQ(getProgressRatio(progress), 1.0);
    freeProgress(&progress);

    // Cancelled before it started: nothing is written.
    progress = newProgress();
    // Aborted before the call: the export must fail, leave the state negative, and leave no target
    // and no ".part" file (both read as empty).
    setProgressState(progress, QLX_PROGRESS_ABORTED);
    const std::string path = folder.file("cancelled.quelm");
    EXPECT_LT(exportToQuelm(path.c_str(), doc.doc(), &format, progress), 1);
    EXPECT_LT(getProgressState(progress), 0);
    EXPECT_TRUE(readBytes(path).empty());
    EXPECT_TRUE(readBytes(path + ".part").empty());
    freeProgress(&progress);
}

TEST_F(ParallelExportVorbis, CancelWhileEncodingStopsEveryWorker)
{
    Workers use(3);
    // Long enough to be still encoding when the cancel comes.
    add("long", writeSndFileTone(folder.path(), "long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                 Tone{44100, 2, 44100 * 30, 440.0, 0.5}));
    KStreamFormat format{QLX_FMT_OGG | 0x104, 16, 0, 44100.0, nullptr};
    KProgress* progress = newProgress();
    // The loop also ends when the state is already negative, so the thread cannot spin forever if
    // the export fails before reaching 2%.
    std::thread canceller([&] {
        while (getProgressRatio(progress) < 0.02 && getProgressState(progress) >= 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        setProgressState(progress, QLX_PROGRESS_ABORTED);
    });
    const std::string path = folder.file("cancelled.quelm");
    EXPECT_LT(exportToQuelm(path.c_str(), doc.doc(), &format, progress), 1);
    canceller.join();
    EXPECT_LT(getProgressState(progress), 0);
    // A ratio under one half shows the workers stopped long before the long track was done.
    EXPECT_LT(getProgressRatio(progress), 0.5);
    EXPECT_TRUE(readBytes(path).empty());
    EXPECT_TRUE(readBytes(path + ".part").empty());
    freeProgress(&progress);
}

// Each ParallelExport test runs once for each of these three codes.
INSTANTIATE_TEST_SUITE_P(Layouts, ParallelExport,
                         ::testing::Values(QLX_FMT_OGG | 0x104, QLX_FMT_WAV | 0x0002,
                                           QLX_FMT_CAF | 0x0006));
