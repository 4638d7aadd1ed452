// Audio sources: one reading interface over libsndfile (WAV, AIFF, AU, FLAC,
// CAF), libmpg123 (MPEG audio) and libvorbisfile (plain Ogg Vorbis files),
// the mono conversion, the libvorbisfile error texts, and the path
// utilities used with audio paths and description files.
//
// The reader is chosen by the file's contents (audioFormatOfFile), so a
// file is read whatever its extension; the extension decides only for a
// file whose first bytes name no format.
// Ogg Vorbis and MPEG sources decode to 16-bit signed samples in the host's
// byte order (little-endian on the platforms built for).
#pragma once

#include <cstdint>
#include <cstdio>

struct KStreamFormat;
#include <vorbis/vorbisfile.h>
struct sf_private_tag;
struct KAudioStream;
struct mpg123_handle_struct;

// Reading context of an Ogg Vorbis file, restricted to one logical stream
// (a "link" in libvorbisfile's words).
struct KCodecVorbis {
    OggVorbis_File* vorbis; // owned decoder state; open once vorbisOpen is set
    FILE* file;             // the file read; the decoder closes it once open
    int channels;           // channel count of the link; -1 until known
    double rate;            // sample rate of the link in Hz; -1.0 until known
    int bytesPerSample;     // bytes of one decoded sample (2); -1 until known
    int link;               // link read; -1 until chosen
    int64_t linkStart;      // first sample of the link in the whole file; -1 until known
    bool vorbisOpen;        // the decoder holds the file (and must be cleared)
};

// An open audio source.
struct KAudioFile {
    union {
        sf_private_tag* sndFile;    // libsndfile sources
        mpg123_handle_struct* mpeg; // QLX_FMT_MPEG sources
        KCodecVorbis* vorbis;       // QLX_FMT_OGG sources
    } handle;                       // reader, by codec
    KAudioStream* stream;           // what a libsndfile source reads through, or null
    KStreamFormat* format;          // owned format of the source
    int64_t frames;                 // length of the source in frames
    int codec;                      // major format code of the contents; selects the reader
};

// Opens the source for reading. Its format is copied into format and its
// length into frames when they are given. Null (with a line on stderr) when
// the format is unknown (audioFormatOfFile), the path is not a readable
// regular file or the reader refuses it.
KAudioFile* openKAudioFile(const char* path, KStreamFormat* format, int64_t* frames);
// Closes the source and clears the pointer; null is ignored.
void closeKAudioFile(KAudioFile** source);
// Reads up to size bytes of 16-bit samples, whole frames only. The count
// returned is in bytes for Ogg Vorbis and MPEG sources and in samples for
// the others; 0 at the end; -1 on bad arguments.
long readKAudioFileShort(KAudioFile* source, short* buffer, long size);
// Reads up to frames frames of samples in [-1.0, 1.0). Frames read, 0 at the
// end, -1 on bad arguments.
long readKAudioFileFloat(KAudioFile* source, float* buffer, long frames);
// Moves to the frame, counted from the start of the source. 1 on success;
// for Ogg Vorbis and MPEG sources the decoder's (negative) error code;
// -1 for libsndfile sources, which are read from start to end only.
int seekKAudioFile(KAudioFile* source, int64_t frame);

// The major format code of the reader for the file: from its first bytes
// when they name a format (RIFF/RIFX/RF64 WAVE, FORM AIFF/AIFC, .snd, fLaC,
// caff, OggS, an ID3 tag), else from its extension (formatFromPath; also for
// a file that cannot be read), else MPEG when it starts with a frame
// header. 0 when none of these names a format we read. Prints nothing.
int audioFormatOfFile(const char* path);

// True when the path names an existing regular file (directories are not
// sources, though opening one succeeds here). Prints nothing.
bool isRegularFilePath(const char* path);

// Releases libmpg123 when a source initialised it; a later MPEG source
// initialises it again. Call it once no source is open any more.
void shutdownKAudioFile();

// Ogg Vorbis contexts, for the readers of plain files and of interactive
// files. A new context on the file opened for reading, with the values
// given; null (with a line on stderr) when the file cannot be opened.
KCodecVorbis* KCodecVorbis_initialize(const char* path, int link, int channels, int bytesPerSample,
                                      double rate);
