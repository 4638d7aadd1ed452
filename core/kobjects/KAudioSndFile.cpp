#include "KAudioFile.h"
#include "KErrors.h"
#include "KMemory.h"
#include "internal/KAudioDecoders.h"
#include "KStreamFormat.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <emmintrin.h>

namespace
{

// libsndfile reads a few kilobytes at a time; through a stdio stream with a
// larger buffer, a track costs the system a read every STREAM_BUFFER bytes.
constexpr size_t STREAM_BUFFER = size_t{64} << 10;
// Sources open at once that read through such a buffer; the others (a mix
// of thousands of short tracks) read as libsndfile does alone, so that the
// buffers never take more than a few megabytes.
constexpr int MAX_STREAMS = 128;
std::atomic<int> s_streams{0};

sf_count_t streamLength(void* data)
{
    struct stat info;
    return fstat(fileno(static_cast<FILE*>(data)), &info) == 0 ? info.st_size : -1;
}

sf_count_t streamSeek(sf_count_t offset, int whence, void* data)
{
    FILE* file = static_cast<FILE*>(data);
    return fseeko(file, static_cast<off_t>(offset), whence) == 0 ? ftello(file) : -1;
}

sf_count_t streamRead(void* buffer, sf_count_t count, void* data)
{
    return static_cast<sf_count_t>(
        fread(buffer, 1, static_cast<size_t>(count), static_cast<FILE*>(data)));
}

sf_count_t streamWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t streamTell(void* data)
{
    return ftello(static_cast<FILE*>(data));
}

SF_VIRTUAL_IO s_streamIo = {streamLength, streamSeek, streamRead, streamWrite, streamTell};

// The file opened through a buffered stream; null when libsndfile does not
// take it that way (it is then opened by name, as a format known only by
// its name needs).
SNDFILE* openBuffered(KAudioFile* source, const char* path, SF_INFO* info)
{
    if (s_streams.fetch_add(1) >= MAX_STREAMS) {
        s_streams.fetch_sub(1);
        return nullptr;
    }
    auto* stream = static_cast<KAudioStream*>(qlx_malloc(sizeof(KAudioStream)));
    if (!stream) {
        s_streams.fetch_sub(1);
        return nullptr;
    }
    stream->buffer = static_cast<char*>(qlx_malloc(STREAM_BUFFER));
    stream->file = stream->buffer ? fopen(path, "rb") : nullptr;
    SNDFILE* file = nullptr;
    if (stream->file && setvbuf(stream->file, stream->buffer, _IOFBF, STREAM_BUFFER) == 0)
        file = sf_open_virtual(&s_streamIo, SFM_READ, info, stream->file);
    if (!file) {
        KAudio::closeAudioStream(&stream);
        memset(info, 0, sizeof *info);
        return nullptr;
    }
    source->stream = stream;
    return file;
}

} // namespace

namespace KAudio
{

void closeAudioStream(KAudioStream** stream)
{
    if (!stream || !*stream)
        return;
    if ((*stream)->file)
        fclose((*stream)->file);
    qlx_free((*stream)->buffer);
    qlx_free(*stream);
    *stream = nullptr;
    s_streams.fetch_sub(1);
}

bool openSndFileSource(KAudioFile* source, const char* path)
{
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE* file = openBuffered(source, path, &info);
    if (!file)
        file = sf_open(path, SFM_READ, &info);
    if (!file) {
        kError("*** ERROR openKAudioFile : Can not open file \"%s\" (%s) ***\n", path,
               sf_strerror(nullptr));
        return false;
    }
    source->handle.sndFile = file;
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        kError("*** ERROR openKAudioFile : bad audio parameters in \"%s\" ***\n", path);
        return false;
    }
    KStreamFormat* format = source->format;
    format->format = info.format;
    format->bits = bitsOfFormat(info.format);
    format->rate = static_cast<double>(info.samplerate);
    format->channels = info.channels;
    source->frames = static_cast<int64_t>(info.frames);
    return true;
}

} // namespace KAudio

int64_t writeFramesClipped(SNDFILE* sound, int sfFormat, const float* frames, int64_t count,
                           int channels)
{
    if (!sound || !frames || count < 0 || channels < 1)
        return -1;
    int bits = 0;
    switch (sfFormat & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        bits = 8;
        break;
    case SF_FORMAT_PCM_16:
        bits = 16;
        break;
    case SF_FORMAT_PCM_24:
        bits = 24;
        break;
    case SF_FORMAT_PCM_32:
        bits = 32;
        break;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        return sf_writef_float(sound, frames, count);
    default:
        sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        return sf_writef_float(sound, frames, count);
    }
    // libsndfile takes 32-bit integers down to the file's width by dropping
    // low bits: they are rounded here first, so that a sample read back as
    // a float is the nearest step to the one written.
    const double scale = std::ldexp(1.0, bits - 1);
    const double top = scale - 1.0;
    const int shift = 32 - bits;
    // Clamping before rounding gives the same steps as the other way round,
    // and keeps the value within what the processor's conversion takes; it
    // rounds half to even, as nearbyint does in the default mode.
    // Every element is written below: no need to clear it first.
    const size_t samples = static_cast<size_t>(count) * channels;
    std::unique_ptr<int[]> scratch(new int[samples]);
    size_t i = 0;
    if (bits <= 24) {
        // Four at a time in single precision, which gives the same steps:
        // scaling by a power of two is exact in it, and both bounds are
        // whole numbers it holds exactly.
        const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 infinity = _mm_set1_ps(HUGE_VALF);
        const __m128 scale4 = _mm_set1_ps(static_cast<float>(scale));
        const __m128 low = _mm_set1_ps(static_cast<float>(-scale));
        const __m128 high = _mm_set1_ps(static_cast<float>(top));
        for (; i + 4 <= samples; i += 4) {
            const __m128 x = _mm_loadu_ps(frames + i);
            const __m128 finite = _mm_cmplt_ps(_mm_and_ps(x, absMask), infinity);
            __m128 v = _mm_and_ps(_mm_mul_ps(x, scale4), finite);
            v = _mm_min_ps(_mm_max_ps(v, low), high);
            const __m128i step = _mm_slli_epi32(_mm_cvtps_epi32(v), shift);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(scratch.get() + i), step);
        }
    }
    for (; i < samples; ++i) {
        double v = frames[i];
        v = std::isfinite(v) ? std::clamp(v * scale, -scale, top) : 0.0;
        const int step = _mm_cvtsd_si32(_mm_set_sd(v));
        scratch[i] = static_cast<int>(static_cast<int64_t>(step) * (int64_t{1} << shift));
    }
    return sf_writef_int(sound, scratch.get(), count);
}
