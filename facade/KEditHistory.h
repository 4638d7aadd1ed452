#pragma once

#include "QuelmOLibGlobal.h"

#include <QList>
#include <QSet>
#include <QString>

struct KFile;

// The undo and redo stacks of a document, kept as whole snapshots. An entry
// of the undo stack holds the document as it was before its step; an entry
// of the redo stack the document as it was after its step. Undoing a step
// hands back its "before" snapshot and keeps the present document as the
// step's "after" snapshot, and the reverse for redo: one snapshot per step.
//
// Bounds: at most MaxSteps steps and MaxBytes of snapshots; a new step
// drops the oldest ones first (the newest step always stays, however big).
//
// Positions count the steps applied since the history began, including
// those dropped at the bottom: the saved point is such a position, and
// becomes unreachable (-1) when its state can no longer come back.
class QUELMOLIB_EXPORT KEditHistory
{
public:
    static constexpr int MaxSteps = 200;
    static constexpr qint64 MaxBytes = 64LL * 1024 * 1024;

    // The document with the façade state that goes with it.
    struct Snapshot {
        KFile* file = nullptr;
        QSet<QString> mono;
        qint64 bytes = 0;
        // Hash of the description text of that state.
        quint64 hash = 0;
    };
    struct Step {
        QString label;
        // Steps with the same non-empty key follow each other into one while
        // a gesture is open.
        QString mergeKey;
        Snapshot state;
    };

    KEditHistory() = default;
    ~KEditHistory();
    KEditHistory(const KEditHistory&) = delete;
    KEditHistory& operator=(const KEditHistory&) = delete;

    // A new step (with the state before it); the redo stack goes, then the
    // oldest steps beyond the bounds.
    void push(Step step);
    // The last step, taken off without being undone (a step that turned out
    // to change nothing).
    Step takeLast();
    // Undo: the step's "before" snapshot is returned, `present` is kept as its
    // "after" snapshot. Redo the reverse. Only when canUndo / canRedo.
    Snapshot undo(Snapshot present);
    Snapshot redo(Snapshot present);

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    QString undoLabel() const { return m_undo.isEmpty() ? QString() : m_undo.last().label; }
    QString redoLabel() const { return m_redo.isEmpty() ? QString() : m_redo.last().label; }
    const Step* last() const { return m_undo.isEmpty() ? nullptr : &m_undo.last(); }
    int undoCount() const { return m_undo.size(); }
    int redoCount() const { return m_redo.size(); }
    qint64 bytes() const { return m_bytes; }

    // Position of the present state (see above).
    qint64 position() const { return m_dropped + m_undo.size(); }
    // The steps above `position` are taken off (their states are gone);
    // false when position is no longer on the undo stack.
    bool truncateTo(qint64 position);

    void setSavedPoint(qint64 position) { m_saved = position; }
    qint64 savedPoint() const { return m_saved; }
    bool atSavedPoint() const { return m_saved == position(); }

    // Everything goes; the present state is position 0 and the saved point.
    void clear();

    static void release(Snapshot& snapshot);

private:
    void dropOldest();
    Snapshot crossOver(QList<Step>& from, QList<Step>& to, Snapshot present);

    QList<Step> m_undo;
    QList<Step> m_redo;
    qint64 m_bytes = 0;
    qint64 m_dropped = 0;
    qint64 m_saved = 0;
};
