// Helpers of the decoder and stem tests: a track's bytes, what the core
// decodes from them, and what libsndfile and libvorbisfile decode from the
// same bytes.
#pragma once

#include "StemDecoder.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace decoderfixture
{

using Bytes = std::vector<uint8_t>;

inline Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every frame a decoder gives from where it is, in reads of `block` frames.
inline std::vector<float> decodeAll(qlisten::StemDecoder& decoder, int block = 4096)
{
    std::vector<float> all;
    std::vector<float> buffer(static_cast<size_t>(block) * decoder.channels());
    for (;;) {
        const int got = decoder.read(buffer.data(), block);
        if (got <= 0)
            break;
        all.insert(all.end(), buffer.begin(), buffer.begin() + got * decoder.channels());
    }
    return all;
}

struct Decoded {
    int channels = 0;
    double rate = 0.0;
    int64_t frames = -1;
    std::vector<float> samples;
};

// libsndfile's float reading of a sound file.
inline Decoded readWithSndFile(const std::string& path)
{
    Decoded out;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return out;
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.frames = info.frames;
    out.samples.resize(static_cast<size_t>(info.frames) * info.channels);
    out.samples.resize(static_cast<size_t>(sf_readf_float(file, out.samples.data(), info.frames)) *
                       info.channels);
    sf_close(file);
    return out;
}

// libvorbisfile's float decoding of a plain Ogg Vorbis file.
inline Decoded readWithVorbisFile(const std::string& path)
{
    Decoded out;
    OggVorbis_File vorbis;
    if (ov_fopen(path.c_str(), &vorbis) != 0)
        return out;
    const vorbis_info* info = ov_info(&vorbis, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    out.frames = ov_pcm_total(&vorbis, -1);
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        const long got = ov_read_float(&vorbis, &planes, 4096, &section);
        if (got <= 0)
            break;
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < out.channels; ++c)
                out.samples.push_back(planes[c][i]);
    }
    ov_clear(&vorbis);
    return out;
}

// The decoder announces the track as the reference library does.
inline void expectSameTrack(const qlisten::StemDecoder& decoder, const Decoded& reference)
{
    EXPECT_EQ(decoder.channels(), reference.channels);
    EXPECT_EQ(decoder.rate(), reference.rate);
    EXPECT_EQ(decoder.frames(), reference.frames);
}

// The largest difference between two signals of the same length, in dB
// of full scale (-inf when they are equal).
inline double peakDifferenceDb(const std::vector<float>& a, const std::vector<float>& b)
{
    double peak = 0.0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        peak = std::max(peak, std::fabs(static_cast<double>(a[i]) - b[i]));
    return 20.0 * std::log10(peak);
}

} // namespace decoderfixture
