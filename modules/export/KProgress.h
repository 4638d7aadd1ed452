// Progress of a long engine job, read by the user interface while it runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

enum {
    QLX_PROGRESS_RUNNING = 2,
    QLX_PROGRESS_FINISHED = 3,
    QLX_PROGRESS_FAILED = -2,
    QLX_PROGRESS_ABORTED = -1, // also a failed state
};

// The job writes, the interface reads from another thread: the text is
// guarded by its own lock, the numbers are atomic.
struct KProgress {
    std::atomic<double> ratio; // 0.0 ... 1.0
    std::atomic<int64_t> done;
    std::atomic<int64_t> total;
    std::atomic<int> state; // 2 running, 3 finished, -2 (or -1) failed; smaller values idle
    char* text;             // owned current step, or null; read through getProgressText
    std::mutex textLock;
};

KProgress* newProgress();
void freeProgress(KProgress** progress);

void setProgressText(KProgress* progress, const char* text);
void setProgressTotal(KProgress* progress, int64_t total);
// Leaving a finished or failed state first completes done and ratio.
void setProgressState(KProgress* progress, int state);
// Ignored in states below 0 and above 2; states 0 and 1 become running; a
// ratio of 1.0 or more (or done reaching total) finishes the job.
void setProgressRatio(KProgress* progress, double ratio);
void setProgressDone(KProgress* progress, int64_t done);
// -1.0 in the failed states.
double getProgressRatio(KProgress* progress);
// A qlx_malloc copy of the current step, or null.
char* getProgressText(KProgress* progress);
int getProgressState(KProgress* progress);
