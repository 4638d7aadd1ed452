#pragma once

// The Vorbis encoder of the export: one Ogg Vorbis stream per track.
// Internal to the export.

#include "KQuelmFile.h"

#include <cstdio>

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace KExport
{

// A Vorbis encoder on an Ogg stream, from set-up to clearing.
struct VorbisEncoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool ready = false;

    // libvorbis's code of a failed set-up, 0 when ready.
    int init(int channels, int rate, float quality, int serial)
    {
        vorbis_info_init(&info);
        int result = vorbis_encode_init_vbr(&info, channels, rate, quality);
        if (result != 0) {
            vorbis_info_clear(&info);
            return result;
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);
        ready = true;
        return 0;
    }
    ~VorbisEncoder()
    {
        if (!ready)
            return;
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The three header packets, flushed on their own pages.
    bool writeHeaders(FILE* out, bool scrambled);
    // Encodes what was handed over and writes the pages that are full.
    bool drain(FILE* out, bool scrambled, bool* eos);
};

// One Vorbis stream for one track, its pages scrambled (in place in the
// container) or plain (into a worker's temporary file).
int encodeTrack(KTrackChunk* track, int serial, int index, int count, FILE* out,
                const KEncodeSettings& settings, KProgress* progress, bool scrambled);

} // namespace KExport
