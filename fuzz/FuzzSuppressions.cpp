// Leaks the sanitizers are to pass over in every fuzz target, each with
// why it cannot be mended here. Read by LeakSanitizer at start.
//
// libvorbisfile 1.3.7 (Debian 12): when a stream's first pages are read but
// its Vorbis headers then fail, ov_open_callbacks loses the list of serial
// numbers it collected (8 bytes a stream) before it returns the error; the
// caller never sees that list. Found by QuelmVorbisFuzz on a damaged link.
// The library is built without frame pointers, so the leak's stack ends in
// it and only its name can match. The engine's own blocks stay watched:
// the targets check the engine's allocation balance after every input.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n";
}
