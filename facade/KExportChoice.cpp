/*
 * Turns export choices into a format code, a stream format record and the mix to start with.
 */
#include "KExportChoice.h"

#include "KMemory.h"
#include "KStreamFormat.h"

#include <algorithm>

int KExportChoice::vorbisCode(int quality)
{
    // Quality is clamped to -1..10 first, so 12 gives the same code as 10.
    return QLX_FMT_OGG + 0x100 + std::clamp(quality, -1, 10);
}

KStreamFormat* KExportChoice::newFormatRecord(int code, double rate)
{
    KStreamFormat* format = newStreamFormat();
    if (!format)
        return nullptr;
    format->format = code;
    format->channels = 0;
    format->rate = rate;
    format->bits = bitsOfFormat(code);
    if ((code & QLX_FMT_MAJOR_MASK) == QLX_FMT_MPEG) {
        qlx_free(format->extra);
        format->extra = static_cast<KMpegParams*>(qlx_malloc(sizeof(KMpegParams)));
        // On a failed allocation the half-built record is freed and null returned, as when the
        // record itself cannot be made.
        if (!format->extra) {
            freeStreamFormat(&format);
            return nullptr;
        }
        *format->extra = KMpegParams{0, 3, code & QLX_FMT_SUBTYPE_MASK, 0, 1};
    }
    return format;
}

KObjFile::EDefMix KExportChoice::launchMix(bool documentHasMixes, bool randomChosen)
{
    if (documentHasMixes)
        return KObjFile::DefaultMix;
    return randomChosen ? KObjFile::RandomMix : KObjFile::AllTracksMix;
}
