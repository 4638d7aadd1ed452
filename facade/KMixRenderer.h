#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <unordered_set>
#include <vector>

#include "internal/KLargeBlock.h"

class KTrackStream;
struct KEqFilter;
namespace qlisten
{
class EqualizerStage;
class GainRamp;
} // namespace qlisten

// Gains of one track, written by whoever edits the mix, read by the mixing
// code at every block; peaks written by the mixing code, taken by the
// meters. Every field is atomic: no lock is shared with the audio side.
struct KTrackControl {
    std::atomic<float> gainLeft{0.0f};
    std::atomic<float> gainRight{0.0f};
    std::atomic<float> peakLeft{0.0f};
    std::atomic<float> peakRight{0.0f};

    void setGains(double left, double right)
    {
        gainLeft.store(static_cast<float>(left), std::memory_order_relaxed);
        gainRight.store(static_cast<float>(right), std::memory_order_relaxed);
    }
};

// Raises an atomic peak to value when it is higher.
void raisePeak(std::atomic<float>& peak, float value);

// The mixing code shared by the preview player and the offline renderer:
// tracks on a timeline at the output rate, each scaled by its control's
// gains (a gain change glides over one block, so it never clicks), summed
// in stereo, scaled by the master gains, and filtered by the master
// equaliser when there is one. Output is interleaved stereo float; sums
// are never clipped here (the output stage clamps). The sums, glides and
// equaliser are the listener core's (listener/src/BlockMixer.h,
// Equalizer.h), which the listener renders an interactive file with.
//
// Not thread-safe: one thread mixes and applies the changes between
// blocks. The controls and master gains may be written from any thread.
class KMixRenderer
{
public:
    explicit KMixRenderer(double outputRate);
    ~KMixRenderer();
    KMixRenderer(const KMixRenderer&) = delete;
    KMixRenderer& operator=(const KMixRenderer&) = delete;

    double outputRate() const { return m_rate; }

    // Adds a track under the name (replacing one of that name).
    void addTrack(const std::string& name, std::unique_ptr<KTrackStream> stream,
                  std::shared_ptr<KTrackControl> control);
    void removeTrack(const std::string& name);
    bool hasTrack(const std::string& name) const;
    std::vector<std::string> trackNames() const;
    // First frame after the last track, in output frames.
    int64_t length() const;

    void setMasterGains(double left, double right);
    // Takes the filter (null: no equaliser); the equaliser's state starts
    // afresh. Its bins must be a power of two.
    void setEqFilter(KEqFilter* filter);
    // Frames by which the equaliser delays its output (0 without one).
    int latency() const;

    // Next frame render() gives; moving it drops the equaliser's state.
    int64_t position() const { return m_frame; }
    void seek(int64_t frame);

    // Threads that read the tracks (decode and resample) while render()
    // runs; 1 (the default) reads them on the calling thread. The tracks are
    // summed in their order whatever the count, so the output is the same.
    void setWorkers(int count);
    // Workers an offline render uses: one per core unless set otherwise
    // (0 gives back one per core).
    static int renderWorkers();
    static void setRenderWorkers(int count);

    // Mixes the next `frames` frames into out (2 x frames floats).
    void render(float* out, int frames);

    // Master peaks since the last take, reset to 0.
    float takeMasterPeak(int channel);

private:
    struct Track;
    // Reads and mixes one block on the calling thread.
    void mixBlock(float* out, int frames);
    // Reads the tracks on the workers, a group at a time, for up to
    // as many blocks as the slots hold for a group, and mixes them.
    void mixSpan(float* out, int frames);
    // Master gains and peaks of a block whose tracks are summed; moves on.
    void finishBlock(float* out, int frames);
    // Adds the track's block (read into samples) to out.
    void addTrack(Track& track, const float* samples, float* out, int frames);
    // Reads `frames` frames of the tracks [first, first + count) into the
    // slots, on every worker.
    void readGroup(size_t first, int count, int frames);
    void readClaimed(size_t first, int count, int frames);
    // Where block `block` of the group's track i is read.
    float* slot(int i, int block);
    void workerLoop(uint64_t seen);
    void stopWorkers();

    double m_rate;
    int64_t m_frame = 0;
    std::vector<std::unique_ptr<Track>> m_tracks;
    std::unordered_set<std::string> m_names; // names of m_tracks
    std::vector<float> m_trackBuffer;
    std::atomic<float> m_masterLeft{1.0f};
    std::atomic<float> m_masterRight{1.0f};
    std::unique_ptr<qlisten::GainRamp> m_masterRamp; // glides from the last block's master gains
    std::atomic<float> m_peak[2];
    std::unique_ptr<qlisten::EqualizerStage> m_eq;

    // Reading on workers: a group of tracks is read into its slots, then summed.
    std::vector<std::thread> m_threads;
    KLargeBlock m_slots; // 2 x maxBlock floats per block of each track of a group
    int m_jobBlocks = 1;        // blocks of each track in the slots
    std::mutex m_jobMutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_jobDone;
    uint64_t m_generation = 0;
    bool m_stopping = false;
    size_t m_jobFirst = 0;
    int m_jobCount = 0;
    int m_jobFrames = 0;
    std::atomic<int> m_jobNext{0};
    int m_jobFinished = 0;
};
