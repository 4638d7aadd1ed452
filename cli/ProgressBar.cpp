/*
 * Runs a job on a worker thread while the calling thread polls its progress record every 100 ms
 * and redraws a text bar on stderr when that is a terminal. A SIGINT handler, installed for the
 * length of the run and then restored, reaches the record through a shared atomic pointer and asks
 * it to cancel.
 */
#include "ProgressBar.h"

#include "KObjProgress.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace
{

// Read by the signal handler; null outside runWithProgress, so an interrupt then does nothing.
std::atomic<KObjProgress*> s_interrupted{nullptr};

extern "C" void onInterrupt(int)
{
    if (KObjProgress* progress = s_interrupted.load())
        progress->requestCancel();
}

void drawBar(const QString& label, double fraction)
{
    constexpr int width = 40;
    // Truncated: at fraction 0.49, 19 of the 40 cells are filled.
    const int filled = static_cast<int>(fraction * width);
    const QByteArray bar = QByteArray(filled, '#') + QByteArray(width - filled, '-');
    std::fprintf(stderr, "\r%s [%s] %3d%%", label.toUtf8().constData(), bar.constData(),
                 static_cast<int>(fraction * 100.0));
    std::fflush(stderr);
}

} // namespace

bool runWithProgress(const QString& label, KObjProgress& progress, const std::function<bool()>& job)
{
    const bool terminal = isatty(STDERR_FILENO) != 0;
    s_interrupted.store(&progress);
    struct sigaction action {
    };
    struct sigaction previous {
    };
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);

    std::atomic<bool> done{false};
    bool result = false;
    std::thread worker([&] {
        result = job();
        done = true;
    });
    while (!done) {
        if (terminal)
            drawBar(label, progress.getProg());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    worker.join();
    if (terminal) {
        // The last poll may have drawn less than the end, so a job that succeeded is redrawn at
        // 100%.
        if (result)
            drawBar(label, 1.0);
        std::fputc('\n', stderr);
    }
    // The previous handler comes back before the pointer is cleared, so this handler never runs
    // with a record that is gone.
    sigaction(SIGINT, &previous, nullptr);
    s_interrupted.store(nullptr);
    return result;
}
