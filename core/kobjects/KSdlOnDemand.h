#pragma once

// SDL2 is loaded on its first call (KSdlOnDemand.cpp). A program sure to
// need it soon can load it ahead, on a thread of its own, while it does
// other work: the first call then finds it there.

// Loads SDL2 if it is not loaded yet; true when it is there. Safe from any
// thread; a failure is reported as on a first call.
bool loadSdlNow();
