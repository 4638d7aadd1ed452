// The decoded audio of one track of an interactive file: float samples,
// interleaved, at the track's own rate and channel count, read from the
// container's bytes in place (the container outlives its decoders).
//
// Uncompressed tracks give exactly what libsndfile's float reading gives
// for the same bytes (integer PCM scaled by 1 / 2^(bits - 1)); Vorbis
// tracks are decoded by stb_vorbis (VorbisDecoder.h says how close that
// is to libvorbis).
//
// A decoder is used by one thread at a time. Nothing it is given can make
// it crash, loop or allocate without bound: damaged data ends in an error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qlisten
{

struct Container;

// Limits of what a track may be: anything outside is refused as damaged.
constexpr int MAX_TRACK_CHANNELS = 64;
constexpr double MIN_TRACK_RATE = 1000.0;
constexpr double MAX_TRACK_RATE = 768000.0;

class StemDecoder
{
public:
    virtual ~StemDecoder() = default;
    virtual int channels() const = 0;
    virtual double rate() const = 0;
    // Frames in the track; -1 when unknown.
    virtual int64_t frames() const = 0;
    // Moves to a frame from the track's start (0 ... frames()): the next
    // read gives the same samples a reading from the start gives there.
    // False when the frame is out of range or the data cannot be decoded.
    virtual bool seek(int64_t frame) = 0;
    // Reads up to `frames` frames into `interleaved` (frames x channels()
    // floats): the count read, 0 at the end, < 0 when the data cannot be
    // decoded.
    virtual int read(float* interleaved, int frames) = 0;
};

// The decoder of track `stream` of the container, whichever its layout
// and format; null with a sentence in `error` naming what is wrong.
std::unique_ptr<StemDecoder> openStemDecoder(const Container& container, int stream,
                                             std::string& error);

} // namespace qlisten
