#include "KThread.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KTrace.h"

#include <cstdio>
#include <glib.h>

namespace {
// Registry of the running KThreads: thread number -> record. The record rather
// than the bare name is stored so that an entry can be told apart from a later
// one under the same number (see unregisterThread); the name is read through
// it. A record stays valid while its thread is registered, because the thread
// holds it. Created with the first thread, kept for the life of the process.
//
// Numbers are SDL thread numbers cut to 32 bits, as the records keep them. Two
// live threads sharing the low 32 bits would share an entry; only the names in
// the trace would suffer.
GHashTable* s_registry = nullptr;
// Guards s_registry. A GMutex in static storage needs no initialisation.
GMutex s_registryLock;

// Record of the calling thread while its function runs.
thread_local KThread* t_current = nullptr;

// How long KThread_kill waits for a thread to return, and how often it looks.
constexpr gint64 KILL_TIMEOUT_US = 5000 * 1000;
constexpr Uint32 KILL_POLL_MS = 1;

// Handed by KThread_start to the new thread, on KThread_start's stack: the
// thread reads record, fills id and posts started, and must not touch the
// block after that post.
struct KThreadLaunch {
    KThread* record;
    SDL_sem* started;
    Uint32 id;
};

Uint32 callingThreadId()
{
    return static_cast<Uint32>(SDL_ThreadID());
}

const char* orNull(const char* text)
{
    return text ? text : "(null)";
}

void registerThread(Uint32 id, KThread* record)
{
    g_mutex_lock(&s_registryLock);
    if (!s_registry)
        s_registry = g_hash_table_new(g_direct_hash, g_direct_equal);
    g_hash_table_insert(s_registry, GUINT_TO_POINTER(id), record);
    g_mutex_unlock(&s_registryLock);
}

// Removes the entry of id only while it is still the record's: the thread and
// its owner may both try, and once the thread has ended its number may already
// belong to a new thread.
void unregisterThread(Uint32 id, const KThread* record)
{
    g_mutex_lock(&s_registryLock);
    if (s_registry && g_hash_table_lookup(s_registry, GUINT_TO_POINTER(id)) == record)
        g_hash_table_remove(s_registry, GUINT_TO_POINTER(id));
    g_mutex_unlock(&s_registryLock);
}

// Drops one hold on the record; the last one frees it. The caller must not
// touch the record afterwards.
void releaseRecord(KThread* record)
{
    if (!SDL_AtomicDecRef(&record->holders))
        return;
    qlx_free(record->name);
    qlx_free(record);
}

// Whether the record's thread has not returned from its function yet.
bool threadHoldsRecord(KThread* record)
{
    return SDL_AtomicGet(&record->holders) > 1;
}

// Entry of every KThread. The record is held for the thread by KThread_start.
int runThread(void* launchBlock)
{
    auto* launch = static_cast<KThreadLaunch*>(launchBlock);
    KThread* record = launch->record;
    int (*function)(void*) = record->function;
    void* data = record->data;
    Uint32 id = callingThreadId();
    registerThread(id, record);
    launch->id = id;
    SDL_SemPost(launch->started);

    t_current = record;
    int status = function(data);
    t_current = nullptr;

    unregisterThread(id, record);
    releaseRecord(record);
    return status;
}
} // namespace

KThread* newKThread(int (*function)(void*), void* data, const char* name)
{
    auto* record = static_cast<KThread*>(qlx_malloc(sizeof(KThread)));
    if (!record)
        return nullptr;
    if (name) {
        record->name = qlx_strdup(name);
        if (!record->name) {
            qlx_free(record);
            return nullptr;
        }
    }
    record->function = function;
    record->data = data;
    SDL_AtomicSet(&record->holders, 1);
    return record;
}

bool KThread_start(KThread* thread)
{
    if (!thread || !thread->function || thread->thread || threadHoldsRecord(thread))
        return false;
    KThreadLaunch launch = {thread, SDL_CreateSemaphore(0), 0};
    if (!launch.started)
        return false;
    SDL_AtomicSet(&thread->stopRequested, 0);
    SDL_AtomicIncRef(&thread->holders);
    thread->thread = SDL_CreateThread(runThread, thread->name, &launch);
    if (!thread->thread) {
        SDL_AtomicDecRef(&thread->holders);
        SDL_DestroySemaphore(launch.started);
        return false;
    }
    SDL_SemWait(launch.started);
    SDL_DestroySemaphore(launch.started);
    thread->threadId = launch.id;
    if (isKTraceEnabled())
        kTrace("KThread_start : [%d:%s] -> [%d:%s]\n", static_cast<int>(callingThreadId()),
               orNull(currentThreadName()), static_cast<int>(thread->threadId),
               orNull(thread->name));
    return true;
}

int KThread_wait(KThread* thread, int* status, const char* file, int line)
{
    if (!thread)
        return QLX_ERR_PARAM;
    if (!thread->thread)
        return QLX_OK;
    bool tracing = isKTraceEnabled();
    int caller = tracing ? static_cast<int>(callingThreadId()) : 0;
    const char* callerName = tracing ? orNull(currentThreadName()) : nullptr;
    if (tracing)
        kTrace("[%d:%s] Wait a thread on %s:%d\n", caller, callerName, orNull(file), line);
    SDL_WaitThread(thread->thread, status);
    thread->thread = nullptr;
    thread->threadId = 0;
    if (tracing)
        kTrace("[%d:%s] Thread is finished on %s:%d\n", caller, callerName, orNull(file), line);
    return QLX_OK;
}

