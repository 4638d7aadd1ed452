// Streaming writer of a rendered mix: interleaved float frames in, one audio
// file out.
//
// The format is a format code (KStreamFormat.h):
//  - QLX_FMT_WAV, QLX_FMT_AIFF, QLX_FMT_AU, QLX_FMT_CAF, QLX_FMT_FLAC and
//    QLX_FMT_RAW go through libsndfile with the code's subtype and endianness
//    bits (a code without subtype means 16-bit PCM); a combination libsndfile
//    refuses is refused here.
//  - QLX_FMT_OGG is Vorbis in Ogg at the variable-bit-rate quality of the
//    subtype: 0xFF for -0.1, 0x100 + q for q / 10 (q = 0 ... 10).
//  - QLX_FMT_MPEG is MPEG layer III at the constant bit rate, in kbit/s, of
//    the code's low 16 bits (0 means 192). The frames' rate is kept when it is
//    an MPEG rate (8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100,
//    48000); any other rate is resampled by the encoder to the highest MPEG
//    rate not above it (8000 for lower rates). A bit rate the MPEG version of
//    that rate does not have is refused (QLX_ERR_MIX_OPTIONS): 32 ... 320 at
//    32000 ... 48000 Hz, 8 ... 160 at 16000 ... 24000 Hz, 8 ... 64 below.
//    The file starts with a LAME information frame that records the encoder
//    delay and padding, so decoders that honour it (libmpg123 does) give back
//    exactly the frames written, at the file's rate.
//
// Samples are clamped to [-1, 1] before any conversion to integers and
// before the Vorbis and MPEG encoders; the float subtypes of libsndfile keep
// values outside that range. Values that are not finite are written as 0.
//
// Nothing is written at the destination path until the end: the data goes to
// path + ".part" beside it (an earlier file of that name is replaced), and a
// committed close moves it over the destination once every byte is on disk.
// A cancelled or failed writer removes the ".part" file and leaves the
// destination as it was.
#pragma once

enum {
    // The format refuses these options: a subtype libsndfile does not write
    // in this major format, a bit rate the MPEG version of the rate does not
    // have, a rate or channel count the Vorbis encoder has no mode for.
    QLX_ERR_MIX_OPTIONS = -611,
    // The ".part" file cannot be created (missing or unwritable folder, or
    // the destination is a folder).
    QLX_ERR_MIX_CREATE = -612,
    // A write, flush or close of the ".part" file failed (disk full, file too
    // large, input/output error).
    QLX_ERR_MIX_WRITE = -613,
    // The finished file cannot be moved over the destination.
    QLX_ERR_MIX_RENAME = -614,
    // An encoder failed while encoding.
    QLX_ERR_MIX_ENCODER = -615,
    // Removing the ".part" file of a cancelled or failed writer failed.
    QLX_ERR_MIX_REMOVE = -616,
};

// A writer, from openMixWriter to closeMixWriter. Its fields are private to
// the writer.
struct KMixWriter;

// Opens a writer for frames of channels interleaved samples (1 or 2) at rate
// Hz (rounded to whole hertz, 1 to 768000) in the format of formatCode. The
// ".part" file is created at once and the format's header written. Null on
// failure, with the code in *error when error is given (QLX_OK on success):
// QLX_ERR_PARAM for a null or empty path, a bad channel count or rate;
// QLX_ERR_FORMAT for a code that names none of the formats above (or a
// Vorbis quality outside them); QLX_ERR_MIX_OPTIONS, QLX_ERR_MIX_CREATE,
// QLX_ERR_MIX_WRITE, QLX_ERR_MIX_ENCODER, QLX_ERR_MEMORY. A line on stderr
// names every failure.
KMixWriter* openMixWriter(const char* path, int formatCode, double rate, int channels, int* error);

// Encodes and writes count frames. QLX_OK, QLX_ERR_PARAM for a null writer,
// a negative count or null frames with a positive count, or the failure:
// QLX_ERR_MIX_WRITE, QLX_ERR_MIX_ENCODER. After a failure the writer
// refuses every further write with the same code; only closing remains.
// Per call, nothing is allocated beyond what the encoders do themselves.
int writeMixFrames(KMixWriter* writer, const float* frames, long count);

// Closes the writer, frees it and clears the pointer. With commit set, the
// encoders are flushed, the file is synced to disk, closed, and renamed over
// the destination: QLX_OK only when all of that succeeded. Without commit,
// or after any failure (an earlier write's included, whose code is then
// returned), the ".part" file is removed and the destination is untouched.
// Returns QLX_OK, QLX_ERR_PARAM for a null writer, the failure code, or
// QLX_ERR_MIX_REMOVE when a cancelled writer could not remove its file.
int closeMixWriter(KMixWriter** writer, int commit);

// A short English text of a writer's result code, for log lines; the
// engine's texts for codes that are not the writer's. Static text.
const char* mixWriterErrorText(int code);
