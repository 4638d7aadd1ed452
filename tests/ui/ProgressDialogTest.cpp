/*
 * Tests the progress dialog DlgProgBar and its bar KProgBar against a real worker thread. Each
 * dialog test builds a CountingWorker, hands it to a dialog, and starts the thread and then the
 * dialog. QTest::qWaitFor then waits for the worker to end and for the dialog's button, label or
 * visibility to follow through the event loop. CountingWorker writes a message and a fraction to
 * its progress record at each step, sleeps 20 ms between steps, and ends by emitting success or
 * failure. The cancel tests cover a worker that honours stop requests and one that ignores them,
 * and the last test drives KProgBar alone on a KObjProgress.
 */
#include "DlgProgBar.h"
#include "KObjProgress.h"
#include "KObjThread.h"
#include "KProgBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A worker that counts to `steps`, honouring or ignoring stop requests.
class CountingWorker : public KObjThread
{
public:
    CountingWorker(int steps, bool succeed, bool honourStop)
        : KObjThread(nullptr, nullptr), m_steps(steps), m_succeed(succeed), m_honour(honourStop)
    {
    }
    // The order matters. requestStop ends a loop that honours stop requests, m_released ends one
    // that ignores them, and only then does wait block until run has returned, so the thread never
    // outlives the members it reads.
    ~CountingWorker() override
    {
        requestStop();
        m_released = true;
        wait();
    }
    // For a worker that ignores stop requests, this is the only way out of the loop before its
    // step count; in this file only the destructor sets it.
    std::atomic<bool> m_released{false};

protected:
    void run() override
    {
        for (int i = 0; i < m_steps; ++i) {
            // With honourStop the loop ends once keepRunning turns false; without it, only
            // m_released can end it early.
            if (m_honour ? !keepRunning() : m_released.load())
                break;
            progress()->setMsg(QStringLiteral("step %1").arg(i));
            // This is the fraction done before the step: with 5 steps it is 0, 0.2, 0.4, 0.6 and
            // 0.8. The loop never reports 1.0, so the 100 the first test expects does not come
            // from here.
            progress()->setProg(double(i) / m_steps);
            msleep(20);
        }
        // The signal is emitted both when the loop runs out and when it is stopped, so a cancelled
        // worker still reports its ending.
        if (m_succeed)
            Q_EMIT success();
        else
            Q_EMIT failure();
    }

private:
    int m_steps;
    bool m_succeed;
    bool m_honour;
};

TEST(ProgressDialog, SuccessWithoutAutoCloseLeavesOkAsTheOnlyButton)
{
    CountingWorker worker(5, true, true);
    DlgProgBar dialog(false, &worker, QStringLiteral("Import"));
    worker.start();
    ASSERT_TRUE(dialog.start());
    // The thread is waited for first; its signal then still has to cross into the GUI thread,
    // which is why the button text is waited for on its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isFinished(); }, 5000));
    // The worker's ending reaches the dialog through its event loop.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dialog.cancelButton()->text() == DlgProgBar::tr("Ok"); }, 5000))
        << qPrintable(dialog.cancelButton()->text());
    EXPECT_EQ(dialog.progressBar()->bar()->value(), 100);
    EXPECT_EQ(dialog.progressBar()->label()->text(), DlgProgBar::successEndMsg());
    EXPECT_TRUE(dialog.isVisible());
    // After success the only button is Ok, and cancelAction is what it runs: the dialog hides.
    dialog.cancelAction();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ProgressDialog, AutoCloseHidesOnSuccessAndFailureShowsTheErrorText)
{
    CountingWorker good(3, true, true);
    DlgProgBar closing(true, &good, QStringLiteral("Export"));
    good.start();
    closing.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closing.isVisible(); }, 5000));

    CountingWorker bad(3, false, true);
    DlgProgBar failing(true, &bad, QStringLiteral("Export"));
    const QString failed = QStringLiteral("Echec de l'export");
    // Given before start, this text replaces the bar's label when the worker fails.
    failing.setErrorMsg(failed);
    bad.start();
    failing.start();
    // Finishing is not enough: the failure text only shows once the queued failure signal has been
    // handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bad.isFinished(); }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return failing.progressBar()->label()->text() == failed; }, 5000))
        << qPrintable(failing.progressBar()->label()->text());
    EXPECT_TRUE(failing.isVisible()) << "a failure waits for the user";
    failing.cancelAction();
}

