/*
 * Builds min/max peak overviews of audio files at several resolutions and keeps them in a cache
 * folder. loadPeaks stats the source and tries readPeaksFile on the file named by peaksCachePath.
 * Otherwise it decodes with computePeaks and stores the result through writePeaksFile. Level 0
 * holds one low/high pair per QLX_PEAKS_BASE frames, and each coarser level merges
 * QLX_PEAKS_FACTOR buckets of the level below. peaksSpan answers a frame range from the coarsest
 * level that still gives several buckets. Values are 16-bit steps of full scale, and a cache file
 * is used only when its checksum, path, source size and modification time all match.
 */
#include "KPeaks.h"

#include "KAudioFile.h"
#include "KErrors.h"
#include "KMemory.h"
#include "KStreamFormat.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr char MAGIC[8] = {'Q', 'L', 'X', 'P', 'E', 'A', 'K', 'S'};
// The number of frames asked of the reader per call; the decode buffer holds this many frames of
// every channel.
constexpr long DECODE_FRAMES = 4096;
// Full scale of ±1.0 maps to ±32767 steps, which is the range of the int16_t values stored.
constexpr double STEPS = 32767.0;
// A cache file larger than this is not an overview of ours.
constexpr int64_t LARGEST_FILE = int64_t(1) << 31;

// The fixed part of a cache file, as written (host byte order, which is
// little-endian on the platforms built for). The source path follows it,
// then (framesPerBucket, buckets) for each level, then the values of every
// level, then the FNV-1a hash of everything before it.
struct FileHeader {
    char magic[8];
    uint32_t version;
    uint32_t pathLength;
    int64_t size;
    int64_t mtimeSeconds;
    int64_t mtimeNanos;
    int64_t frames;
    double rate;
    int32_t channels;
    int32_t levels;
};

// Computes 64-bit FNV-1a. Passing an earlier result as hash continues the hash over more bytes.
uint64_t fnv1a(const void* data, size_t length, uint64_t hash = 14695981039346656037ull)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

int64_t bucketsFor(int64_t frames, int64_t framesPerBucket)
{
    // Ceiling division: for example, 10000 frames at 4096 frames per bucket need 3 buckets.
    // framesPerBucket must be above 0.
    return (frames + framesPerBucket - 1) / framesPerBucket;
}

// A value in steps, clamped to full scale; a sample that is not a number
// (a damaged float file) counts as silence.
int16_t toStep(double step)
{
    if (std::isnan(step))
        return 0;
    // After clamping, the cast truncates toward zero, and infinities clamp to full scale.
    return static_cast<int16_t>(std::clamp(step, -STEPS, STEPS));
}

int16_t lowStep(float value)
{
    // Flooring the low value and ceiling the high value widens each range by at most one step
    // rather than narrowing it. For example, 0.5 is 16383.5 steps, stored as 16383 for the low and
    // 16384 for the high.
    return toStep(std::floor(static_cast<double>(value) * STEPS));
}

int16_t highStep(float value)
{
    return toStep(std::ceil(static_cast<double>(value) * STEPS));
}

// Stores a level-0 bucket, doubling the room of the level when it is full.
bool storeBucket(KPeakLevel* level, int64_t* room, int64_t bucket, float low, float high)
{
    // room counts buckets and bucket grows by one at a time, so the block grows exactly when it is
    // full. Each bucket holds two values, hence 4 * room values after doubling: for example, a
    // room of 3 becomes 6, a block of 12 values. On failure the old block stays in the level and
    // is freed along with the peaks.
    if (bucket == *room) {
        void* grown = qlx_realloc(level->minMax, sizeof(int16_t) * 4 * static_cast<size_t>(*room));
        if (!grown)
            return false;
        level->minMax = static_cast<int16_t*>(grown);
        *room *= 2;
    }
    level->minMax[2 * bucket] = lowStep(low);
    level->minMax[2 * bucket + 1] = highStep(high);
    return true;
}

KPeaks* newPeaks()
{
    return static_cast<KPeaks*>(qlx_malloc(sizeof(KPeaks)));
}

