/*
 * Holds the static texts for libvorbisfile error codes and MPEG version and layer names. Errors
 * are found by a linear scan of a code/text table, and names by indexing a 3×3 table.
 */
#include "KAudioFile.h"
#include "KErrors.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace
{

struct VorbisError {
    int code;
    const char* text;
};

// Codes missing from the table, including 0 and positive values, fall through to "Unknown error.".
const VorbisError s_vorbisErrors[] = {
    {OV_HOLE, "There was an interruption in the data."},
    {OV_EREAD, "A read from media returned an error."},
    {OV_EFAULT, "Internal logic fault; indicates a bug or heap/stack corruption."},
    {OV_EIMPL, "Unimplemented mode; unable to comply with bitrate request."},
    {OV_EINVAL, "Invalid setup request, eg, out of range argument."},
    {OV_ENOTVORBIS, "Bitstream does not contain any Vorbis data."},
    {OV_EBADHEADER, "Invalid Vorbis bitstream header."},
    {OV_EVERSION, "Vorbis version mismatch."},
    {OV_EBADLINK,
     "An invalid stream section was supplied to libvorbisfile, or the requested link is corrupt."},
    {OV_ENOSEEK, "Bitstream is not seekable."},
};

const char* const s_mpegNames[3][3] = {
    {"MPEG 1 Layer 1", "MPEG 1 Layer 2", "MPEG 1 Layer 3"},
    {"MPEG 2 Layer 1", "MPEG 2 Layer 2", "MPEG 2 Layer 3"},
    {"MPEG 2.5 Layer 1", "MPEG 2.5 Layer 2", "MPEG 2.5 Layer 3"},
};

} // namespace

const char* mpegVersionName(int version, int layer)
{
    if (version < 0 || version > 2 || layer < 1 || layer > 3)
        return "";
    // The version picks the row and the layer (1 to 3) the column: version 1, layer 3 gives "MPEG
    // 2 Layer 3".
    return s_mpegNames[version][layer - 1];
}

const char* vorbisErrorMessage(int code)
{
    for (const VorbisError& entry : s_vorbisErrors)
        if (entry.code == code)
            return entry.text;
    return "Unknown error.";
}

int vorbisErrorText(const char* context, int code)
{
    // A null context prints as an empty string.
    kError("*** Error OggVorbis (%d) - %s : %s ***\n", code, context ? context : "",
           vorbisErrorMessage(code));
    return code;
}
