/*
 * Runs a worker loop that, every 100 ms, emits the progress record's value times 100 as an int,
 * along with its message. stop clears an atomic flag that is checked before and after each sleep,
 * so the loop ends within one period and emits nothing after a stop.
 */
#include "ProgThread.h"

#include "KObjProgress.h"

namespace {
constexpr int pollMs = 100;
}

ProgThread::ProgThread(KObjProgress* progress, QObject* parent)
    : QThread(parent), m_progress(progress)
{
}

void ProgThread::stop()
{
    m_running.store(false);
}

void ProgThread::run()
{
    while (m_running.load()) {
        msleep(pollMs);
        if (!m_running.load() || !m_progress)
            break;
        Q_EMIT setProgress(static_cast<int>(m_progress->getProg() * 100));
        Q_EMIT setText(m_progress->getMsg());
    }
}
