/*
 * Tests KObjProgress, the progress record that a worker writes and the interface reads, and
 * KObjThread, the QThread base that carries one. StepsThread and UntilStopped stand in for real
 * workers: they loop while keepRunning() holds, update the progress, and end by emitting success
 * or failure. The tests cover clamping of the fraction, readers seeing whole values while a worker
 * writes, which end signal is emitted, a stop request ending the loop, delivery of the end signal
 * on the receiver's own thread, and a running worker being stopped before it is destroyed.
 */
#include "KObjProgress.h"
#include "KObjThread.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>

namespace {

// Does `steps` steps while it may go on, then reports as a real worker does:
// success after the last step, failure when stopped before it.
class StepsThread : public KObjThread
{
public:
    StepsThread(int steps, KObjProgress* progress = nullptr)
        : KObjThread(progress, nullptr), m_steps(steps)
    {
    }
    ~StepsThread() override
    {
        // Stops and then waits, so run() has returned before the object goes away; the loop checks
        // keepRunning() on every step.
        requestStop();
        wait();
    }

protected:
    void run() override
    {
        // progress() is used here even when the constructor got no progress object; the stop test
        // relies on it being non-null in that case.
        progress()->setState(KObjProgress::Running);
        int done = 0;
        while (keepRunning() && (m_steps < 0 || done < m_steps)) {
            ++done;
            // The guard avoids dividing by zero or by a negative count; with 3 steps the fraction
            // goes 1/3, 2/3, 1.0.
            if (m_steps > 0)
                progress()->setProg(double(done) / m_steps);
            QThread::yieldCurrentThread();
        }
        // Only a run that completed every step succeeds. An unlimited run (negative m_steps)
        // always fails, because done never equals a negative count.
        if (done == m_steps) {
            progress()->setState(KObjProgress::Finished);
            Q_EMIT success();
        } else {
            progress()->setState(KObjProgress::Failed);
            Q_EMIT failure();
        }
    }

private:
    int m_steps; // negative: until stopped
};

// Runs until stopped and has no destructor of its own, so that the base
// class alone stops it. It tells when it is inside its run().
class UntilStopped : public KObjThread
{
public:
    UntilStopped() : KObjThread(nullptr, nullptr) {}
    // Atomic because the worker writes it while the test's thread polls it.
    std::atomic<bool> inRun{false};

protected:
    void run() override
    {
        // Set first, so the test knows run() has begun before it deletes the object.
        inRun = true;
        while (keepRunning())
            QThread::yieldCurrentThread();
        Q_EMIT failure();
    }
};

} // namespace

TEST(KObjProgress, StartsIdleAndKeepsTheFractionWithinBounds)
{
    KObjProgress progress;
    EXPECT_EQ(progress.getState(), KObjProgress::Idle);
    EXPECT_EQ(progress.getProg(), 0.0);
    EXPECT_TRUE(progress.getMsg().isEmpty());

    // Values out of range are clamped: below 0 gives 0, above 1 gives 1, NaN gives 0 and +inf
    // gives 1.
    const QList<std::pair<double, double>> fractions = {
        {0.25, 0.25},
        {1.0, 1.0},
        {-0.5, 0.0},
        {1.5, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), 1.0},
    };
    for (auto [given, kept] : fractions) {
        progress.setProg(given);
        EXPECT_EQ(progress.getProg(), kept) << given;
    }
}

TEST(KObjProgress, ReaderSeesWholeValuesWhileAWorkerWrites)
{
    KObjProgress progress;
    constexpr int steps = 5000;
    QThread* writer = QThread::create([&progress] {
        for (int i = 1; i <= steps; ++i) {
            progress.setMsg(QStringLiteral("Importer la piste %1 sur %2").arg(i).arg(steps));
            progress.setProg(double(i) / steps);
        }
        progress.setState(KObjProgress::Finished);
    });
    writer->start();
    double last = 0.0;
    bool whole = true;
    // Reads busily until Finished and checks every read: the fraction never goes down and stays at
    // most 1, and the message is either empty or a whole one ending in " sur 5000", so a torn
    // string would fail.
    while (progress.getState() != KObjProgress::Finished) {
        const double fraction = progress.getProg();
        const QString message = progress.getMsg();
        whole = whole && fraction >= last && fraction <= 1.0 &&
                (message.isEmpty() || message.endsWith(QStringLiteral(" sur 5000")));
        last = fraction;
    }
    // Joined before the QThread object is deleted.
    writer->wait();
    delete writer;
    EXPECT_TRUE(whole);
    EXPECT_EQ(progress.getProg(), 1.0);
    EXPECT_EQ(progress.getMsg(), QStringLiteral("Importer la piste 5000 sur 5000"));
}

TEST(KObjThread, WorkDoneEmitsSuccessOnly)
{
    KObjProgress progress;
    StepsThread thread(3, &progress);
    QSignalSpy succeeded(&thread, &KObjThread::success);
    QSignalSpy failed(&thread, &KObjThread::failure);

    thread.start();
    // The wait is bounded at 60 s, so a hung worker fails the test instead of blocking it.
    ASSERT_TRUE(thread.wait(QDeadlineTimer(60000)));

    EXPECT_EQ(succeeded.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(thread.progress(), &progress);
    EXPECT_EQ(progress.getState(), KObjProgress::Finished);
    EXPECT_EQ(progress.getProg(), 1.0);
}

TEST(KObjThread, StopRequestEndsTheWorkWithFailure)
{
    StepsThread thread(-1);
    QSignalSpy succeeded(&thread, &KObjThread::success);
    QSignalSpy failed(&thread, &KObjThread::failure);
    EXPECT_TRUE(thread.keepRunning());

    thread.start();
    // The stop may arrive before the loop starts; then done stays 0, which is not -1, so the run
    // still ends in failure.
    thread.requestStop();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(60000)));

    EXPECT_FALSE(thread.keepRunning());
    EXPECT_EQ(succeeded.count(), 0);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(thread.progress()->getState(), KObjProgress::Failed);
}

TEST(KObjThread, InterfaceReceivesTheEndOnItsOwnThread)
{
    StepsThread thread(1);
    QObject receiver;
    bool onGuiThread = false;
    QObject::connect(&thread, &KObjThread::success, &receiver,
                     [&] { onGuiThread = QThread::currentThread() == receiver.thread(); });

    thread.start();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(60000)));
    // The receiver lives on another thread, so the signal is queued and the lambda has not run yet
    // even though the worker has ended; processEvents delivers it on the receiver's thread.
    EXPECT_FALSE(onGuiThread); // queued, not yet delivered
    QCoreApplication::processEvents();
    EXPECT_TRUE(onGuiThread);
}

TEST(KObjThread, DestroyingARunningWorkerStopsItFirst)
{
    auto* thread = new UntilStopped;
    QSignalSpy failed(thread, &KObjThread::failure);
    thread->start();
    // Spins until the worker is inside run(), so the delete meets a thread that is really running.
    while (!thread->inRun)
        QThread::yieldCurrentThread();

    delete thread; // a QThread destroyed while running aborts the process
    // Exactly one failure shows that the base class stopped the loop and run() ended on its own.
    EXPECT_EQ(failed.count(), 1);
}
