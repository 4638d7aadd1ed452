/*
 * Creates, copies and frees KStreamFormat records, and maps format codes to names, bit depths and
 * file extensions. Each lookup first masks the code down to the field it concerns (major, subtype
 * or endianness), then scans a small static table with findName, where the first match wins. A
 * record owns its KMpegParams block. assignStreamFormat allocates, overwrites or frees that block
 * to match the source, copyStreamFormat is newStreamFormat followed by assignStreamFormat, and
 * freeStreamFormat releases both blocks and nulls the caller's pointer.
 */
#include "KStreamFormat.h"
#include "KErrors.h"
#include "KMemory.h"

#include <cstring>

namespace {
struct CodeName {
    int code;
    const char* name;
};

const CodeName s_shortNames[] = {
    {QLX_FMT_WAV, "WAV"},   {QLX_FMT_AIFF, "AIFF"}, {QLX_FMT_AU, "AU"},  {QLX_FMT_FLAC, "FLAC"},
    {QLX_FMT_CAF, "CAF"},   {QLX_FMT_OGG, "OGG"},   {QLX_FMT_MPEG, "MP3"},
};

const CodeName s_longNames[] = {
    {0x010000, "WAVE"},
    {0x020000, "AIFF"},
    {0x030000, "AU"},
    {0x040000, "RAW PCM data"},
    {0x050000, "Ensoniq PARIS file"},
    {0x060000, "Amiga IFF / SVX8 / SV16"},
    {0x070000, "Sphere NIST"},
    {0x080000, "VOC files"},
    {0x0A0000, "Berkeley/IRCAM/CARL"},
    {0x0B0000, "Sonic Foundry's 64 bit RIFF/WAV"},
    {0x0C0000, "Matlab (tm) V4.2 / GNU Octave 2.0"},
    {0x0D0000, "Matlab (tm) V5.0 / GNU Octave 2.1"},
    {0x0E0000, "Portable Voice"},
    {0x0F0000, "Fasttracker 2 Extended Instrument"},
    {0x100000, "HMM Tool Kit"},
    {0x110000, "Midi Sample Dump Standard"},
    {0x120000, "Audio Visual Research"},
    {0x130000, "MS WAVE with WAVEFORMATEX"},
    {0x160000, "Sound Designer 2"},
    {0x170000, "FLAC lossless file"},
    {0x180000, "CAF"},
    {0x510000, "Vorbis"},
    {0x520000, "MPEG"},
};

// Keyed by the low 16 bits. 0xFF and 0x100 to 0x10A hold the Ogg Vorbis quality steps -1 and 0 to
// 10.
const CodeName s_subtypeNames[] = {
    {0x01, "Signed 8 bits"},
    {0x02, "Signed 16 bits"},
    {0x03, "Signed 24 bits"},
    {0x04, "Signed 32 bits"},
    {0x05, "Unsigned 8 bits"},
    {0x06, "32 bits float"},
    {0x07, "64 bit float"},
    {0x10, "U-Law encoded"},
    {0x11, "A-Law encoded"},
    {0x12, "IMA ADPCM"},
    {0x13, "Microsoft ADPCM"},
    {0x20, "GSM 6.10 encoding"},
    {0x21, "OKI / Dialogix ADPCM"},
    {0x30, "32kbs G721 ADPCM encoding"},
    {0x31, "24kbs G723 ADPCM encoding"},
    {0x32, "40kbs G723 ADPCM encoding"},
    {0x40, "12 bits Delta Width Variable Word encoding"},
    {0x41, "16 bits Delta Width Variable Word encoding"},
    {0x42, "24 bits Delta Width Variable Word encoding"},
    {0x43, "N bits Delta Width Variable Word encoding"},
    {0x50, "8 bits differential PCM"},
    {0x51, "16 bits differential PCM"},
    {0xFF, "Quality -1"},
    {0x100, "Quality 0"},
    {0x101, "Quality 1"},
    {0x102, "Quality 2"},
    {0x103, "Quality 3"},
    {0x104, "Quality 4"},
    {0x105, "Quality 5"},
    {0x106, "Quality 6"},
    {0x107, "Quality 7"},
    {0x108, "Quality 8"},
    {0x109, "Quality 9"},
    {0x10A, "Quality 10"},
};

// Lower-case entries, matched against the extension after formatFromPath lowers it. Several
// extensions share one code: mp1, mp2, mp3 and mpeg all give QLX_FMT_MPEG.
const CodeName s_extensions[] = {
    {QLX_FMT_OGG, "ogg"},   {QLX_FMT_AU, "au"},    {QLX_FMT_FLAC, "flac"}, {QLX_FMT_CAF, "caf"},
    {QLX_FMT_MPEG, "mpeg"}, {QLX_FMT_MPEG, "mp2"}, {QLX_FMT_MPEG, "mp3"},  {QLX_FMT_AIFF, "aif"},
    {QLX_FMT_AIFF, "aiff"}, {QLX_FMT_WAV, "wav"},  {QLX_FMT_WAV, "wave"},  {QLX_FMT_OGG, "oga"},
    {QLX_FMT_AIFF, "aifc"}, {QLX_FMT_AU, "snd"},   {QLX_FMT_MPEG, "mp1"},
};

// Longest extension looked at; longer ones are unknown.
constexpr size_t MAX_EXTENSION = 49;

// Linear scan that returns the name of the first entry whose code equals code exactly, so callers
// mask first. Null when nothing matches.
template <size_t N>
const char* findName(const CodeName (&table)[N], int code)
{
    for (const CodeName& entry : table)
        if (entry.code == code)
            return entry.name;
    return nullptr;
}
} // namespace