// Makes the coarser levels from level 0. False on memory failure.
bool buildCoarserLevels(KPeaks* peaks)
{
    peaks->levels = 1;
    // Levels stop at QLX_PEAKS_LEVELS_MAX, or once the finer level has QLX_PEAKS_COARSEST buckets
    // or fewer.
    while (peaks->levels < QLX_PEAKS_LEVELS_MAX &&
           peaks->level[peaks->levels - 1].buckets > QLX_PEAKS_COARSEST) {
        const KPeakLevel& finer = peaks->level[peaks->levels - 1];
        KPeakLevel& level = peaks->level[peaks->levels];
        level.framesPerBucket = finer.framesPerBucket * QLX_PEAKS_FACTOR;
        // Counting the buckets from frames gives the same total that readPeaksFile expects for
        // this width.
        level.buckets = bucketsFor(peaks->frames, level.framesPerBucket);
        level.minMax = static_cast<int16_t*>(
            qlx_malloc(sizeof(int16_t) * 2 * static_cast<size_t>(level.buckets)));
        if (!level.minMax)
            return false;
        for (int64_t b = 0; b < level.buckets; ++b) {
            // Coarse bucket b merges finer buckets from b*F up to b*F+F, where F is
            // QLX_PEAKS_FACTOR, with the last group cut off at the finer bucket count.
            const int64_t first = b * QLX_PEAKS_FACTOR;
            const int64_t last = std::min<int64_t>(first + QLX_PEAKS_FACTOR, finer.buckets);
            int16_t low = finer.minMax[2 * first], high = finer.minMax[2 * first + 1];
            for (int64_t f = first + 1; f < last; ++f) {
                low = std::min(low, finer.minMax[2 * f]);
                high = std::max(high, finer.minMax[2 * f + 1]);
            }
            level.minMax[2 * b] = low;
            level.minMax[2 * b + 1] = high;
        }
        ++peaks->levels;
    }
    return true;
}

bool makeFolders(const char* folder)
{
    std::string path(folder);
    // Each prefix that ends before a '/' is created, then the whole path. Starting at 1 skips the
    // root of an absolute path: for example, "/a/b" makes "/a" and then "/a/b". Folders that
    // already exist are accepted, and an empty path makes nothing and succeeds.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool readWhole(const char* path, std::string& bytes)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return false;
    bool done = fseek(file, 0, SEEK_END) == 0;
    const long length = done ? ftell(file) : -1;
    // Files of LARGEST_FILE bytes or more, or whose length cannot be read, are refused, and a
    // short read also fails.
    done = done && length >= 0 && length < LARGEST_FILE && fseek(file, 0, SEEK_SET) == 0;
    if (done) {
        bytes.resize(static_cast<size_t>(length));
        done = fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    fclose(file);
    return done;
}

} // namespace

