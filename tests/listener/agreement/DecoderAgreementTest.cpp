// The listener core decodes the tracks of the interactive files the
// program exports as the program reads them back: uncompressed tracks to
// the bit (through libsndfile's virtual input on the program's side), and
// Vorbis tracks within a few units in the last place of libvorbisfile's
// floats. A stem lasts, at any output rate, the frames the program's track
// stream gives the same track, and sounds as it does to -90 dB.
#include "Container.h"
#include "PcmDecoder.h"
#include "Resampler.h"
#include "Stem.h"
#include "StemDecoder.h"
#include "../core/DecoderFixtures.h"

#include "AudioFixtures.h"
#include "KAudioFile.h"
#include "KElt.h"
#include "KFile.h"
#include "KObjProgress.h"
#include "KQuelmFile.h"
#include "KResampler.h"
#include "KStreamFormat.h"
#include "KTrackStream.h"
#include "ToolDocument.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace decoderfixture;

// Tracks of several rates and channel counts, each a tone over noise.
struct TrackSource {
    const char* name;
    int rate;
    int channels;
    long frames;
};
const TrackSource SOURCES[] = {
    {"mono44", 44100, 1, 20000},
    {"stereo48", 48000, 2, 30001},
    {"stereo22", 22050, 2, 11025},
};

