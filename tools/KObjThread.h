#pragma once

#include "KAuxQTGlobal.h"

#include <QThread>

#include <atomic>
#include <memory>

class KObjProgress;

// A worker thread bound to a progress record. A subclass does its work in
// run(), writes its progress to progress(), tests keepRunning() between
// steps, and ends by emitting success() or failure() (from run(), hence on
// the worker thread: receivers in the interface get them queued).
//
// The run flag is set at construction and only ever cleared, by
// requestStop(), from any thread; a KObjThread therefore runs once.
class KAUXQT_EXPORT KObjThread : public QThread
{
    Q_OBJECT

public:
    // With a null progress the thread makes its own, which it owns;
    // otherwise the caller keeps ownership and the record must outlive the
    // thread.
    KObjThread(KObjProgress* progress, QObject* parent);
    // Asks a running worker to stop and waits for it. A subclass must do the
    // same in its own destructor: by the time this one runs, the subclass's
    // members are gone and a worker not yet in its run() would enter
    // QThread's instead.
    ~KObjThread() override;

    KObjProgress* progress() const { return m_progress; }
    // True until a stop was requested: the worker may go on.
    bool keepRunning() const { return m_keepRunning.load(); }
    // Asks the worker to stop at its next test of keepRunning(). It does not
    // wait; pair it with wait() (the progress dialog's cancel does both).
    void requestStop() { m_keepRunning.store(false); }

Q_SIGNALS:
    // Emitted by the subclass's run() when the work was done or failed
    // (also when it stopped on request). Exactly one of them should end a
    // run.
    void success();
    void failure();

private:
    std::unique_ptr<KObjProgress> m_ownProgress; // when none was given
    KObjProgress* m_progress;
    std::atomic<bool> m_keepRunning{true};
};