bool peaksSourceOf(const char* path, KPeaksSource* source)
{
    struct stat info;
    // Only regular files count. The nanosecond part of the modification time is kept so that
    // sources differing within the same second can still be told apart.
    if (!path || !source || stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    source->size = info.st_size;
    source->mtimeSeconds = info.st_mtim.tv_sec;
    source->mtimeNanos = info.st_mtim.tv_nsec;
    return true;
}

int computePeaks(const char* path, KPeaks** peaks, const std::atomic<bool>* cancel)
{
    if (!path || !peaks)
        return QLX_ERR_PARAM;
    *peaks = nullptr;
    // Every goto done before a later assignment reports a memory failure. The cleanup at done
    // frees whatever was not handed to the caller.
    int result = QLX_ERR_MEMORY;
    KAudioFile* audio = nullptr;
    float* block = nullptr;
    KPeaks* made = newPeaks();
    KStreamFormat* format = newStreamFormat();
    int64_t frames = 0, room = 0, bucket = 0, inBucket = 0;
    float low = 0.0f, high = 0.0f;
    if (!made || !format)
        goto done;
    if (!isRegularFilePath(path) || !(audio = openKAudioFile(path, format, &frames)) ||
        format->channels < 1 || format->rate <= 0) {
        result = QLX_PEAKS_UNREADABLE;
        goto done;
    }
    made->channels = format->channels;
    made->rate = format->rate;
    made->level[0].framesPerBucket = QLX_PEAKS_BASE;
    // The length a reader announces may be a little off (MPEG): the buckets
    // grow with what is decoded.
    room = std::max<int64_t>(bucketsFor(std::max<int64_t>(frames, 0), QLX_PEAKS_BASE), 1);
    made->level[0].minMax =
        static_cast<int16_t*>(qlx_malloc(sizeof(int16_t) * 2 * static_cast<size_t>(room)));
    block = static_cast<float*>(
        qlx_malloc(sizeof(float) * static_cast<size_t>(DECODE_FRAMES * made->channels)));
    if (!made->level[0].minMax || !block)
        goto done;
    for (;;) {
        // Cancellation is checked before each block, so it takes effect within one block of
        // DECODE_FRAMES frames.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            result = QLX_PEAKS_CANCELLED;
            goto done;
        }
        const long got = readKAudioFileFloat(audio, block, DECODE_FRAMES);
        if (got <= 0)
            break;
        const float* sample = block;
        for (long f = 0; f < got; ++f) {
            // Samples are interleaved. One bucket takes the low and high over all channels of its
            // frames, starting from the first sample of its first frame.
            if (inBucket == 0)
                low = high = *sample;
            for (int c = 0; c < made->channels; ++c, ++sample) {
                low = std::min(low, *sample);
                high = std::max(high, *sample);
            }
            if (++inBucket == QLX_PEAKS_BASE) {
                if (!storeBucket(&made->level[0], &room, bucket++, low, high))
                    goto done;
                inBucket = 0;
            }
        }
        // frames counts what was actually decoded, not what the reader announced.
        made->frames += got;
    }
    // A final partial bucket is stored too, so level 0 ends up with ceil(frames / QLX_PEAKS_BASE)
    // buckets.
    if (inBucket > 0 && !storeBucket(&made->level[0], &room, bucket++, low, high))
        goto done;
    made->level[0].buckets = bucket;
    if (!buildCoarserLevels(made))
        goto done;
    // The source is stat'ed after decoding; loadPeaks replaces this with the state it read before
    // decoding.
    peaksSourceOf(path, &made->source);
    *peaks = made;
    // Cleared so that the freePeaks at done leaves the returned peaks alone.
    made = nullptr;
    result = QLX_PEAKS_OK;
done:
    qlx_free(block);
    closeKAudioFile(&audio);
    freeStreamFormat(&format);
    freePeaks(&made);
    return result;
}

void peaksSpan(const KPeaks* peaks, int64_t from, int64_t to, float* low, float* high)
{
    *low = *high = 0.0f;
    if (!peaks || peaks->levels < 1)
        return;
    from = std::max<int64_t>(from, 0);
    to = std::min(to, peaks->frames);
    if (to <= from)
        return;
    int chosen = 0;
    // The level chosen is the coarsest one whose buckets still fit four times into the span. For
    // example, if level 1 uses 1024 frames per bucket, a span of 4096 frames or more can use it.
    while (chosen + 1 < peaks->levels && peaks->level[chosen + 1].framesPerBucket * 4 <= to - from)
        ++chosen;
    const KPeakLevel& level = peaks->level[chosen];
    const int64_t first = from / level.framesPerBucket;
    // Whole buckets are covered, so the answer may include a few frames beyond the range on either
    // side.
    const int64_t last = std::min(bucketsFor(to, level.framesPerBucket), level.buckets);
    if (first >= last)
        return;
    int16_t l = level.minMax[2 * first], h = level.minMax[2 * first + 1];
    for (int64_t b = first + 1; b < last; ++b) {
        l = std::min(l, level.minMax[2 * b]);
        h = std::max(h, level.minMax[2 * b + 1]);
    }
    *low = static_cast<float>(l / STEPS);
    *high = static_cast<float>(h / STEPS);
}