KStreamFormat* newStreamFormat()
{
    auto* format = static_cast<KStreamFormat*>(qlx_malloc(sizeof(KStreamFormat)));
    if (!format)
        return nullptr;
    // Every field is set here, so nothing depends on what qlx_malloc left in the block.
    format->format = 0;
    format->bits = -1;
    format->channels = -1;
    format->rate = -1.0;
    format->extra = nullptr;
    return format;
}

KStreamFormat* copyStreamFormat(const KStreamFormat* source)
{
    if (!source)
        return nullptr;
    KStreamFormat* copy = newStreamFormat();
    if (!copy)
        return nullptr;
    // The new record has no parameters, so assignStreamFormat allocates them when the source has
    // some. On failure the half-built copy is released rather than returned.
    if (assignStreamFormat(copy, source) != QLX_OK) {
        freeStreamFormat(&copy);
        return nullptr;
    }
    return copy;
}

int assignStreamFormat(KStreamFormat* target, const KStreamFormat* source)
{
    if (!target || !source)
        return QLX_ERR_PARAM;
    target->format = source->format;
    target->bits = source->bits;
    target->rate = source->rate;
    target->channels = source->channels;
    if (source->extra) {
        // An existing block is reused and overwritten; a new one is allocated only when target has
        // none. If that allocation fails, target keeps the scalar fields already copied and stays
        // without parameters.
        if (!target->extra) {
            target->extra = static_cast<KMpegParams*>(qlx_malloc(sizeof(KMpegParams)));
            if (!target->extra)
                return QLX_ERR_MEMORY;
        }
        *target->extra = *source->extra;
    } else if (target->extra) {
        // A record reused for a source without MPEG parameters must not keep
        // those of the previous one.
        qlx_free(target->extra);
        target->extra = nullptr;
    }
    return QLX_OK;
}

int freeStreamFormat(KStreamFormat** format)
{
    // A null handle, or a handle to null, does nothing, so a second call through the same pointer
    // returns at once because the first call nulled it.
    if (!format || !*format)
        return QLX_OK;
    if ((*format)->extra)
        qlx_free((*format)->extra);
    qlx_free(*format);
    *format = nullptr;
    return QLX_OK;
}

int formatFromPath(const char* path)
{
    if (!path)
        return 0;
    // The last dot anywhere in the path counts, even one in a directory name: "a.b/song" yields
    // the extension "b/song", which matches nothing and gives 0.
    const char* dot = strrchr(path, '.');
    if (!dot)
        return 0;
    const char* extension = dot + 1;
    size_t length = strlen(extension);
    if (length > MAX_EXTENSION)
        return 0;
    char lowered[MAX_EXTENSION + 1];
    // i runs up to length inclusive, so the terminating NUL is copied too; only ASCII A-Z are
    // lowered. Example: "Track.MP3" becomes "mp3", which maps to QLX_FMT_MPEG.
    for (size_t i = 0; i <= length; ++i) {
        char c = extension[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const CodeName& entry : s_extensions)
        if (strcmp(entry.name, lowered) == 0)
            return entry.code;
    return 0;
}

const char* formatShortName(int code)
{
    // Masking drops the subtype and endianness: QLX_FMT_WAV | 0x02 becomes QLX_FMT_WAV and gives
    // "WAV".
    return findName(s_shortNames, code & QLX_FMT_MAJOR_MASK);
}

const char* formatLongName(int code)
{
    const char* name = findName(s_longNames, code & QLX_FMT_MAJOR_MASK);
    return name ? name : "Unknown audio format";
}

const char* subtypeName(int code)
{
    return findName(s_subtypeNames, code & QLX_FMT_SUBTYPE_MASK);
}

const char* endianName(int code)
{
    // Only bits 28-29 are tested, so the four cases cover every input; 0 there selects the file's
    // default.
    switch (code & QLX_FMT_ENDIAN_MASK) {
    case 0x10000000: return "Force little endian-ness";
    case 0x20000000: return "Force big endian-ness";
    case 0x30000000: return "Force CPU endian-ness";
    default: return "Default file endian-ness";
    }
}

int bitsOfFormat(int code)
{
    int subtype = code & QLX_FMT_SUBTYPE_MASK;
    // The eleven Ogg quality steps 0x100 to 0x10A are caught by this range check before the
    // switch. Example: OGG quality 5, 0x510105, masks to 0x105 and gives 16.
    if (subtype >= 0x100 && subtype <= 0x10A)
        return 16;
    switch (subtype) {
    case 0x01: case 0x05: case 0x10: case 0x11: case 0x20: case 0x50: return 8;
    case 0x02: case 0x41: case 0x51: case 0xFF: return 16;
    case 0x03: case 0x31: case 0x42: return 24;
    case 0x04: case 0x06: case 0x30: return 32;
    case 0x32: return 40;
    case 0x07: return 64;
    case 0x12: case 0x13: return 4;
    case 0x40: return 12;
    // Subtypes outside these lists, such as 0x43 (the N-bit variant), and a code with no subtype
    // give -1.
    default: return -1;
    }
}

bool isSndFileFormat(int code)
{
    int major = code & QLX_FMT_MAJOR_MASK;
    // Any non-zero major except the engine's two own codes counts, including majors missing from
    // the name tables.
    return major != 0 && major != QLX_FMT_OGG && major != QLX_FMT_MPEG;
}
