/*
 * Writes short test audio files. toneSample computes a tone one sample at a time, and it is then
 * encoded through libsndfile, through libvorbisenc with libogg, or through LAME; raw bytes can
 * also be written as they are. The Vorbis and MP3 writers build the whole file in memory before
 * handing it to writeBytes, so a failed encode writes no file. Every writer returns the full path
 * or an empty string. TempFolder owns a fresh directory under the system temporary folder and
 * deletes it recursively when it goes out of scope.
 */
#include "AudioFixtures.h"

#include <glib.h>
#include <lame/lame.h>
#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

TempFolder::TempFolder()
{
    GError* error = nullptr;
    // g_dir_make_tmp replaces the XXXXXX with a unique suffix and creates the directory; on
    // failure m_path stays empty and the error must be freed here.
    gchar* made = g_dir_make_tmp("quelm-audio-XXXXXX", &error);
    if (made) {
        m_path = made;
        g_free(made);
    } else {
        g_error_free(error);
    }
}

TempFolder::~TempFolder()
{
    if (!m_path.empty()) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

std::string TempFolder::file(const std::string& name) const
{
    return m_path + "/" + name;
}

double toneSample(const Tone& tone, long frame, int channel)
{
    const double twoPi = 2.0 * std::numbers::pi;
    // Channel c is scaled by 1 / (c + 1): with amplitude 0.5, channel 0 peaks at 0.5 and channel 1
    // at 0.25; frame 0 is always 0 before noise.
    double sample =
        tone.amplitude / (channel + 1) * std::sin(twoPi * tone.frequency * frame / tone.rate);
    if (tone.noise != 0.0) {
        // A hash of the frame and channel, uniform in [-1, 1).
        uint64_t x =
            static_cast<uint64_t>(frame) * 0x9E3779B97F4A7C15u + static_cast<uint64_t>(channel);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
        x ^= x >> 31;
        // The top 53 bits, times 2^-52, give a value in [0, 2); subtracting 1 moves it to [-1, 1),
        // and that value is scaled by the noise peak.
        sample += tone.noise * (static_cast<double>(x >> 11) * 0x1.0p-52 - 1.0);
    }
    return sample;
}

namespace {

std::vector<double> interleaved(const Tone& tone)
{
    // Frames are stored channel after channel: frame 3, channel 1 of a stereo tone sits at index
    // 7.
    std::vector<double> samples(static_cast<size_t>(tone.frames * tone.channels));
    for (long i = 0; i < tone.frames; ++i)
        for (int c = 0; c < tone.channels; ++c)
            samples[static_cast<size_t>(i * tone.channels + c)] = toneSample(tone, i, c);
    return samples;
}

short toShort(double value)
{
    // Rounds to the nearest 16-bit step; a value of 1.0 maps to 32767.
    return static_cast<short>(std::lrint(value * 32767.0));
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state covers both a failed open and a failed write.
    return static_cast<bool>(out);
}

// Appends the pages the stream has ready (all of them when flushing).
void takePages(ogg_stream_state* stream, std::string& out, bool flush)
{
    ogg_page page;
    // pageout returns only full pages; flush also forces out a partly filled one, so the headers
    // or the final data are not held back.
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header),
                   static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

bool encodeVorbis(const Tone& tone, float quality, std::string& out)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Any fixed serial number works, since the file holds a single logical stream.
    ogg_stream_init(&stream, 7);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing here puts the three header packets on their own pages before any audio page.
    takePages(&stream, out, true);

    // Moves every finished block through analysis and bitrate management and emits the resulting
    // packets, writing each page as soon as it fills.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                takePages(&stream, out, false);
            }
        }
    };
    // The tone is fed in chunks of at most 1024 frames; for 4410 frames the chunks are 1024 four
    // times and then 314.
    const long step = 1024;
    for (long done = 0; done < tone.frames; done += step) {
        long count = std::min(step, tone.frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < tone.channels; ++c)
                buffer[c][i] = static_cast<float>(toneSample(tone, done + i, c));
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0); // end of stream: the last page gets the exact length
    drain();
    takePages(&stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool encodeMp3(const Tone& tone, int kbps, std::string& out)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        return false;
    lame_set_in_samplerate(lame, tone.rate);
    lame_set_out_samplerate(lame, tone.rate);
    lame_set_num_channels(lame, tone.channels);
    lame_set_mode(lame, tone.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> left(static_cast<size_t>(tone.frames));
    std::vector<short> right(static_cast<size_t>(tone.frames));
    for (long i = 0; i < tone.frames; ++i) {
        left[static_cast<size_t>(i)] = toShort(toneSample(tone, i, 0));
        // A mono tone feeds channel 0 to both inputs; with mono mode set, LAME encodes a single
        // channel.
        right[static_cast<size_t>(i)] = toShort(toneSample(tone, i, tone.channels > 1 ? 1 : 0));
    }
    // Output room is 1.25 bytes per frame plus 7200: for 4410 frames that is 5512 + 7200 = 12712
    // bytes, and the flush reuses the same buffer.
    std::vector<unsigned char> buffer(static_cast<size_t>(tone.frames * 5 / 4 + 7200));
    int written = lame_encode_buffer(lame, left.data(), right.data(), static_cast<int>(tone.frames),
                                     buffer.data(), static_cast<int>(buffer.size()));
    bool ok = written >= 0;
    if (ok)
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(written));
    // The flush writes out the frames LAME still holds; it is skipped when encoding already
    // failed.
    written = ok ? lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size())) : -1;
    ok = written >= 0;
    if (ok) {
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(written));
        // The first frame was left empty for the tag that holds the exact length.
        size_t tag = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
        // The tag frame replaces the first tag bytes of the output in place, so it must not be
        // longer than what was written.
        ok = tag > 0 && tag <= out.size();
        if (ok)
            out.replace(0, tag, reinterpret_cast<const char*>(buffer.data()), tag);
    }
    lame_close(lame);
    return ok;
}

} // namespace

std::string writeSndFileTone(const std::string& folder, const std::string& name, int sfFormat,
                             const Tone& tone)
{
    std::string path = folder + "/" + name;
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = sfFormat;
    // sf_open checks the format, rate and channels together and gives null for a combination the
    // chosen format cannot hold.
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return "";
    std::vector<double> samples = interleaved(tone);
    sf_count_t written = sf_writef_double(file, samples.data(), tone.frames);
    // The file is closed even when the frame count falls short, and success needs both a clean
    // close and every frame written.
    bool ok = sf_close(file) == 0 && written == tone.frames;
    return ok ? path : "";
}

std::string writeVorbisTone(const std::string& folder, const std::string& name, const Tone& tone,
                            float quality)
{
    std::string bytes;
    if (!encodeVorbis(tone, quality, bytes))
        return "";
    return writeBytes(folder, name, bytes);
}

std::string writeMp3Tone(const std::string& folder, const std::string& name, const Tone& tone,
                         int kbps)
{
    std::string bytes;
    if (!encodeMp3(tone, kbps, bytes))
        return "";
    return writeBytes(folder, name, bytes);
}

std::string writeBytes(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::string path = folder + "/" + name;
    return writeFile(path, bytes) ? path : "";
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened yields no characters, so the result is empty.
    content << in.rdbuf();
    return content.str();
}

std::string noiseBytes(size_t count, unsigned seed)
{
    std::string bytes(count, '\0');
    unsigned state = seed;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps, so the byte sequence depends only on the seed; each byte is
        // the top 8 bits of the new state.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}
