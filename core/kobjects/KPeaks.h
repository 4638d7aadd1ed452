// Peak overviews of audio sources, and their cache files.
//
// An overview holds, for each bucket of a source's frames, the lowest and
// the highest sample of the bucket over every channel (the channels are
// folded into one envelope). Level 0 has buckets of QLX_PEAKS_BASE frames;
// each next level has buckets QLX_PEAKS_FACTOR times wider, down to a level
// of at most QLX_PEAKS_COARSEST buckets, so a view of any width reads a
// level close to its own resolution. Values are 16-bit steps of full scale,
// rounded outwards: the envelope never shows less than the samples hold.
//
// A cache file keeps the overview of one source, named after a hash of the
// source's path, and holds the path, size and modification time it was
// made from: a source that changed, or a file that is short, damaged or of
// another version, is read as missing and the overview is made again.
// Cache files are written beside their place and renamed over it.
#pragma once

#include <atomic>
#include <cstdint>

enum {
    QLX_PEAKS_BASE = 256,    // frames of a level-0 bucket
    QLX_PEAKS_FACTOR = 8,    // buckets of a level that make one of the next
    QLX_PEAKS_COARSEST = 64, // the last level has at most this many buckets
    QLX_PEAKS_LEVELS_MAX = 12,
    QLX_PEAKS_VERSION = 1,

    // Results of the calls below (with QLX_ERR_PARAM and QLX_ERR_MEMORY).
    QLX_PEAKS_OK = 0,
    QLX_PEAKS_UNREADABLE = -401, // the source does not open as audio
    QLX_PEAKS_CANCELLED = -402,  // the cancel flag was raised
    QLX_PEAKS_MISSING = -403,    // no cache file, or one made from another source state
    QLX_PEAKS_DAMAGED = -404,    // a cache file that is short, altered or of another version
    QLX_PEAKS_WRITE = -405,      // the cache file could not be written
};

// One level of an overview.
struct KPeakLevel {
    int64_t framesPerBucket; // QLX_PEAKS_BASE x QLX_PEAKS_FACTOR^level
    int64_t buckets;         // ceil(frames / framesPerBucket); the last may be partial
    int16_t* minMax;         // owned; 2 x buckets values: lowest, highest of each bucket
};

// The state of a source an overview was made from.
struct KPeaksSource {
    int64_t size;         // bytes
    int64_t mtimeSeconds; // modification time
    int64_t mtimeNanos;
};

// A source's overview.
struct KPeaks {
    int64_t frames; // frames of the source
    double rate;    // frames per second of the source
    int channels;   // channels of the source (folded together in the values)
    int levels;     // levels in use, 1 to QLX_PEAKS_LEVELS_MAX
    KPeakLevel level[QLX_PEAKS_LEVELS_MAX];
    KPeaksSource source; // the source's state when it was read
};

// The state of the file at path; false when it cannot be read (stat).
bool peaksSourceOf(const char* path, KPeaksSource* source);

// Decodes the source at path and makes its overview into *peaks (a new
// record, freed with freePeaks). cancel, when given, is read between blocks.
// QLX_PEAKS_OK, QLX_PEAKS_UNREADABLE, QLX_PEAKS_CANCELLED, QLX_ERR_PARAM or
// QLX_ERR_MEMORY; *peaks is null unless QLX_PEAKS_OK.
int computePeaks(const char* path, KPeaks** peaks, const std::atomic<bool>* cancel);

// Lowest and highest value, in [-1, 1], of the frames [from, to) of the
// source: read from the finest level whose buckets are no wider than a
// quarter of the span (the buckets that touch it), so the result may
// reach a little outside the span. Both 0 for an empty or outside span.
void peaksSpan(const KPeaks* peaks, int64_t from, int64_t to, float* low, float* high);

// Frees the record and clears the pointer; null is ignored.
void freePeaks(KPeaks** peaks);

// The cache file of a source path in the folder: folder + "/" + 16 hex
// digits of a hash of the path + ".peaks". A new qlx_malloc string.
char* peaksCachePath(const char* folder, const char* path);

// Writes the overview of the source at path to cacheFile (beside it first,
// then renamed). QLX_PEAKS_OK or QLX_PEAKS_WRITE; the folder must exist.
int writePeaksFile(const char* cacheFile, const char* path, const KPeaks* peaks);

// Reads cacheFile into *peaks when it holds the overview of the source at
// path in the state given. QLX_PEAKS_OK, QLX_PEAKS_MISSING (no file, or one
// made from another path or state of the source) or QLX_PEAKS_DAMAGED; *peaks
// is null unless QLX_PEAKS_OK.
int readPeaksFile(const char* cacheFile, const char* path, const KPeaksSource* source,
                  KPeaks** peaks);

// The overview of the source at path: from its cache file in folder when
// that holds the source as it is now, else decoded and written there (the
// folder is made when missing; a cache that cannot be written is no
// failure). *fromCache tells which, when given. Results as computePeaks.
int loadPeaks(const char* folder, const char* path, KPeaks** peaks, const std::atomic<bool>* cancel,
              bool* fromCache);
