/*
 * Exercises thread records, the recursive mutex wrapper and trace output. Each worker is a plain
 * function that takes a data pointer and returns an int status. The structs below carry what the
 * test and the worker share. runAndWait wraps the usual order of newKThread, KThread_start,
 * KTHREAD_WAIT and _KThread_destroy. A record can be started again after a wait or a kill, and
 * allocationBalance compares memory counters before and after, to show that records and mutexes
 * free all they take.
 */
#include "KErrors.h"
#include "KMemory.h"
#include "KThread.h"
#include "KTrace.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What a thread saw of itself; status is what it returns.
struct Probe {
    // Returned by the worker, so the test can watch it come back through KTHREAD_WAIT.
    int status;
    // Kept apart from name because an empty name and no name must be told apart.
    bool sawName;
    std::string name;
    // What currentKThread gave inside the worker, compared later with the record that started it.
    KThread* record;
};

// Worker that stores the name and record the thread sees for itself, then returns the status the
// test chose.
int reportItself(void* data)
{
    auto* probe = static_cast<Probe*>(data);
    const char* name = currentThreadName();
    probe->sawName = name != nullptr;
    probe->name = name ? name : "";
    probe->record = currentKThread();
    return probe->status;
}

// Polls its stop flag until raised, then marks its return.
struct Spinner {
    // Set only after the loop ends, so once kill or destroy returns the test can tell whether the
    // worker really returned.
    SDL_atomic_t returned;
};

int spinUntilStopped(void* data)
{
    // currentKThread gives this worker's own record; polling every millisecond keeps the wait for
    // a stop request cheap.
    while (!KThread_shouldStop(currentKThread()))
        SDL_Delay(1);
    SDL_AtomicSet(&static_cast<Spinner*>(data)->returned, 1);
    return 0;
}

// 1 when the mutex was free for this thread, 0 when someone holds it.
int tryLockElsewhere(void* data)
{
    // Uses the SDL mutex directly with a non-blocking try, so a held mutex gives 0 instead of
    // blocking the helper, and the immediate unlock leaves the mutex as it was.
    SDL_mutex* mutex = static_cast<KMutex*>(data)->mutex;
    if (SDL_TryLockMutex(mutex) != 0)
        return 0;
    SDL_UnlockMutex(mutex);
    return 1;
}

// Two threads add to value under the lock. Each update reads, yields now and
// then, and writes back, so that without exclusion updates would get lost.
struct Counter {
    KMutex* mutex;
    int rounds;
    SDL_atomic_t ready; // threads waiting at the gate
    // volatile makes each read and write of the counter a real memory access, so lost updates show
    // up as a short total.
    volatile long value;
};

int countUnderLock(void* data)
{
    auto* counter = static_cast<Counter*>(data);
    // Each worker checks in and then waits for the other, so both loops run at once rather than
    // one finishing before the other starts.
    SDL_AtomicIncRef(&counter->ready);
    while (SDL_AtomicGet(&counter->ready) < 2)
        SDL_Delay(0);
    for (int i = 0; i < counter->rounds; ++i) {
        // A failed lock ends the worker with -1, which the test sees as its status.
        if (!KMUTEX_LOCK(counter->mutex))
            return -1;
        long value = counter->value;
        // Yielding between the read and the write every 16th round (625 times in 10000 rounds)
        // gives the other thread a window to interleave if the lock did not exclude it.
        if (i % 16 == 0)
            SDL_Delay(0);
        counter->value = value + 1;
        KMUTEX_UNLOCK(counter->mutex);
    }
    return 0;
}

int lockOnce(void* data)
{
    auto* mutex = static_cast<KMutex*>(data);
    // Returns 0 only when both the lock and the unlock succeed; the trace test uses it to make the
    // Tracer thread log one lock and one unlock.
    return KMUTEX_LOCK(mutex) && KMUTEX_UNLOCK(mutex) ? 0 : -1;
}

// Runs function in a named thread to its end; its status, or -100 when it
// could not be started.
int runAndWait(int (*function)(void*), void* data)
{
    KThread* thread = newKThread(function, data, "Helper");
    // Stays -100 when the record could not be made or started, because the wait is then skipped.
    int status = -100;
    if (thread && KThread_start(thread))
        KTHREAD_WAIT(thread, &status);
    // Called even on a null record, which destroy ignores.
    _KThread_destroy(thread);
    return status;
}

