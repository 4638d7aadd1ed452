// The worker pool of the export.
#include "internal/KExportWorkers.h"

#include "KMemory.h"
#include "KQuelmFile.h"
#include "KReplaceFile.h"
#include "KScramble.h"
#include "KStreamFormat.h"
#include "KThread.h"
#include "internal/KExportTrack.h"

#include <algorithm>

namespace KExport
{

namespace
{

std::atomic<int> s_exportWorkers{0};

constexpr size_t TEMP_BUFFER = size_t{256} << 10;

// Tracks reordered together: a few per worker, so that the tracks written
// but not yet copied (each holding a temporary file) stay few.
constexpr int REORDER_PER_WORKER = 8;

// Seconds of audio times channels: what a track costs to write, near enough.
double trackCost(const KTrackChunk* track)
{
    const KStreamFormat* format = track ? track->format : nullptr;
    if (!format || format->rate <= 0.0)
        return 0.0;
    return track->size / format->rate * std::max(1, format->channels);
}

} // namespace

std::vector<int> longestFirst(KTrackChunk* const* tracks, int count, int window)
{
    std::vector<int> order(static_cast<size_t>(std::max(0, count)));
    for (int k = 0; k < count; ++k)
        order[k] = k;
    window = std::max(1, window);
    for (int start = 0; start < count; start += window) {
        const int end = std::min(count, start + window);
        std::stable_sort(order.begin() + start, order.begin() + end, [tracks](int a, int b) {
            return trackCost(tracks[a]) > trackCost(tracks[b]);
        });
    }
    return order;
}

int workerCount(int tracks)
{
    int wanted = s_exportWorkers.load();
    if (wanted <= 0)
        wanted = std::max(1, SDL_GetCPUCount());
    return std::min(wanted, tracks);
}

int ParallelTracks::work(void* data)
{
    auto* pool = static_cast<ParallelTracks*>(data);
    for (;;) {
        if (pool->slots)
            SDL_SemWait(pool->slots);
        const int n = pool->next.fetch_add(1);
        if (n >= static_cast<int>(pool->order.size()) || pool->stop)
            return 0;
        const int k = pool->order[n];
        Job& job = *pool->jobs[k];
        job.temp = tmpfile();
        // Track writers write in small pieces: a large buffer saves calls.
        if (job.temp) {
            job.buffer.reset(new char[TEMP_BUFFER]);
            setvbuf(job.temp, job.buffer.get(), _IOFBF, TEMP_BUFFER);
        }
        bool ok = job.temp && pool->write(job.track, k, job.temp, job.progress) == 1 &&
                  fflush(job.temp) == 0 && !ferror(job.temp);
        if (!job.temp)
            setProgressText(job.progress, "Cannot writing in file");
        job.state = ok ? 1 : -1;
        if (pool->finished)
            SDL_SemPost(pool->finished);
    }
}

bool ParallelTracks::copy(FILE* from, FILE* out)
{
    if (fseeko(from, 0, SEEK_SET) != 0)
        return false;
    // The buffer is ours, so it is scrambled in place.
    std::vector<unsigned char> buffer(TEMP_BUFFER);
    int64_t offset = ftello(out);
    size_t read;
    while (offset >= 0 && (read = fread(buffer.data(), 1, buffer.size(), from)) > 0) {
        scrambleBytes(buffer.data(), read, offset);
        if (fwrite(buffer.data(), 1, read, out) != read)
            return false;
        offset += static_cast<int64_t>(read);
    }
    return offset >= 0 && !ferror(from);
}

int ParallelTracks::run(int count, FILE* out, KProgress* progress,
                        const std::function<void(int)>& beforeCopy)
{
    for (int k = 0; k < count; ++k) {
        jobs.push_back(std::make_unique<Job>());
        jobs.back()->track = tracks[k];
        jobs.back()->progress = newProgress();
    }
    finished = SDL_CreateSemaphore(0);
    std::vector<KThread*> threads;
    const int workers = workerCount(count);
    const int window = REORDER_PER_WORKER * workers;
    order = longestFirst(tracks, count, window);
    // Track k waits at most `window` places behind its turn, so workers
    // that may run that far ahead of the copy, and a little more, never
    // wait for a track that none of them has taken.
    const int ahead = window + workers;
    slots = SDL_CreateSemaphore(static_cast<Uint32>(ahead));
    for (int w = 0; w < workers; ++w) {
        KThread* thread = newKThread(&ParallelTracks::work, this, "QuelmExport");
        if (thread && KThread_start(thread))
            threads.push_back(thread);
        else
            _KThread_destroy(thread);
    }
    if (threads.empty()) {
        // No thread to be had: this one does it all, with nothing to wait for.
        if (slots)
            SDL_DestroySemaphore(slots);
        slots = nullptr;
        work(this);
    }
    int result = 1;
    for (int k = 0; k < count && result == 1; ++k) {
        Job& job = *jobs[k];
        char text[512];
        snprintf(text, sizeof text, "Compression of track \"%s\"...", trackName(job.track));
        setProgressText(progress, text);
        while (job.state == 0) {
            // Cancelled: the track waited for may never be taken.
            if (aborted(progress)) {
                stop = true;
                for (auto& other : jobs)
                    setProgressState(other->progress, QLX_PROGRESS_ABORTED);
                break;
            }
            // Tracks before k are copied; none past the reach has begun.
            double sum = k;
            const int reach = std::min(count, k + ahead + window);
            for (int i = k; i < reach; ++i) {
                const Job& other = *jobs[i];
                sum += other.state == 1 ? 1.0 : std::max(0.0, getProgressRatio(other.progress));
            }
            setProgressRatio(progress, std::min(sum / count, 1.0 - 1e-9));
            // Woken as soon as any job ends; the time-out keeps the ratio
            // and the cancel button alive during a long track.
            if (!finished || SDL_SemWaitTimeout(finished, 10) < 0)
                SDL_Delay(10);
        }
        if (job.state != 1) {
            char* failure = getProgressText(job.progress);
            if (!aborted(progress))
                fail(progress, failure ? failure : "Error : Export failed!");
            qlx_free(failure);
            result = 0;
            break;
        }
        if (aborted(progress)) {
            result = 0;
            break;
        }
        beforeCopy(k);
        if (!copy(job.temp, out)) {
            fail(progress, "Cannot writing in file");
            result = 0;
        }
        startWriteback(out);
        fclose(job.temp);
        job.temp = nullptr;
        job.buffer.reset();
        if (slots)
            SDL_SemPost(slots);
    }
    if (result != 1) {
        stop = true;
        for (auto& job : jobs)
            setProgressState(job->progress, QLX_PROGRESS_ABORTED);
        // Workers waiting for a slot wake, see the stop and end.
        for (size_t w = 0; slots && w < threads.size(); ++w)
            SDL_SemPost(slots);
    }
    for (KThread* thread : threads) {
        KTHREAD_WAIT(thread, nullptr);
        _KThread_destroy(thread);
    }
    for (auto& job : jobs) {
        if (job->temp)
            fclose(job->temp);
        job->buffer.reset();
        freeProgress(&job->progress);
    }
    if (finished)
        SDL_DestroySemaphore(finished);
    finished = nullptr;
    if (slots)
        SDL_DestroySemaphore(slots);
    slots = nullptr;
    return result;
}

} // namespace KExport

void setExportWorkers(int count)
{
    KExport::s_exportWorkers = std::max(0, count);
}

int getExportWorkers()
{
    return KExport::s_exportWorkers.load();
}