struct ExportCase {
    const char* name;
    int format;   // export format code
    int rate;     // export rate
    int channels; // export channels, 0: each track keeps its own
};
const ExportCase EXPORTS[] = {
    {"VorbisQ4", QLX_FMT_OGG | 0x104, 44100, 0},
    {"VorbisQ1At48k", QLX_FMT_OGG | 0x101, 48000, 0},
    {"VorbisMono", QLX_FMT_OGG | 0x106, 44100, 1},
    {"Wav16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 0},
    {"WavFloatAt48k", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 0},
    {"Wav8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, 2},
    {"Aiff24", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 96000, 0},
    {"AiffFloatMono", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 44100, 1},
    {"Au32", SF_FORMAT_AU | SF_FORMAT_PCM_32, 44100, 0},
    {"RawFloat", QLX_FMT_RAW | static_cast<int>(SF_FORMAT_FLOAT), 48000, 0},
    {"Caf16Stereo", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 32000, 2},
};

struct Exported {
    TempFolder folder;
    std::string path;
    qlisten::Container container;
    KFile* engine = nullptr;
    ~Exported() { freeKFile(engine); }
};

// The piece of the three tracks, exported in the case's format.
void exportPiece(const ExportCase& c, Exported& out)
{
    ToolDocument doc;
    QStringList names;
    for (const TrackSource& s : SOURCES) {
        Tone tone;
        tone.rate = s.rate;
        tone.channels = s.channels;
        tone.frames = s.frames;
        tone.amplitude = 0.3;
        tone.noise = 0.3;
        const std::string wav = writeSndFileTone(out.folder.path(), std::string(s.name) + ".wav",
                                                 SF_FORMAT_WAV | SF_FORMAT_FLOAT, tone);
        ASSERT_EQ(doc.addTrack(QString::fromStdString(wav), s.name), s.name);
        names << s.name;
    }
    ASSERT_TRUE(doc.createGroupWithRemovingElements("All", names, 0, 3));
    KStreamFormat* format = newStreamFormat();
    format->format = c.format;
    format->rate = c.rate;
    format->channels = c.channels;
    KObjProgress progress;
    out.path = out.folder.file("piece.quelm");
    const bool exported = doc.exportToQuelmFile(QString::fromStdString(out.path), format, &progress,
                                                KObjFile::AllTracksMix);
    freeStreamFormat(&format);
    ASSERT_TRUE(exported) << progress.getMsg().toStdString();
    std::string error;
    ASSERT_TRUE(qlisten::readContainer(fileBytes(out.path), out.container, error)) << error;
    out.engine = readDescFromQuelmFile(out.path.c_str());
    ASSERT_TRUE(out.engine);
}

std::vector<KTrackChunk*> tracksOf(KFile* file)
{
    std::vector<KTrackChunk*> tracks;
    for (int i = 0; i < file->eltCount; ++i)
        if (KTrackChunk* t = trackChunkOf(file->eltArray[i]))
            tracks.push_back(t);
    return tracks;
}

// What the program reads of a track: its frames as floats, its channels
// and rate.
struct EngineTrack {
    int channels = 0;
    double rate = 0.0;
    int64_t frames = 0;
    std::vector<float> samples;
};

EngineTrack readWithEngine(const std::string& path, int stream, bool vorbis)
{
    EngineTrack out;
    std::vector<float> block;
    if (!vorbis) {
        KEmbeddedTrack* track = openEmbeddedTrack(path.c_str(), stream);
        if (!track)
            return out;
        out.channels = embeddedTrackChannels(track);
        out.rate = embeddedTrackRate(track);
        out.frames = embeddedTrackFrames(track);
        block.resize(4096 * static_cast<size_t>(out.channels));
        for (long got; (got = readEmbeddedTrackFloat(track, block.data(), 4096)) > 0;)
            out.samples.insert(out.samples.end(), block.begin(),
                               block.begin() + got * out.channels);
        closeEmbeddedTrack(&track);
        return out;
    }
    KCodecVorbis* codec = qlxVorbis_load(path.c_str(), stream, -1, -1, -1.0);
    if (!codec)
        return out;
    out.channels = codec->channels;
    out.rate = codec->rate;
    out.frames = ov_pcm_total(codec->vorbis, -1);
    block.resize(4096 * static_cast<size_t>(out.channels));
    for (long got; (got = qlxVorbis_readFloat(codec, block.data(), 4096)) > 0;)
        out.samples.insert(out.samples.end(), block.begin(), block.begin() + got * out.channels);
    qlxVorbis_close(codec);
    return out;
}

class DecoderAgreement : public ::testing::TestWithParam<ExportCase>
{
};

} // namespace

TEST_P(DecoderAgreement, TracksDecodeAsTheProgramReadsThem)
{
    const ExportCase& c = GetParam();
    Exported exported;
    exportPiece(c, exported);
    if (HasFatalFailure())
        return;
    const bool vorbis = exported.container.layout == qlisten::Layout::Vorbis;
    double worst = -1000.0;
    EXPECT_EQ(vorbis, (c.format & QLX_FMT_MAJOR_MASK) == QLX_FMT_OGG);
    for (KTrackChunk* track : tracksOf(exported.engine)) {
        SCOPED_TRACE("stream " + std::to_string(track->stream));
        std::string error;
        auto decoder = qlisten::openStemDecoder(exported.container, track->stream, error);
        ASSERT_TRUE(decoder) << error;
        const EngineTrack engine = readWithEngine(exported.path, track->stream, vorbis);
        ASSERT_GT(engine.channels, 0);
        EXPECT_EQ(decoder->channels(), engine.channels);
        EXPECT_EQ(decoder->rate(), engine.rate);
        EXPECT_EQ(decoder->frames(), engine.frames);
        const std::vector<float> core = decodeAll(*decoder);
        ASSERT_EQ(core.size(), engine.samples.size());
        if (vorbis) {
            // A few units in the last place of a float between the two
            // decoders.
            const double peak = peakDifferenceDb(core, engine.samples);
            EXPECT_LT(peak, -120.0);
            worst = std::max(worst, peak);
        } else {
            EXPECT_EQ(std::memcmp(core.data(), engine.samples.data(), core.size() * sizeof(float)),
                      0);
        }
    }
    if (vorbis)
        RecordProperty("WorstPeakDifferenceDb", std::to_string(worst));
    std::string error;
    const int past = static_cast<int>(exported.container.streams.size());
    EXPECT_FALSE(qlisten::openStemDecoder(exported.container, past, error));
    EXPECT_NE(error.find("no audio for stream"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Exports, DecoderAgreement, ::testing::ValuesIn(EXPORTS),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{

// A track of tones, faded in and out so that nothing is left at the edges
// for the two converters' filters to ring on differently.
std::string writeTones(const std::string& folder, int rate, int channels, long frames,
                       const std::vector<double>& tones)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    const long fade = rate / 20;
    for (long i = 0; i < frames; ++i) {
        const double edge = std::min(
            {1.0, static_cast<double>(i) / fade, static_cast<double>(frames - 1 - i) / fade});
        const double envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        for (int c = 0; c < channels; ++c) {
            double value = 0.0;
            for (double f : tones)
                value += 0.2 * std::sin(2.0 * std::numbers::pi * f * i / rate + c);
            samples[static_cast<size_t>(i) * channels + c] = static_cast<float>(envelope * value);
        }
    }
    const std::string path = folder + "/tones-" + std::to_string(rate) + ".wav";
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return "";
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    return sf_close(file) == 0 && written == frames ? path : "";
}

} // namespace

// Played at another rate, a track lasts the frames the program's track
// stream gives it and sounds as the program's converter makes it sound.
// The program's converter (libsoxr's high quality) rolls off from about
// 0.6 of the lower rate's Nyquist frequency on (-0.0004 dB at 16 kHz,
// -0.008 dB at 20 kHz for 44.1 kHz), where the core's stays flat to
// 0.913: the tones stay below that, or lie far above the output's Nyquist
// frequency, where both are silent.
TEST(StemAgreement, AStemLastsAndSoundsAsTheProgramsTrackStream)
{
    struct Case {
        int rate;
        double outputRate;
        int channels;
        std::vector<double> tones;
    } const cases[] = {
        {44100, 48000, 2, {440, 2500, 7100, 12000}},
        {48000, 44100, 2, {440, 2500, 7100, 12000, 23500}},
        {22050, 44100, 1, {440, 2500, 6000}},
        {44100, 44100, 2, {440, 2500, 7100, 20000}},
        {32000, 48000, 1, {440, 2500, 8500}},
        {96000, 44100, 2, {440, 2500, 12000, 30000, 40000}},
    };
    TempFolder folder;
    double worst = -1000.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz played at " + std::to_string(c.outputRate));
        const long frames = c.rate + 17;
        const std::string path = writeTones(folder.path(), c.rate, c.channels, frames, c.tones);
        ASSERT_FALSE(path.empty());
        const int64_t start = 1000;
        KTrackStream engine(path, start, c.outputRate);
        ASSERT_TRUE(engine.isOpen());
        const Bytes bytes = fileBytes(path);
        std::string error;
        qlisten::Stem stem(qlisten::openPcmDecoder(bytes.data(), bytes.size(), error), start,
                           frames, c.outputRate, 1 << 15);
        EXPECT_EQ(stem.endFrame(), engine.endFrame());
        EXPECT_EQ(stem.endFrame() - start, qlisten::Resampler::needed(c.rate, c.outputRate)
                                               ? resampledLength(frames, c.rate, c.outputRate)
                                               : frames);
        ASSERT_EQ(stem.channels(), engine.channels());

        const int block = KTrackStream::maxBlock();
        std::vector<float> ours(static_cast<size_t>(block) * c.channels);
        std::vector<float> theirs(ours.size());
        double peak = -1000.0;
        for (int64_t frame = 0; frame < stem.endFrame() + block; frame += block) {
            ASSERT_TRUE(stem.fill(frame));
            ASSERT_EQ(stem.read(frame, ours.data(), block), 0);
            engine.read(frame, theirs.data(), block);
            peak = std::max(peak, peakDifferenceDb(ours, theirs));
        }
        EXPECT_LT(peak, -90.0);
        worst = std::max(worst, peak);
    }
    RecordProperty("WorstPeakDifferenceDb", std::to_string(worst));
}