// A failure with its reason takes several lines: the dialog grows so that
// every line shows whole.
TEST(ProgressDialog, AFailureShowsItsWholeTextAndReason)
{
    CountingWorker bad(2, false, true);
    // The reason goes on the progress record before the thread starts; its own newline gives the
    // label one of its extra lines.
    bad.progress()->setError(QStringLiteral("Cannot write /a/rather/long/path/to/the/file.quelm\n"
                                            "No space left on device"));
    DlgProgBar dialog(false, &bad, QStringLiteral("Export"));
    dialog.setErrorMsg(QStringLiteral("L'export en Quelm a échoué !"));
    bad.start();
    dialog.start();
    QLabel* text = dialog.progressBar()->label();
    // Two newlines mean three lines of text, the final form of the failure message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->text().count('\n') == 2; }, 5000));
    // The size hint is taken once the text is final. The label may only be resized by a later
    // layout pass, hence the second wait.
    const QSize needed = text->sizeHint();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return text->height() >= needed.height() && text->width() >= needed.width(); }, 2000))
        << text->width() << "x" << text->height() << " for " << needed.width() << "x"
        << needed.height();
    // The label's rectangle is mapped into dialog coordinates so it can be checked against the
    // dialog's own rect.
    const QRect shown(text->mapTo(&dialog, QPoint(0, 0)), text->size());
    EXPECT_TRUE(dialog.rect().contains(shown)) << "the text lies inside the dialog";
    dialog.cancelAction();
}

TEST(ProgressDialog, CancelStopsAnHonestWorker)
{
    // 10000 steps of 20 ms is over three minutes, so the worker is surely still running when it is
    // cancelled.
    CountingWorker worker(10000, true, true);
    DlgProgBar dialog(false, &worker, QStringLiteral("Import"));
    worker.start();
    dialog.start();
    // Cancelled while it runs, once its first step shows.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !dialog.progressBar()->label()->text().isEmpty(); }, 5000));
    dialog.cancelAction();
    // This is checked right after cancelAction with no wait, so the worker must already have ended
    // when cancelAction returns.
    EXPECT_TRUE(worker.isFinished());
    EXPECT_FALSE(dialog.isVisible());
}

// Escape and the window's close button are two more ways to say Cancel: the
// worker stops and the dialog goes, instead of the dialog going alone while
// the worker runs on.
TEST(ProgressDialog, EscapeAndTheCloseButtonCancelTheWorker)
{
    const std::function<void(DlgProgBar&)> ways[] = {
        [](DlgProgBar& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](DlgProgBar& dialog) { dialog.close(); },
    };
    // Each way of dismissing gets a fresh worker and dialog; both are destroyed at the end of the
    // iteration.
    for (const auto& dismiss : ways) {
        CountingWorker worker(10000, true, true);
        DlgProgBar dialog(false, &worker, QStringLiteral("Import"));
        worker.start();
        dialog.start();
        // This waits until the bar runs, so the dismissal reaches a live run rather than one not
        // yet shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.progressBar()->isRunning(); }, 2000));
        dismiss(dialog);
        // A false keepRunning shows that a stop request reached the worker, not only that the
        // dialog went away.
        EXPECT_FALSE(worker.keepRunning());
        EXPECT_TRUE(worker.isFinished());
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(ProgressDialog, CancelTerminatesAWorkerThatIgnoresIt)
{
    // honourStop is false, so the run loop never reads keepRunning; at 20 ms a step it would
    // otherwise run for hours.
    CountingWorker stubborn(1000000, true, false);
    DlgProgBar dialog(false, &stubborn, QStringLiteral("Import"));
    dialog.setProcessWait(200);
    stubborn.start();
    dialog.start();
    // This lets the worker enter its loop before the cancel.
    QTest::qWait(100);
    dialog.cancelAction();
    EXPECT_TRUE(stubborn.isFinished());
}

TEST(ProgressBar, StartNeedsAProgressRecord)
{
    KProgBar without(nullptr);
    // With no progress record the bar refuses to start.
    EXPECT_FALSE(without.start());
    KObjProgress progress;
    progress.setMsg(QStringLiteral("Loading"));
    KProgBar bar(&progress);
    ASSERT_TRUE(bar.start());
    EXPECT_EQ(bar.label()->text(), QStringLiteral("Loading"));
    // 0.42 on the record shows as 42 on the bar's 0 to 100 scale, once the bar has picked it up.
    progress.setProg(0.42);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.bar()->value() == 42; }, 2000));
    EXPECT_TRUE(bar.stop());
    // 500 lies beyond the bar's range; the expectation is that it is held at 100.
    bar.setProgress(500);
    EXPECT_EQ(bar.bar()->value(), 100) << "values are kept within the bar";
}

} // namespace
