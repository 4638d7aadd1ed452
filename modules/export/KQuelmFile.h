// Interactive files: one file carrying the tagged description of a document
// and the audio of every track, every byte scrambled by its position
// (KScramble.h), so that a player can rebuild the piece and mix it live.
//
// Two layouts. With Ogg Vorbis tracks: the description stream (one Ogg
// logical stream, serial n = the number of tracks, holding the description
// as one packet), then one complete Ogg Vorbis stream per track, serials 0
// to n-1, one after the other. With uncompressed tracks (WAV, AIFF, AU,
// CAF; raw PCM is written as AU): the description stream, one complete
// sound file per track, then the index: the n start offsets and n, each a
// 64-bit little-endian integer, at the very end.
//
// Mix files are the same container holding a description only, whose root
// is "YVRA_MIX".
#pragma once

#include <cstdint>
#include <cstdio>

#include <ogg/ogg.h>

struct KCodecVorbis;
struct KFile;
struct KProgress;
struct KStreamFormat;
struct KTrackChunk;

// Encoder settings of the Vorbis layout.
struct KEncodeSettings {
    int bits;      // bits per sample; 16
    int block;     // frames handed to the encoder at a time; 1024
    int channels;  // output channels; 1 (< 1: each track keeps its own)
    int rate;      // output rate; 44100
    float quality; // Vorbis quality, -0.1 ... 1.0; 1.0
};

// Results of the container writers besides success (>= 1), each function
// saying which it gives.
constexpr int QLX_EXPORT_CANNOT_CREATE = -1;    // the file cannot be created or put in place
constexpr int QLX_EXPORT_BAD_ARGUMENTS = -1;    // no document, path or mix name
constexpr int QLX_EXPORT_CANNOT_OPEN = -1;      // an input file cannot be opened
constexpr int QLX_EXPORT_STREAM_FAILED = -2;    // track numbering, description stream or read-back
constexpr int QLX_EXPORT_NOTHING_TO_WRITE = -2; // no mix to write, or the existing file unreadable
constexpr int QLX_EXPORT_CANNOT_READ = -2;      // an input file cannot be read
constexpr int QLX_EXPORT_ENCODER_FAILED = -2;   // the Vorbis encoder refuses its settings
constexpr int QLX_EXPORT_WRITE_FAILED = -3;     // writing (or the text to write) failed
constexpr int QLX_EXPORT_FORMAT_UNSUPPORTED = -99; // the export format has no writer
constexpr int QLX_EXPORT_NO_DESCRIPTION = -444;    // the description could not be generated

// Exports the document to path in the export format (libsndfile layout
// code with QLX_FMT_OGG for Vorbis, channels and rate). Runs the validity
// walk first. Returns VeskToOgg5's result (>= 1); -3 when writing failed;
// -1 on bad arguments. The progress record (may be null) follows the job.
int exportToQuelm(const char* path, KFile* file, const KStreamFormat* format, KProgress* progress);

// Writes a container: the description (text, or the document's generated
// one when text is null) and, with a document, its tracks. The file is
// written beside path and takes its place only once complete and, with a
// document, once its description reads back (KDescReadBack.h), so a failed
// export leaves an earlier file intact. Returns >= 1; -1 file not
// creatable; -2 track numbering mismatch, description stream failed or a
// description that does not read back (the progress text says why); -444
// description generation failed; -99 export format not supported; <= 0 a
// track failed.
int VeskToOgg5(KFile* file, const char* path, const KStreamFormat* format, const char* text,
               KProgress* progress);

// Threads that write tracks during an export: 0 (the default) one per
// processor, 1 one track after another on the calling thread. Whatever the
// count, the file written is the same byte for byte. Tracks written on
// other threads go through temporary files first.
void setExportWorkers(int count);
int getExportWorkers();

// Track writers of the two layouts, on the open output file. 1 or 0. A
// job is cancelled by setting its progress state to QLX_PROGRESS_ABORTED
// from another thread: every track writer stops at its next block.
int MultiBitStreamVorbisEncodage2b(KTrackChunk** tracks, int count, FILE* out,
                                   const KEncodeSettings* settings, KProgress* progress);
int writeTracksUncompressed(KTrackChunk** tracks, int count, FILE* out,
                            const KStreamFormat* format, KProgress* progress);

// Every track's stream number back to -1. Returns 1.
int resetTrackStreams(KFile* file);

// Writes the named mix as a mix file; mode 2 appends its QLMIX to an
// existing mix file. The file replaces path only once its description
// reads back. Returns >= 1; -1 bad arguments; -2 nothing to write or the
// existing file unreadable; -3 text or writing failed, or a text that does
// not read back.
int exportQuelmMixToFile(KFile* file, const char* path, const char* mixName, int mode);

// Writes a text file as the description packet of the stream into the
// open output file (scrambled). 1; -1 cannot open; -2 cannot read.
int InsertDescFile(ogg_stream_state* stream, const char* path, FILE* out);

// Compresses a sound file into a plain (unscrambled) Ogg Vorbis file.
// Returns 1, or a negative code (with the progress record failed).
int compressToVorbis(const char* source, const char* destination, float quality,
                     KProgress* progress);

// The description text of a container (qlx_malloc, the caller's), or null.
char* extractXmlDescFromOgg(const char* path);
// A new document read from an interactive file; null on failure.
KFile* readDescFromQuelmFile(const char* path);
// Nothing could be extracted: the file does not open or holds no
// description.
constexpr int QLX_QUELM_NO_DESC = -2;
// Reads the mixes of a mix file into the document (readMixText's codes, and
// QLX_QUELM_NO_DESC).
int readMixFile(KFile* file, const char* path);
// A copy (qlx_malloc) of the file key of a mix file, or null.
char* getMixFileKey(const char* path);

// Reading tracks back. Vorbis layout: a decoding context on track `link`
// of the container (positioned at its start), or null; read, seek and
// close it with qlxVorbis_read, qlxVorbis_seek and qlxVorbis_close.
KCodecVorbis* qlxVorbis_load(const char* path, int link, int channels, int bytesPerSample,
                             double rate);

// Uncompressed layout: a reading context on embedded track k, or null.
struct KEmbeddedTrack;
KEmbeddedTrack* openEmbeddedTrack(const char* path, int track);
void closeEmbeddedTrack(KEmbeddedTrack** track);
// Reads up to size bytes of 16-bit samples (whole frames); bytes read, -1
// on bad arguments.
long readEmbeddedTrackShort(KEmbeddedTrack* track, short* buffer, long size);
// Reads up to `frames` frames as floats, at the full precision of the
// track; frames read, -1 on bad arguments.
long readEmbeddedTrackFloat(KEmbeddedTrack* track, float* buffer, long frames);
// Moves to a frame from the track's start. 1, or -1.
int seekEmbeddedTrack(KEmbeddedTrack* track, int64_t frame);
// Channels, rate and frame count of an embedded track.
int embeddedTrackChannels(const KEmbeddedTrack* track);
double embeddedTrackRate(const KEmbeddedTrack* track);
int64_t embeddedTrackFrames(const KEmbeddedTrack* track);
