#pragma once

#include "KObjProgress.h"
#include "KObjThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Passes a worker's stop request on to its progress record while the
// worker blocks in one long call that only watches the record
// (KObjProgress::requestCancel). It lives for the duration of that call,
// on the worker's stack.
class KCancelRelay
{
public:
    KCancelRelay(const KObjThread* thread, KObjProgress* progress)
        : m_watcher([this, thread, progress] { watch(thread, progress); })
    {
    }
    ~KCancelRelay()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_watcher.join();
    }
    KCancelRelay(const KCancelRelay&) = delete;
    KCancelRelay& operator=(const KCancelRelay&) = delete;

private:
    void watch(const KObjThread* thread, KObjProgress* progress)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done) {
            if (!thread->keepRunning()) {
                if (progress)
                    progress->requestCancel();
                return;
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watcher; // last: started once the members above exist
};