int KThread_kill(KThread* thread)
{
    if (!thread || !thread->thread)
        return 0;
    SDL_AtomicSet(&thread->stopRequested, 1);
    gint64 deadline = g_get_monotonic_time() + KILL_TIMEOUT_US;
    while (threadHoldsRecord(thread) && g_get_monotonic_time() < deadline)
        SDL_Delay(KILL_POLL_MS);
    // Once the function has returned the thread only leaves SDL's entry code,
    // so the join is prompt. A thread still in its function keeps its hold on
    // the record and frees it if the owner has let go by then.
    if (!threadHoldsRecord(thread)) {
        SDL_WaitThread(thread->thread, nullptr);
    } else {
        kError("Warning KThread_kill (%s) : thread did not stop in time, detached\n",
               orNull(thread->name));
        SDL_DetachThread(thread->thread);
    }
    unregisterThread(thread->threadId, thread);
    thread->thread = nullptr;
    thread->threadId = 0;
    return 1;
}

int KThread_isRunning(const KThread* thread)
{
    return thread && thread->thread ? 1 : 0;
}

bool KThread_shouldStop(KThread* thread)
{
    return thread && SDL_AtomicGet(&thread->stopRequested) != 0;
}

KThread* currentKThread()
{
    return t_current;
}

void _KThread_destroy(KThread* thread)
{
    if (!thread)
        return;
    kTrace("_KThread_destroy : %s\n", orNull(thread->name));
    KThread_kill(thread);
    releaseRecord(thread);
}

const char* currentThreadName()
{
    Uint32 id = callingThreadId();
    g_mutex_lock(&s_registryLock);
    const char* name = nullptr;
    if (s_registry) {
        auto* record = static_cast<KThread*>(g_hash_table_lookup(s_registry, GUINT_TO_POINTER(id)));
        if (record)
            name = record->name;
    }
    g_mutex_unlock(&s_registryLock);
    return name;
}

KMutex* newKMutex()
{
    auto* mutex = static_cast<KMutex*>(qlx_malloc(sizeof(KMutex)));
    if (!mutex)
        return nullptr;
    mutex->mutex = SDL_CreateMutex();
    SDL_AtomicSet(&mutex->owner, 0);
    mutex->depth = 0;
    if (!mutex->mutex) {
        qlx_free(mutex);
        return nullptr;
    }
    return mutex;
}

bool KMutex_lock(KMutex* mutex, const char* file, int line)
{
    // The registry is only looked up when the lines are printed: locks are
    // taken on the audio path.
    bool tracing = isKTraceEnabled();
    int caller = tracing ? static_cast<int>(callingThreadId()) : 0;
    const char* callerName = tracing ? orNull(currentThreadName()) : nullptr;
    if (tracing)
        kTrace("[%d:%s] Wait to lock a Mutex on %s:%d\n", caller, callerName, orNull(file), line);
    bool locked = mutex && mutex->mutex && SDL_LockMutex(mutex->mutex) == 0;
    if (locked) {
        SDL_AtomicSet(&mutex->owner, static_cast<int>(SDL_ThreadID()));
        mutex->depth++;
    }
    if (tracing)
        kTrace("[%d:%s] Mutex locked (%s) on %s:%d\n", caller, callerName,
               locked ? "true" : "false", orNull(file), line);
    return locked;
}

namespace {

// Unlocks once when the calling thread holds the mutex. A thread that does
// not hold it is refused here rather than by SDL, whose refusal leaves an
// error record behind on threads SDL did not start.
bool unlockHeld(KMutex* mutex)
{
    if (!mutex || !mutex->mutex ||
        SDL_AtomicGet(&mutex->owner) != static_cast<int>(SDL_ThreadID()) || mutex->depth <= 0)
        return false;
    if (--mutex->depth == 0)
        SDL_AtomicSet(&mutex->owner, 0);
    return SDL_UnlockMutex(mutex->mutex) == 0;
}

} // namespace

bool KMutex_unlock(KMutex* mutex, const char* file, int line)
{
    bool unlocked = unlockHeld(mutex);
    if (isKTraceEnabled())
        kTrace("[%d:%s] Mutex unlocked (%s) on %s:%d\n", static_cast<int>(callingThreadId()),
               orNull(currentThreadName()), unlocked ? "true" : "false", orNull(file), line);
    return unlocked;
}

void freeKMutex(KMutex* mutex)
{
    if (!mutex)
        return;
    // Released when the calling thread holds it; nothing to do otherwise.
    unlockHeld(mutex);
    SDL_DestroyMutex(mutex->mutex);
    qlx_free(mutex);
}

void sleepSeconds(int seconds)
{
    if (seconds > 0)
        SDL_Delay(static_cast<Uint32>(seconds) * 1000);
}