// Opens the decoder of the context over source, read through the callbacks,
// and places it at the start of the context's link (0 when unset). The
// decoder owns source from then on (its close callback releases it); on
// failure source stays the caller's and the line names the reason.
bool qlxVorbis_startLink(KCodecVorbis* codec, void* source, const ov_callbacks& callbacks);
// A context on the first link of a plain Ogg Vorbis file, positioned at its
// start; null (with a line on stderr) on failure.
KCodecVorbis* qlxVorbis_open(const char* path);
// Decodes up to size bytes of 16-bit samples (host byte order) of the
// context's link, whole frames only. Bytes decoded, -1 on bad arguments;
// when the link or the data ends the rest of the buffer is zero-filled. A
// lost page is reported and skipped; any other decoder error is reported
// and ends the read early.
long qlxVorbis_read(KCodecVorbis* codec, char* buffer, long size);
// The same as float frames (interleaved, at full precision): up to
// `frames` frames of the link; frames decoded, -1 on bad arguments.
long qlxVorbis_readFloat(KCodecVorbis* codec, float* frames, long count);
// Moves to the frame of the link. 1, or libvorbisfile's error code.
int qlxVorbis_seek(KCodecVorbis* codec, int64_t frame);
// Clears the decoder, closes the file and frees the context; null is ignored.
void qlxVorbis_close(KCodecVorbis* codec);

// Writes a one-channel copy of a two-channel source: each frame becomes the
// mean of its two samples. The destination's format comes from its
// extension: WAV, AIFF, AU, FLAC and CAF keep the source's sample type
// (16-bit for Ogg Vorbis and MPEG sources); an Ogg name gets Ogg Vorbis and
// an MPEG name MPEG layer III, so that every format read can be converted
// under its own name. Source and destination must be different files.
// QLX_OK when every frame was converted; otherwise no destination file is
// left behind and the result says why: QLX_ERR_PARAM (no name, or the
// source itself), QLX_ERR_NOT_FOUND (the source does not open or read
// whole as audio), QLX_ERR_NOT_STEREO, QLX_ERR_FORMAT (the extension names
// no format written), QLX_ERR_FILE_CREATE or QLX_ERR_FILE_WRITE (the
// destination cannot be made or written whole).
int convertToMono(const char* source, const char* destination);

// Writes interleaved float frames to a sound file opened for writing with
// the libsndfile format code sfFormat: integer PCM is rounded to the
// nearest step and clipped at full scale (never wrapped round); float
// formats get the samples as they are; other encodings go through
// libsndfile with its clipping on. The frames written, as sf_writef_float.
int64_t writeFramesClipped(struct sf_private_tag* sound, int sfFormat, const float* frames,
                           int64_t count, int channels);

// "MPEG 1 Layer n", "MPEG 2 Layer n" or "MPEG 2.5 Layer n" for libmpg123's
// versions 0, 1 and 2 and layers 1 to 3; "" for anything else. Static text.
const char* mpegVersionName(int version, int layer);

// Static text of a libvorbisfile code; "Unknown error." for unknown codes.
const char* vorbisErrorMessage(int code);
// Reports the code on stderr with its context and text; returns the code.
int vorbisErrorText(const char* context, int code);

// Path utilities. The separator is '/'. Each result is a new qlx_malloc
// string (null for a null argument or on memory failure) unless told.
#define QLX_PATH_SEPARATOR '/'
// The directory part, up to and including the last separator; "" without one.
char* pathDirectory(const char* path);
// The part after the last separator; the whole path without one.
char* pathFileName(const char* path);
// directory + separator + name; no separator is added when the directory
// already ends with one or is empty.
char* pathJoin(const char* directory, const char* name);
// The path below the directory prefix (compared byte for byte); null when
// the path is not inside it. The prefix must end at a separator of the path.
char* pathRelativeTo(const char* path, const char* directory);
// The path without the extension of its file name (the last "." after the
// last separator, unless the name starts with it).
char* pathWithoutExtension(const char* path);
// Removes one pair of surrounding double quotes in place; returns text.
char* unquoteInPlace(char* text);
