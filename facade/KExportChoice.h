#pragma once

#include "KObjFile.h"
#include "QuelmOLibGlobal.h"

struct KStreamFormat;

// The export choices a user makes (format, rate, the mix a player starts
// with) turned into what the document's exports take. The Export page and
// the command-line tool both go through here, so one choice gives the same
// file from either.
class QUELMOLIB_EXPORT KExportChoice
{
public:
    // Ogg Vorbis format code of the encoder quality -1 ... 10 (0xFF subtype
    // for -1, 0x100 + q otherwise); the quality is clamped to that range.
    static int vorbisCode(int quality);

    // A new format record for the code at the rate: channels 0 (each track
    // of an interactive file keeps its own; a mix renders in stereo), the
    // code's bits per sample, and for MPEG codes the parameters with the bit
    // rate of the code's low 16 bits. Null on memory failure; the caller
    // frees it with freeStreamFormat.
    static KStreamFormat* newFormatRecord(int code, double rate);

    // The mix an interactive file starts with: the document's default mix
    // when it has named mixes, else a random selection or every track on.
    static KObjFile::EDefMix launchMix(bool documentHasMixes, bool randomChosen);

private:
    KExportChoice() = delete;
};
