// SDL2 is loaded the first time it is called, not when the program starts.
// A render or a check never calls it, and loading it (with the sound
// servers, display and input libraries it links) was a good part of their
// start. The link redirects every SDL call of the engine and of the code
// linked with it here (the SDL functions listed in this folder's
// CMakeLists.txt); each call takes the real function from the library once.
//
// When the library cannot be loaded, each call fails as SDL itself fails:
// no thread, lock, semaphore or audio device is made and SDL_GetError says
// why. The engine already copes with each of those failures.
#include "KSdlOnDemand.h"

#include <SDL.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace
{

const char* s_loadFailure = "";

void* sdlLibrary()
{
    static void* const library = [] {
        void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!handle) {
            const char* why = dlerror();
            s_loadFailure = why ? strdup(why) : "libSDL2-2.0.so.0 cannot be loaded";
            std::fprintf(stderr, "Error : Error in SDL library: %s\n", s_loadFailure);
        }
        return handle;
    }();
    return library;
}

template <typename Function>
Function sdlFunction(const char* name)
{
    void* library = sdlLibrary();
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

} // namespace

bool loadSdlNow()
{
    return sdlLibrary() != nullptr;
}

// The real function, or null: taken once per function.
#define QLX_SDL_REAL(name)                                                                     \
    static const auto real = sdlFunction<decltype(&name)>(#name)

extern "C" {

int __wrap_SDL_AtomicAdd(SDL_atomic_t* a, int v)
{
    QLX_SDL_REAL(SDL_AtomicAdd);
    return real ? real(a, v) : __atomic_fetch_add(&a->value, v, __ATOMIC_SEQ_CST);
}

int __wrap_SDL_AtomicGet(SDL_atomic_t* a)
{
    QLX_SDL_REAL(SDL_AtomicGet);
    return real ? real(a) : __atomic_load_n(&a->value, __ATOMIC_SEQ_CST);
}

int __wrap_SDL_AtomicSet(SDL_atomic_t* a, int v)
{
    QLX_SDL_REAL(SDL_AtomicSet);
    return real ? real(a, v) : __atomic_exchange_n(&a->value, v, __ATOMIC_SEQ_CST);
}

SDL_Thread* __wrap_SDL_CreateThread(SDL_ThreadFunction fn, const char* name, void* data)
{
    QLX_SDL_REAL(SDL_CreateThread);
    return real ? real(fn, name, data) : nullptr;
}

void __wrap_SDL_WaitThread(SDL_Thread* thread, int* status)
{
    QLX_SDL_REAL(SDL_WaitThread);
    if (real)
        real(thread, status);
}

void __wrap_SDL_DetachThread(SDL_Thread* thread)
{
    QLX_SDL_REAL(SDL_DetachThread);
    if (real)
        real(thread);
}

SDL_threadID __wrap_SDL_ThreadID(void)
{
    QLX_SDL_REAL(SDL_ThreadID);
    return real ? real() : 0;
}

SDL_mutex* __wrap_SDL_CreateMutex(void)
{
    QLX_SDL_REAL(SDL_CreateMutex);
    return real ? real() : nullptr;
}

int __wrap_SDL_LockMutex(SDL_mutex* mutex)
{
    QLX_SDL_REAL(SDL_LockMutex);
    return real ? real(mutex) : -1;
}

int __wrap_SDL_UnlockMutex(SDL_mutex* mutex)
{
    QLX_SDL_REAL(SDL_UnlockMutex);
    return real ? real(mutex) : -1;
}

void __wrap_SDL_DestroyMutex(SDL_mutex* mutex)
{
    QLX_SDL_REAL(SDL_DestroyMutex);
    if (real)
        real(mutex);
}

SDL_sem* __wrap_SDL_CreateSemaphore(Uint32 value)
{
    QLX_SDL_REAL(SDL_CreateSemaphore);
    return real ? real(value) : nullptr;
}

int __wrap_SDL_SemPost(SDL_sem* sem)
{
    QLX_SDL_REAL(SDL_SemPost);
    return real ? real(sem) : -1;
}

int __wrap_SDL_SemWait(SDL_sem* sem)
{
    QLX_SDL_REAL(SDL_SemWait);
    return real ? real(sem) : -1;
}

int __wrap_SDL_SemWaitTimeout(SDL_sem* sem, Uint32 ms)
{
    QLX_SDL_REAL(SDL_SemWaitTimeout);
    return real ? real(sem, ms) : -1;
}

void __wrap_SDL_DestroySemaphore(SDL_sem* sem)
{
    QLX_SDL_REAL(SDL_DestroySemaphore);
    if (real)
        real(sem);
}

void __wrap_SDL_Delay(Uint32 ms)
{
    QLX_SDL_REAL(SDL_Delay);
    if (real)
        real(ms);
}

int __wrap_SDL_GetCPUCount(void)
{
    QLX_SDL_REAL(SDL_GetCPUCount);
    return real ? real() : 1;
}

const char* __wrap_SDL_GetError(void)
{
    QLX_SDL_REAL(SDL_GetError);
    return real ? real() : s_loadFailure;
}

SDL_bool __wrap_SDL_SetHint(const char* name, const char* value)
{
    QLX_SDL_REAL(SDL_SetHint);
    return real ? real(name, value) : SDL_FALSE;
}

Uint32 __wrap_SDL_WasInit(Uint32 flags)
{
    QLX_SDL_REAL(SDL_WasInit);
    return real ? real(flags) : 0;
}

int __wrap_SDL_InitSubSystem(Uint32 flags)
{
    QLX_SDL_REAL(SDL_InitSubSystem);
    return real ? real(flags) : -1;
}

SDL_AudioDeviceID __wrap_SDL_OpenAudioDevice(const char* device, int iscapture,
                                             const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                             int allowed_changes)
{
    QLX_SDL_REAL(SDL_OpenAudioDevice);
    return real ? real(device, iscapture, desired, obtained, allowed_changes) : 0;
}

void __wrap_SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on)
{
    QLX_SDL_REAL(SDL_PauseAudioDevice);
    if (real)
        real(dev, pause_on);
}

SDL_AudioStatus __wrap_SDL_GetAudioDeviceStatus(SDL_AudioDeviceID dev)
{
    QLX_SDL_REAL(SDL_GetAudioDeviceStatus);
    return real ? real(dev) : SDL_AUDIO_STOPPED;
}

void __wrap_SDL_CloseAudioDevice(SDL_AudioDeviceID dev)
{
    QLX_SDL_REAL(SDL_CloseAudioDevice);
    if (real)
        real(dev);
}

void* __wrap_SDL_memset(void* dst, int c, size_t len)
{
    return std::memset(dst, c, len);
}

} // extern "C"
