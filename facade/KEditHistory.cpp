/*
 * Keeps snapshot ownership, the byte total and the saved point consistent as steps move between
 * the undo and redo stacks. Each snapshot the history lets go of is freed through release, and
 * m_bytes follows every move so the bounds in push see the true total.
 */
#include "KEditHistory.h"

#include "KFile.h"

KEditHistory::~KEditHistory()
{
    clear();
}

void KEditHistory::release(Snapshot& snapshot)
{
    freeKFile(snapshot.file);
    snapshot.file = nullptr;
    snapshot.bytes = 0;
}

void KEditHistory::clear()
{
    for (Step& step : m_undo)
        release(step.state);
    for (Step& step : m_redo)
        release(step.state);
    m_undo.clear();
    m_redo.clear();
    m_bytes = 0;
    m_dropped = 0;
    m_saved = 0;
}

void KEditHistory::push(Step step)
{
    // The states after the present one can no longer come back.
    if (m_saved > position())
        m_saved = -1;
    for (Step& undone : m_redo) {
        m_bytes -= undone.state.bytes;
        release(undone.state);
    }
    m_redo.clear();
    m_bytes += step.state.bytes;
    m_undo.append(std::move(step));
    // The size test keeps the newest step even when it alone exceeds MaxBytes.
    while (m_undo.size() > 1 && (m_undo.size() > MaxSteps || m_bytes > MaxBytes))
        dropOldest();
}

void KEditHistory::dropOldest()
{
    Step& oldest = m_undo.first();
    m_bytes -= oldest.state.bytes;
    release(oldest.state);
    m_undo.removeFirst();
    ++m_dropped;
    // E.g. with m_dropped 0 and saved 0, dropping makes m_dropped 1 and the saved state is gone.
    if (m_saved >= 0 && m_saved < m_dropped)
        m_saved = -1;
}

KEditHistory::Step KEditHistory::takeLast()
{
    Step step = m_undo.takeLast();
    m_bytes -= step.state.bytes;
    return step;
}

KEditHistory::Snapshot KEditHistory::undo(Snapshot present)
{
    return crossOver(m_undo, m_redo, std::move(present));
}

KEditHistory::Snapshot KEditHistory::redo(Snapshot present)
{
    return crossOver(m_redo, m_undo, std::move(present));
}

// The last step of `from` goes to `to`, keeping the present state in place
// of the one it hands back.
KEditHistory::Snapshot KEditHistory::crossOver(QList<Step>& from, QList<Step>& to, Snapshot present)
{
    Step step = from.takeLast();
    Snapshot restored = step.state;
    // The kept snapshot replaces the returned one, so the total changes by their difference.
    m_bytes += present.bytes - restored.bytes;
    step.state = present;
    step.mergeKey.clear();
    to.append(std::move(step));
    return restored;
}

bool KEditHistory::truncateTo(qint64 target)
{
    // E.g. with 3 steps dropped and 5 on the stack, position is 8; targets 3 to 8 pass, and
    // truncateTo(6) frees the last two steps.
    if (target < m_dropped || target > position())
        return false;
    while (position() > target) {
        Step step = takeLast();
        release(step.state);
    }
    for (Step& undone : m_redo) {
        m_bytes -= undone.state.bytes;
        release(undone.state);
    }
    m_redo.clear();
    if (m_saved > target)
        m_saved = -1;
    return true;
}
