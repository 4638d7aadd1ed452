// Fuzz target: interactive-file and mix-file readers on arbitrary files
// (the bytes are scrambled first, as the readers restore them).
#include "KAudioFile.h"
#include "KDescription.h"
#include "KFile.h"
#include "KMemory.h"
#include "KQuelmFile.h"
#include "KScramble.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id keeps parallel fuzzing processes off one file; the static computes the path
    // once per process.
    static const std::string path = "/tmp/quelm-file-fuzz-" + std::to_string(getpid()) + ".quelm";
    std::vector<unsigned char> bytes(data, data + size);
    scrambleBytes(bytes.data(), bytes.size(), 0);
    FILE* out = fopen(path.c_str(), "wb");
    // An input whose file cannot be created is skipped rather than failed.
    if (!out)
        return 0;
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);

    // Taken after the file is written, so only the readers' allocations enter the balance checked
    // below.
    KMemoryCounters start = getMemoryCounters();
    freeKFile(readDescFromQuelmFile(path.c_str()));
    qlx_free(getMixFileKey(path.c_str()));
    // Each of tracks 0 and 1 goes through both the Vorbis loader and the embedded-track reader.
    for (int track = 0; track < 2; ++track) {
        qlxVorbis_close(qlxVorbis_load(path.c_str(), track, -1, -1, -1.0));
        KEmbeddedTrack* embedded = openEmbeddedTrack(path.c_str(), track);
        if (embedded) {
            short samples[256];
            readEmbeddedTrackShort(embedded, samples, sizeof samples);
        }
        closeEmbeddedTrack(&embedded);
    }
    KMemoryCounters end = getMemoryCounters();
    // Net outstanding blocks must match; any block a reader kept aborts, so the fuzzer records
    // this input.
    if (end.allocations - end.releases != start.allocations - start.releases)
        abort();
    unlink(path.c_str());
    return 0;
}
