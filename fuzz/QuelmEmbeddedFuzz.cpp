// Fuzz target: the uncompressed layout of interactive files, from the index
// at the end of the container to the sound file of each embedded track,
// read and sought. The input is a plain container; it is scrambled on disk.
#include "FuzzSupport.h"
#include "KQuelmFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = fuzz::containerFile(data, size);
    if (!path)
        return 0;
    const long before = fuzz::engineBalance();
    for (int track = 0; track < 3; ++track) {
        KEmbeddedTrack* embedded = openEmbeddedTrack(path, track);
        if (!embedded)
            continue;
        const int64_t frames = embeddedTrackFrames(embedded);
        embeddedTrackChannels(embedded);
        embeddedTrackRate(embedded);
        short samples[512];
        for (int block = 0; block < 4; ++block)
            if (readEmbeddedTrackShort(embedded, samples, sizeof samples) <= 0)
                break;
        for (int64_t frame : {frames / 2, frames, frames + 1, int64_t(-1)})
            if (seekEmbeddedTrack(embedded, frame) == 1)
                readEmbeddedTrackShort(embedded, samples, sizeof samples);
        closeEmbeddedTrack(&embedded);
    }
    fuzz::expectBalance(before);
    return 0;
}
