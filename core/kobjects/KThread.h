// The engine's threads and locks: thin wrappers over SDL2 threads and mutexes.
//
// Threads started through KThread_start are entered in an engine-wide
// registry under their SDL thread number, from the moment their function is
// about to run until it has returned (or until KThread_kill gives up on
// them). Every lock, unlock and wait is traced on the kTrace channel with the
// calling thread's number and registered name; the main thread and threads
// started by other means have no name and show as "(null)".
//
// A KThread record is driven by one thread, its owner: start, wait, kill and
// destroy are not to be called on the same record from two threads at once,
// nor from the record's own thread. While the thread runs, the owner leaves
// the record's function, data and name alone.
//
// SDL need not be initialised for threads and mutexes.
#pragma once

#include <SDL.h>

// A thread of the engine.
//
// The record is shared between its owner and the thread it started: the
// thread holds it from KThread_start until its function has returned, so the
// record, its name and its stop flag stay valid for the thread even when
// KThread_kill had to detach it and the owner destroyed the record meanwhile.
// Whichever lets go last frees it.
struct KThread {
    SDL_Thread* thread;     // SDL handle; null before the start and after wait or kill
    int (*function)(void*); // runs in the thread with data; its result is the status
    void* data;             // passed to function; owned by the caller
    char* name;             // owned copy (qlx_strdup), also the system thread name; may be null
    // SDL number of the last thread started; 0 before the first start and after wait or kill.
    Uint32 threadId;
    // 1 once KThread_kill asked the thread to stop, 0 again at the next start; read it with
    // KThread_shouldStop.
    SDL_atomic_t stopRequested;
    SDL_atomic_t holders; // 1 for the owner, plus 1 while a started thread has not returned
};

// A new record for function, run with data; the name is copied. The thread is
// not started. Null on memory failure.
KThread* newKThread(int (*function)(void*), void* data, const char* name);

// Starts the thread. True once the SDL thread exists, its number is stored in
// threadId and it is registered under the record's name: the registration is
// in place before the function runs. The stop flag is cleared first.
// False, with nothing registered, for a null record, a record without a
// function, a record whose thread is still running (or was detached by
// KThread_kill and has not returned yet) and when SDL cannot create it.
bool KThread_start(KThread* thread);

// Waits for the end of the thread, stores its status (the function's result)
// in *status when status is not null, and clears the handle and the number.
// Returns 1; also 1 at once, *status untouched, when no thread is running;
// -101 for a null record. file and line name the caller in the trace.
int KThread_wait(KThread* thread, int* status, const char* file, int line);

// Stops the thread. SDL2 cannot kill a thread, so this is a cooperative stop:
// it raises the record's stop flag, which the thread function polls through
// KThread_shouldStop, and waits up to 5 seconds for the function to return.
// A thread that returned in time is joined (its status is dropped). One that
// did not is detached with a warning on stderr: it runs on until it returns,
// still holding its record, and no handle is left behind. Either way the
// handle and the number are cleared, the thread is unregistered and 1 is
// returned. Returns 0 when no thread was running (or for a null record).
int KThread_kill(KThread* thread);

// 1 when the record has a thread handle (started, and not yet waited for or
// killed, even if the function has already returned), 0 otherwise.
int KThread_isRunning(const KThread* thread);

// True once KThread_kill asked the record's thread to stop; false for a null
// record. A thread function reaches its record either through currentKThread()
// or by being given the record as its data; both stay valid until it returns.
bool KThread_shouldStop(KThread* thread);

// Record of the calling thread while its function runs; null on the main
// thread and on threads not started through KThread_start.
KThread* currentKThread();

// Stops a running thread as KThread_kill does, unregisters it and frees the
// name and the record (the freeing happens when a detached thread returns, if
// it still runs). A null record is ignored.
void _KThread_destroy(KThread* thread);

// Name registered for the calling thread; null when the thread is not
// registered (the main thread among others) or has no name. The text belongs
// to the thread's record and stays valid while the calling thread runs.
const char* currentThreadName();

// A lock. SDL mutexes are recursive: the owning thread may lock again, and
// must then unlock as many times.
struct KMutex {
    SDL_mutex* mutex;   // SDL handle, never null in a record made by newKMutex
    SDL_atomic_t owner; // id of the thread holding it through KMutex_lock; 0 free
    int depth;          // times the owner holds it; written by the owner only
};

// A new unlocked mutex; null when the record or the SDL mutex cannot be made.
KMutex* newKMutex();

// Locks, blocking until the mutex is free. True when locked; false for a null
// record or an SDL failure. file and line name the caller in the trace.
bool KMutex_lock(KMutex* mutex, const char* file, int line);

// Unlocks one level. True when unlocked; false for a null record or when the
// calling thread does not hold the mutex.
bool KMutex_unlock(KMutex* mutex, const char* file, int line);

// Unlocks one level (when the caller holds it), destroys the SDL mutex and
// frees the record. The mutex must not be held any more after that unlock.
// A null record is ignored.
void freeKMutex(KMutex* mutex);

// The calling thread sleeps for the given number of seconds; nothing for 0 or
// less.
void sleepSeconds(int seconds);

// The calls above with the caller's source location.
#define KMUTEX_LOCK(m) KMutex_lock((m), __FILE__, __LINE__)
#define KMUTEX_UNLOCK(m) KMutex_unlock((m), __FILE__, __LINE__)
#define KTHREAD_WAIT(t, status) KThread_wait((t), (status), __FILE__, __LINE__)
