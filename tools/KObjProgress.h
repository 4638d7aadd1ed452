#pragma once

#include "KAuxQTGlobal.h"

#include <QMutex>
#include <QString>

#include <atomic>

// Progress of one long task, written by the worker and read by the interface
// (the progress dialog's watcher thread polls it). Every operation is safe
// to call from any thread; each read gives a value that some write stored
// whole, never a torn one. Message and fraction are separate values: a
// reader may see a new message with the previous fraction.
class KAUXQT_EXPORT KObjProgress
{
public:
    enum EProgress {
        Failed = -2, // the task ended without doing its work
        Idle = 0,    // not started yet (the initial state)
        Running = 2,
        Finished = 3, // the task did its work
    };

    KObjProgress() = default;
    KObjProgress(const KObjProgress&) = delete;
    KObjProgress& operator=(const KObjProgress&) = delete;

    void setMsg(const QString& message);
    QString getMsg() const;
    // Why the task failed, in words for the author (empty when it did not
    // fail or gave no reason); the progress dialog adds it to its own text.
    void setError(const QString& reason);
    QString getError() const;
    // Fraction done, kept within 0 … 1 (a value outside is brought back to
    // the nearer bound; NaN counts as 0).
    void setProg(double fraction);
    double getProg() const;
    void setState(EProgress state);
    EProgress getState() const;
    // Asks the worker to stop; a worker that can stop early polls
    // isCancelRequested between steps and ends in the Failed state.
    void requestCancel() { m_cancel.store(true); }
    bool isCancelRequested() const { return m_cancel.load(); }

private:
    mutable QMutex m_mutex;
    QString m_message;
    QString m_error;
    double m_fraction = 0.0;
    EProgress m_state = Idle;
    std::atomic<bool> m_cancel{false};
};