// Allocations less releases; equal values before and after a block show that the block freed
// everything it took.
long allocationBalance()
{
    KMemoryCounters counters = getMemoryCounters();
    return counters.allocations - counters.releases;
}

struct NameCase {
    const char* name;
    int status;
};

class StartedThreadTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(StartedThreadTest, RunsItsFunctionUnderItsRegisteredName)
{
    const NameCase& c = GetParam();
    Probe probe{c.status, false, "", nullptr};
    KThread* thread = newKThread(reportItself, &probe, c.name);
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(KThread_start(thread));
    // While running, the record carries a nonzero id that differs from the caller's.
    EXPECT_EQ(KThread_isRunning(thread), 1);
    EXPECT_NE(thread->threadId, 0u);
    EXPECT_NE(thread->threadId, static_cast<Uint32>(SDL_ThreadID()));

    int status = -100;
    EXPECT_EQ(KTHREAD_WAIT(thread, &status), QLX_OK);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(KThread_isRunning(thread), 0);
    // The wait clears the handle and the id, so the record reads as not running.
    EXPECT_EQ(thread->thread, nullptr);
    EXPECT_EQ(thread->threadId, 0u);
    EXPECT_EQ(probe.record, thread);
    // An empty name is still a registered name; only a null one reads as none.
    EXPECT_EQ(probe.sawName, c.name != nullptr);
    if (c.name) {
        EXPECT_EQ(probe.name, c.name);
    }

    // Waiting again has nothing to wait for and leaves the status alone.
    status = -100;
    EXPECT_EQ(KTHREAD_WAIT(thread, &status), QLX_OK);
    EXPECT_EQ(status, -100);
    _KThread_destroy(thread);
}

// A named, an empty and a null name, each with its own status, so a mixed-up status shows.
INSTANTIATE_TEST_SUITE_P(Names, StartedThreadTest,
                         ::testing::Values(NameCase{"Mixer", 7}, NameCase{"", 0},
                                           NameCase{nullptr, -3}));

TEST(KThreadRecord, CopiesTheNameAndCanBeStartedAgain)
{
    char name[] = "Decoder";
    Probe probe{1, false, "", nullptr};
    KThread* thread = newKThread(reportItself, &probe, name);
    ASSERT_NE(thread, nullptr);
    // The caller's buffer is changed after creation; the record must still hold the old text, so
    // the name was copied.
    name[0] = 'X';
    EXPECT_STREQ(thread->name, "Decoder");
    EXPECT_EQ(KThread_isRunning(thread), 0);
    EXPECT_EQ(thread->threadId, 0u);

    // Two runs on one record: a record that has been waited on can start again, and each run's
    // status comes back.
    for (int run = 1; run <= 2; ++run) {
        probe.status = run;
        ASSERT_TRUE(KThread_start(thread)) << "run " << run;
        int status = 0;
        KTHREAD_WAIT(thread, &status);
        EXPECT_EQ(status, run);
        EXPECT_EQ(probe.name, "Decoder");
    }
    _KThread_destroy(thread);
}

TEST(KThreadRecord, MainThreadHasNoNameNorRecord)
{
    // A thread first, so that the registry exists.
    Probe probe{0, false, "", nullptr};
    ASSERT_EQ(runAndWait(reportItself, &probe), 0);
    ASSERT_EQ(probe.name, "Helper");

    // The main thread was not started through KThread, so it has neither name nor record, and
    // asking whether a null record should stop gives false.
    EXPECT_EQ(currentThreadName(), nullptr);
    EXPECT_EQ(currentKThread(), nullptr);
    EXPECT_FALSE(KThread_shouldStop(currentKThread()));
}

