// Fuzz target: the Vorbis layout of interactive files: each link of the
// container opened, decoded a little and sought. The input is a plain
// container; it is scrambled on disk.
#include "FuzzSupport.h"
#include "KAudioFile.h"
#include "KQuelmFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = fuzz::containerFile(data, size);
    if (!path)
        return 0;
    const long before = fuzz::engineBalance();
    // Link 0 holds the description in an interactive file; the tracks follow.
    for (int link = 0; link < 3; ++link) {
        KCodecVorbis* codec = qlxVorbis_load(path, link, -1, -1, -1.0);
        if (!codec)
            continue;
        char samples[4096];
        for (int block = 0; block < 4; ++block)
            if (qlxVorbis_read(codec, samples, sizeof samples) <= 0)
                break;
        for (int64_t frame : {int64_t(0), int64_t(1000), int64_t(1) << 40, int64_t(-1)})
            if (qlxVorbis_seek(codec, frame) == 1)
                qlxVorbis_read(codec, samples, sizeof samples);
        qlxVorbis_close(codec);
    }
    fuzz::expectBalance(before);
    return 0;
}
