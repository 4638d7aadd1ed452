// Tracks and their audio files: creating a track from a file, how a track
// learns its format and length from the file, the audio path check used
// when files are relocated, and the track format queries.
//
// A track's format values fall back on the document's output format where
// the track's own are unset (code 0, bits or channels below 0, rate not
// above 0), so a track without a known format plays at the output format.
// A track's audio path belongs to the track; the marker QLX_IGNORE_AUDIO
// stands for a track kept without its file.
#pragma once

#include <cstdint>

struct KFile;
struct KStreamFormat;
struct KTrackChunk;

// Adds a track for the audio file. A null path gives -302 (QLX_ERR_FORMAT),
// and so does a path that fails checkAudioPath against the wanted format
// (the marker QLX_IGNORE_AUDIO is not checked). A size >= 0 is the track's
// size when the path is the marker; otherwise the file sets the track's
// format and size, and the song length follows the file. Returns 1;
// createTrack's code; or the failing step's code, in which case the track
// is removed again and the song length is what it was; -103 for a path
// holding "<" or ">", which descriptions cannot carry. The track keeps a
// copy of the path.
int createTrackFromFile(KFile* file, const char* name, int date, const double* position,
                        const char* path, int size, const KStreamFormat* wanted);

// Reads the format and frame count of a libsndfile file into the chunk
// (whose format record is made when missing) and sets the track's size
// (setTrackSize). 1, or 0 (with a line on stderr) when the file cannot be
// opened or its format is refused.
int getAudioSndFileInfo(KFile* file, KTrackChunk* chunk, const char* path);
// Gives the track the audio file: its format, its size and a copy of the
// path. The marker QLX_IGNORE_AUDIO only becomes the path. Returns 1;
// -101 on bad arguments; -103 for a path holding "<" or ">"; -1 when the
// element is not a track or the file cannot be read (the track is left as
// it was); -102 on memory failure.
int attachAudioFile(KFile* file, const char* name, const char* path);
// Sets the track's size in frames and lengthens the song when the track
// now lasts longer (durations at the track's rate). Returns 1, -101 on bad
// arguments, -201 when the element is not a track.
int setTrackSize(KFile* file, unsigned int frames, const char* name);
// 1 when the path can serve as a track's audio file, else 0. Without a
// wanted format only the kind of file is looked at (audioFormatOfFile: its
// first bytes, else its extension), the file is not decoded. With one, the
// file must
// open and match the wanted rate (integer part), channel count and format
// code wherever these are set (rate > 0, channels > 0, code >= 1).
int checkAudioPath(const char* path, const KStreamFormat* wanted);
// The track takes over the qlx_malloc string as its audio path (the old
// one is freed). Returns 1; -1 on bad arguments; -2 when the element is not
// a track; -103 for a path holding "<" or ">". On failure the string stays
// the caller's.
int setTrackAudioPath(KFile* file, const char* name, char* path);
// Replaces the track's format record by a copy of format. 1, or 0 on bad
// arguments, a missing track or a failed copy.
int setTrackFormat(KFile* file, const char* name, const KStreamFormat* format);

// The track's format values with the fallback above: 0, -1, -1.0, -1 when
// neither the track nor the document has one.
int getTrackFormatCode(KFile* file, const KTrackChunk* chunk);
int getTrackBits(KFile* file, const KTrackChunk* chunk);
double getTrackRate(KFile* file, const KTrackChunk* chunk);
int getTrackChannels(KFile* file, const KTrackChunk* chunk);
// kbit/s: 0 for Ogg Vorbis; for MPEG the bit rate of the track's MPEG
// parameters, else the document's, else 0; otherwise the integer part of
// rate x bits x channels / 1024 (0 when one of them is unknown).
int getTrackBitrate(KFile* file, const char* name);
// size / rate in seconds; 0.0 for a missing track or an unknown rate.
double getTrackDuration(KFile* file, const char* name);
// The distinct rates of the tracks, ascending, in a qlx_malloc array owned
// by the caller; null with a count of 0 when there is no track.
double* getTrackRates(KFile* file, int* count);

// Track fields by name; null or 0 when the element is not a track.
const char* getTrackAudioPath(KFile* file, const char* name);
KStreamFormat* getTrackFormat(KFile* file, const char* name);
unsigned int getTrackSize(KFile* file, const char* name);
// date + size: the end of the track on the timeline.
int64_t getTrackEnd(KFile* file, const char* name);

// The audio paths of all tracks in registry order, null for a track
// without one; count = the number of tracks. The array (qlx_malloc) is the
// caller's, the strings the tracks'. Null with a count of 0 when there is no
// track.
char** getAudioPaths(KFile* file, int* count);
// 1 when at least one track has an audio path (the marker included), else 0.
int hasTrackAudioPaths(KFile* file);