TEST(KThreadRecord, StartWithoutAFunctionRefusesAndRegistersNothing)
{
    long before = allocationBalance();
    KThread* thread = newKThread(nullptr, nullptr, "Idle");
    ASSERT_NE(thread, nullptr);
    // With no function the start is refused and no thread id is set. Kill finds nothing to stop,
    // and the balance shows that nothing was kept.
    EXPECT_FALSE(KThread_start(thread));
    EXPECT_EQ(KThread_isRunning(thread), 0);
    EXPECT_EQ(thread->threadId, 0u);
    EXPECT_EQ(KThread_kill(thread), 0);
    _KThread_destroy(thread);
    EXPECT_EQ(allocationBalance(), before);
}

TEST(KThreadRecord, NullRecordsAreRefusedOrIgnored)
{
    // Each call here accepts null. Start, lock and unlock give false, wait gives QLX_ERR_PARAM,
    // kill and isRunning give 0, and destroy and free do nothing.
    EXPECT_FALSE(KThread_start(nullptr));
    EXPECT_EQ(KThread_wait(nullptr, nullptr, __FILE__, __LINE__), QLX_ERR_PARAM);
    EXPECT_EQ(KThread_kill(nullptr), 0);
    EXPECT_EQ(KThread_isRunning(nullptr), 0);
    EXPECT_FALSE(KThread_shouldStop(nullptr));
    _KThread_destroy(nullptr);
    EXPECT_FALSE(KMUTEX_LOCK(nullptr));
    EXPECT_FALSE(KMUTEX_UNLOCK(nullptr));
    freeKMutex(nullptr);
}

TEST(KThreadKill, StopsACooperativeThreadAndAStartClearsTheRequest)
{
    Spinner spinner{};
    KThread* thread = newKThread(spinUntilStopped, &spinner, "Spinner");
    ASSERT_NE(thread, nullptr);
    // Kill on a record that was never started returns 0.
    EXPECT_EQ(KThread_kill(thread), 0) << "not started";

    for (int run = 1; run <= 2; ++run) {
        SDL_AtomicSet(&spinner.returned, 0);
        ASSERT_TRUE(KThread_start(thread)) << "run " << run;
        // A start clears the stop request left by the previous kill, so the second run does not
        // begin in a stopping state.
        EXPECT_FALSE(KThread_shouldStop(thread));
        // Kill returns 1 when it had a running thread. It raises the stop flag and joins the
        // thread, so the worker has returned by the time kill comes back.
        EXPECT_EQ(KThread_kill(thread), 1);
        // The thread was joined, not left behind: it has returned.
        EXPECT_EQ(SDL_AtomicGet(&spinner.returned), 1);
        // The flag stays raised after the kill, until the next start clears it.
        EXPECT_TRUE(KThread_shouldStop(thread));
        EXPECT_EQ(KThread_isRunning(thread), 0);
        EXPECT_EQ(thread->threadId, 0u);
        EXPECT_EQ(KThread_kill(thread), 0) << "nothing left to kill";
    }
    _KThread_destroy(thread);
}

TEST(KThreadDestroy, FreesEverythingOfAFinishedOrARunningThread)
{
    long before = allocationBalance();
    Probe probe{4, false, "", nullptr};
    KThread* finished = newKThread(reportItself, &probe, "Short");
    ASSERT_NE(finished, nullptr);
    ASSERT_TRUE(KThread_start(finished));
    int status = 0;
    KTHREAD_WAIT(finished, &status);
    EXPECT_EQ(status, 4);
    _KThread_destroy(finished);
    EXPECT_EQ(allocationBalance(), before);

    Spinner spinner{};
    KThread* running = newKThread(spinUntilStopped, &spinner, "Long");
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(KThread_start(running));
    // Destroying a running record stops and joins it first: the worker has returned, and nothing
    // is left allocated.
    _KThread_destroy(running);
    EXPECT_EQ(SDL_AtomicGet(&spinner.returned), 1);
    EXPECT_EQ(allocationBalance(), before);
}