void freePeaks(KPeaks** peaks)
{
    if (!peaks || !*peaks)
        return;
    for (KPeakLevel& level : (*peaks)->level)
        qlx_free(level.minMax);
    qlx_free(*peaks);
    *peaks = nullptr;
}

char* peaksCachePath(const char* folder, const char* path)
{
    if (!folder || !path)
        return nullptr;
    char name[32];
    // The name is the 64-bit FNV-1a hash of the path in 16 hex digits, so one source always maps
    // to the same file. Two paths with the same hash share a file, and readPeaksFile tells them
    // apart by the stored path.
    snprintf(name, sizeof name, "%016llx.peaks",
             static_cast<unsigned long long>(fnv1a(path, strlen(path))));
    return pathJoin(folder, name);
}

int writePeaksFile(const char* cacheFile, const char* path, const KPeaks* peaks)
{
    if (!cacheFile || !path || !peaks || peaks->levels < 1)
        return QLX_ERR_PARAM;
    FileHeader header{};
    memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.version = QLX_PEAKS_VERSION;
    header.pathLength = static_cast<uint32_t>(strlen(path));
    header.size = peaks->source.size;
    header.mtimeSeconds = peaks->source.mtimeSeconds;
    header.mtimeNanos = peaks->source.mtimeNanos;
    header.frames = peaks->frames;
    header.rate = peaks->rate;
    header.channels = peaks->channels;
    header.levels = peaks->levels;

    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(path, header.pathLength);
    for (int i = 0; i < peaks->levels; ++i) {
        const int64_t sizes[2] = {peaks->level[i].framesPerBucket, peaks->level[i].buckets};
        bytes.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
    }
    for (int i = 0; i < peaks->levels; ++i)
        bytes.append(reinterpret_cast<const char*>(peaks->level[i].minMax),
                     sizeof(int16_t) * 2 * static_cast<size_t>(peaks->level[i].buckets));
    // The checksum covers every byte written before it.
    const uint64_t sum = fnv1a(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);

    std::string temporary = std::string(cacheFile) + ".XXXXXX";
    // Writing to a unique temporary file beside the cache file, then renaming it over the cache
    // file, means a reader sees either the old file or the complete new one.
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return QLX_PEAKS_WRITE;
    FILE* file = fdopen(descriptor, "wb");
    bool written = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file)
        written = (fclose(file) == 0) && written;
    else
        close(descriptor);
    if (!written || rename(temporary.c_str(), cacheFile) != 0) {
        unlink(temporary.c_str());
        return QLX_PEAKS_WRITE;
    }
    return QLX_PEAKS_OK;
}

