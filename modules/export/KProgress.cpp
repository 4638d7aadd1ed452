/*
 * Keeps a job's progress readable from another thread: the numbers are atomics, and the text is a
 * qlx_malloc copy swapped under textLock. Ratio and done move together, each derived from the
 * other through total. Reaching 1.0 or total finishes the job, with done equal to total. Once the
 * job is finished or failed, the setters of ratio and done are ignored until setProgressState
 * leaves that state.
 */
#include "KProgress.h"

#include "KMemory.h"

#include <new>

namespace {
bool isFailed(int state)
{
    return state == QLX_PROGRESS_FAILED || state == QLX_PROGRESS_ABORTED;
}

bool isOver(int state)
{
    return state == QLX_PROGRESS_FINISHED || isFailed(state);
}

// The shared part of setProgressRatio and setProgressDone: whether the
// state lets progress move, turning an idle job into a running one.
bool mayAdvance(KProgress* progress)
{
    int state = progress->state.load();
    // Finished and failed states refuse progress here, so a late update cannot revive an aborted
    // job.
    if (state < 0 || state > QLX_PROGRESS_RUNNING)
        return false;
    if (state == 0 || state == 1)
        progress->state = QLX_PROGRESS_RUNNING;
    return true;
}

void finish(KProgress* progress)
{
    progress->state = QLX_PROGRESS_FINISHED;
    progress->done = progress->total.load();
    progress->ratio = 1.0;
}
} // namespace

KProgress* newProgress()
{
    void* block = qlx_malloc(sizeof(KProgress));
    // Value-initialization zeroes every field, so a new record is idle (state 0) with null text;
    // it is released only through freeProgress, which runs the destructor before qlx_free.
    return block ? new (block) KProgress() : nullptr;
}

void freeProgress(KProgress** progress)
{
    if (!progress || !*progress)
        return;
    qlx_free((*progress)->text);
    (*progress)->~KProgress();
    qlx_free(*progress);
    *progress = nullptr;
}

void setProgressText(KProgress* progress, const char* text)
{
    if (!progress)
        return;
    // The copy is made before locking, and the old text is freed under the lock, so a concurrent
    // getProgressText never copies freed memory.
    char* copy = text ? qlx_strdup(text) : nullptr;
    std::lock_guard<std::mutex> lock(progress->textLock);
    qlx_free(progress->text);
    progress->text = copy;
}

void setProgressTotal(KProgress* progress, int64_t total)
{
    if (progress)
        progress->total = total;
}

void setProgressState(KProgress* progress, int state)
{
    if (!progress)
        return;
    if (isOver(progress->state.load()) && state != progress->state.load()) {
        progress->done = progress->total.load();
        progress->ratio = 1.0;
    }
    progress->state = state;
}

void setProgressRatio(KProgress* progress, double ratio)
{
    if (!progress || !mayAdvance(progress))
        return;
    if (ratio >= 1.0) {
        finish(progress);
        return;
    }
    progress->ratio = ratio;
    // With total 200, a ratio of 0.25 gives done 50; with no positive total, done is left as it
    // was.
    if (progress->total > 0)
        progress->done = static_cast<int64_t>(progress->total * ratio);
}

void setProgressDone(KProgress* progress, int64_t done)
{
    if (!progress || !mayAdvance(progress))
        return;
    // With total 0, a done of 0 already finishes the job.
    if (done >= progress->total) {
        finish(progress);
        return;
    }
    progress->done = done;
    progress->ratio = progress->total > 0 ? static_cast<double>(done) / progress->total : 0.0;
}

double getProgressRatio(KProgress* progress)
{
    if (!progress || isFailed(progress->state.load()))
        return -1.0;
    return progress->ratio;
}

char* getProgressText(KProgress* progress)
{
    if (!progress)
        return nullptr;
    std::lock_guard<std::mutex> lock(progress->textLock);
    return progress->text ? qlx_strdup(progress->text) : nullptr;
}

int getProgressState(KProgress* progress)
{
    return progress ? progress->state.load() : 0;
}