TEST(KMutexLock, IsRecursiveForItsOwner)
{
    long before = allocationBalance();
    KMutex* mutex = newKMutex();
    ASSERT_NE(mutex, nullptr);
    // The owner locks twice. Another thread's try fails until both locks are released, and a third
    // unlock is refused.
    ASSERT_TRUE(KMUTEX_LOCK(mutex));
    ASSERT_TRUE(KMUTEX_LOCK(mutex));
    EXPECT_EQ(runAndWait(tryLockElsewhere, mutex), 0);
    EXPECT_TRUE(KMUTEX_UNLOCK(mutex));
    EXPECT_EQ(runAndWait(tryLockElsewhere, mutex), 0) << "still held once";
    EXPECT_TRUE(KMUTEX_UNLOCK(mutex));
    EXPECT_EQ(runAndWait(tryLockElsewhere, mutex), 1);
    EXPECT_FALSE(KMUTEX_UNLOCK(mutex)) << "no longer held";
    freeKMutex(mutex);
    EXPECT_EQ(allocationBalance(), before);
}

TEST(KMutexLock, ExcludesConcurrentUpdates)
{
    KMutex* mutex = newKMutex();
    ASSERT_NE(mutex, nullptr);
    // Two threads run 10000 rounds each; with exclusion the total is exactly 20000.
    Counter counter{mutex, 10000, {0}, 0};
    KThread* first = newKThread(countUnderLock, &counter, "CounterA");
    KThread* second = newKThread(countUnderLock, &counter, "CounterB");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(KThread_start(first));
    ASSERT_TRUE(KThread_start(second));
    int firstStatus = -100;
    int secondStatus = -100;
    KTHREAD_WAIT(first, &firstStatus);
    KTHREAD_WAIT(second, &secondStatus);
    EXPECT_EQ(firstStatus, 0);
    EXPECT_EQ(secondStatus, 0);
    EXPECT_EQ(counter.value, 2L * counter.rounds);
    _KThread_destroy(first);
    _KThread_destroy(second);
    freeKMutex(mutex);
}

TEST(ThreadTrace, LinesNameTheCallingThread)
{
    // Tracing is turned on only around the captured section, and the old setting is restored
    // before any assertion, so a failing ASSERT cannot leave tracing on.
    bool wasEnabled = isKTraceEnabled();
    KMutex* mutex = newKMutex();
    KThread* thread = newKThread(lockOnce, mutex, "Tracer");
    ASSERT_TRUE(mutex && thread);

    setKTraceEnabled(true);
    ::testing::internal::CaptureStderr();
    bool started = KThread_start(thread);
    // Read now, because the wait resets threadId to 0.
    int id = static_cast<int>(thread->threadId);
    int status = -100;
    // KTHREAD_WAIT and KMUTEX_UNLOCK trace the file and line of their call, so each expected line
    // number is taken from the line that follows it.
    int waitLine = __LINE__ + 1;
    KTHREAD_WAIT(thread, &status);
    int unlockLine = __LINE__ + 1;
    // The main thread does not hold the mutex, so this unlock is refused and traced as false.
    bool unlocked = KMUTEX_UNLOCK(mutex);
    _KThread_destroy(thread);
    std::string out = ::testing::internal::GetCapturedStderr();
    setKTraceEnabled(wasEnabled);
    freeKMutex(mutex);

    ASSERT_TRUE(started);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(unlocked);
    // The caller's id goes through Uint32 to int, the same conversion used for the worker's id
    // above.
    std::string self = std::to_string(static_cast<int>(static_cast<Uint32>(SDL_ThreadID())));
    std::string tracer = "[" + std::to_string(id) + ":Tracer] ";
    std::string here = std::string(__FILE__) + ":";
    // Each line is searched for anywhere in the output, so order is not checked. The main thread
    // has no name and shows as (null), and the worker's mutex lines are matched only up to the
    // file name.
    const std::string expected[] = {
        "KThread_start : [" + self + ":(null)] -> [" + std::to_string(id) + ":Tracer]\n",
        tracer + "Wait to lock a Mutex on " + here,
        tracer + "Mutex locked (true) on " + here,
        tracer + "Mutex unlocked (true) on " + here,
        "[" + self + ":(null)] Wait a thread on " + here + std::to_string(waitLine) + "\n",
        "[" + self + ":(null)] Thread is finished on " + here + std::to_string(waitLine) + "\n",
        "[" + self + ":(null)] Mutex unlocked (false) on " + here + std::to_string(unlockLine) +
            "\n",
        "_KThread_destroy : Tracer\n",
    };
    for (const std::string& line : expected)
        EXPECT_NE(out.find(line), std::string::npos) << line << "in:\n" << out;
}

} // namespace