int readPeaksFile(const char* cacheFile, const char* path, const KPeaksSource* source,
                  KPeaks** peaks)
{
    if (!cacheFile || !path || !source || !peaks)
        return QLX_ERR_PARAM;
    *peaks = nullptr;
    std::string bytes;
    // An absent file is reported as MISSING, so loadPeaks recomputes. A file that cannot be read,
    // or is too short to hold a header and a checksum, is DAMAGED.
    if (access(cacheFile, F_OK) != 0)
        return QLX_PEAKS_MISSING;
    if (!readWhole(cacheFile, bytes) || bytes.size() < sizeof(FileHeader) + sizeof(uint64_t))
        return QLX_PEAKS_DAMAGED;
    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t sum = 0;
    memcpy(&sum, bytes.data() + body, sizeof sum);
    FileHeader header;
    memcpy(&header, bytes.data(), sizeof header);
    // The checksum is checked before any header field is relied on.
    if (sum != fnv1a(bytes.data(), body) || memcmp(header.magic, MAGIC, sizeof MAGIC) != 0 ||
        header.version != QLX_PEAKS_VERSION)
        return QLX_PEAKS_DAMAGED;
    // A file written for another path, or for a source that has since changed, gives MISSING
    // rather than DAMAGED, since the cache is only out of date.
    if (header.pathLength != strlen(path) || sizeof header + header.pathLength > body ||
        memcmp(bytes.data() + sizeof header, path, header.pathLength) != 0 ||
        header.size != source->size || header.mtimeSeconds != source->mtimeSeconds ||
        header.mtimeNanos != source->mtimeNanos)
        return QLX_PEAKS_MISSING;
    if (header.levels < 1 || header.levels > QLX_PEAKS_LEVELS_MAX || header.frames < 0 ||
        header.channels < 1 || !(header.rate > 0))
        return QLX_PEAKS_DAMAGED;

    // Every size is checked against what the header announces before a value is read.
    size_t at = sizeof header + header.pathLength;
    if (at + sizeof(int64_t) * 2 * static_cast<size_t>(header.levels) > body)
        return QLX_PEAKS_DAMAGED;
    KPeaks* read = newPeaks();
    if (!read)
        return QLX_ERR_MEMORY;
    read->frames = header.frames;
    read->rate = header.rate;
    read->channels = header.channels;
    read->levels = header.levels;
    read->source = *source;
    int64_t width = QLX_PEAKS_BASE;
    size_t values = 0;
    // Each level must have exactly the width and bucket count that computePeaks and
    // buildCoarserLevels would give. The width starts at QLX_PEAKS_BASE and is multiplied by
    // QLX_PEAKS_FACTOR for each level.
    for (int i = 0; i < header.levels; ++i, width *= QLX_PEAKS_FACTOR) {
        int64_t sizes[2];
        memcpy(sizes, bytes.data() + at, sizeof sizes);
        at += sizeof sizes;
        read->level[i].framesPerBucket = sizes[0];
        read->level[i].buckets = sizes[1];
        if (sizes[0] != width || sizes[1] != bucketsFor(header.frames, width)) {
            freePeaks(&read);
            return QLX_PEAKS_DAMAGED;
        }
        values += 2 * static_cast<size_t>(sizes[1]);
    }
    // The values must fill the rest of the body exactly.
    if (at + values * sizeof(int16_t) != body) {
        freePeaks(&read);
        return QLX_PEAKS_DAMAGED;
    }
    for (int i = 0; i < read->levels; ++i) {
        const size_t length = sizeof(int16_t) * 2 * static_cast<size_t>(read->level[i].buckets);
        // A level of zero buckets, which happens with zero frames, still gets a one-byte block, so
        // null can only mean an allocation failure.
        read->level[i].minMax = static_cast<int16_t*>(qlx_malloc(length ? length : 1));
        if (!read->level[i].minMax) {
            freePeaks(&read);
            return QLX_ERR_MEMORY;
        }
        memcpy(read->level[i].minMax, bytes.data() + at, length);
        at += length;
    }
    *peaks = read;
    return QLX_PEAKS_OK;
}

int loadPeaks(const char* folder, const char* path, KPeaks** peaks, const std::atomic<bool>* cancel,
              bool* fromCache)
{
    if (!folder || !path || !peaks)
        return QLX_ERR_PARAM;
    *peaks = nullptr;
    if (fromCache)
        *fromCache = false;
    KPeaksSource before;
    if (!peaksSourceOf(path, &before))
        return QLX_PEAKS_UNREADABLE;
    char* cacheFile = peaksCachePath(folder, path);
    if (!cacheFile)
        return QLX_ERR_MEMORY;
    int result = readPeaksFile(cacheFile, path, &before, peaks);
    if (result == QLX_PEAKS_OK) {
        if (fromCache)
            *fromCache = true;
    } else if (result != QLX_ERR_MEMORY) {
        result = computePeaks(path, peaks, cancel);
        KPeaksSource after;
        // A source that changed while it was read is not cached as it was.
        if (result == QLX_PEAKS_OK && peaksSourceOf(path, &after) &&
            memcmp(&after, &before, sizeof after) == 0 && makeFolders(folder)) {
            (*peaks)->source = before;
            // A failed write is ignored: the computed peaks are still returned with QLX_PEAKS_OK.
            writePeaksFile(cacheFile, path, *peaks);
        }
    }
    qlx_free(cacheFile);
    return result;
}
