// Audio format records and the format name tables.
//
// A format code uses libsndfile's layout: the major format in bits 16-27,
// the subtype in bits 0-15 and the endianness in bits 28-29. Two major
// codes are the engine's own: QLX_FMT_OGG (Ogg Vorbis) and QLX_FMT_MPEG.
// For Ogg Vorbis the subtype carries the encoder quality: 0xFF for quality
// -1 and 0x100 + q for quality q = 0 ... 10.
#pragma once

enum {
    QLX_FMT_MAJOR_MASK = 0x0FFF0000,
    QLX_FMT_SUBTYPE_MASK = 0x0000FFFF,
    QLX_FMT_ENDIAN_MASK = 0x30000000,

    QLX_FMT_WAV = 0x010000,
    QLX_FMT_AIFF = 0x020000,
    QLX_FMT_AU = 0x030000,
    QLX_FMT_RAW = 0x040000,
    QLX_FMT_FLAC = 0x170000,
    QLX_FMT_CAF = 0x180000,
    QLX_FMT_OGG = 0x510000,
    QLX_FMT_MPEG = 0x520000,
};

// MPEG parameters of a format record (KStreamFormat::extra).
struct KMpegParams {
    int version;     // 4 MPEG 1, 5 MPEG 2, 6 MPEG 2.5, 0 other
    int layer;       // 1 ... 3
    int bitrate;     // kbit/s
    int avgBitrate;  // kbit/s
    int bitrateMode; // 1 constant, 2 variable, 3 average, 0 other
};

// Format of an audio source or of the document's output.
struct KStreamFormat {
    int format;         // format code; 0 when none
    int bits;           // bits per sample; -1 unset
    int channels;       // channel count; -1 unset
    double rate;        // sample rate in Hz; -1.0 unset
    KMpegParams* extra; // owned MPEG parameters, or null
};

// A new record with the unset values above; null on memory failure.
KStreamFormat* newStreamFormat();
// A duplicate (the MPEG parameters duplicated too); null for a null source
// or on memory failure.
KStreamFormat* copyStreamFormat(const KStreamFormat* source);
// Copies format, bits, rate, channels and MPEG parameters of source into
// target, allocating target's parameters when missing and freeing them when
// source has none. Returns 1, -101 on a missing record, -102 on memory
// failure.
int assignStreamFormat(KStreamFormat* target, const KStreamFormat* source);
// Frees the record and its parameters and sets the pointer to null. Returns 1.
int freeStreamFormat(KStreamFormat** format);

// Major format code from the file extension (the text after the last ".",
// lower-cased, at most 49 characters); 0 when unknown.
int formatFromPath(const char* path);
// "WAV", "AIFF", "AU", "FLAC", "CAF", "OGG", "MP3"; null for other codes.
const char* formatShortName(int code);
// Long display name of the major format; "Unknown audio format" for others.
const char* formatLongName(int code);
// Name of the subtype in the low 16 bits; null for unknown subtypes.
const char* subtypeName(int code);
// Name of the endianness in bits 28-29.
const char* endianName(int code);
// Bits per sample of the subtype; -1 when it has no fixed size.
int bitsOfFormat(int code);
// True for the major formats read and written through libsndfile.
bool isSndFileFormat(int code);
