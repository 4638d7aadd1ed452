#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "OggPages.h"
#include "VorbisDecoder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace decoderfixture;

namespace
{

// stb_vorbis and libvorbis compute the same transforms in another order:
// their samples differ by a few units in the last place of a float
// (measured: -129 to -133 dB of full scale at the peak, -150 dB RMS).
constexpr double VORBIS_BOUND_DB = -120.0;

// Music-like audio: a tone over noise that fills the spectrum, so that
// every codebook of the encoder is used.
Tone richTone(int rate, int channels, double seconds)
{
    Tone tone;
    tone.rate = rate;
    tone.channels = channels;
    tone.frames = static_cast<long>(rate * seconds) + 123;
    // Kept well below full scale, coding noise included.
    tone.amplitude = 0.25;
    tone.noise = 0.25;
    return tone;
}

std::unique_ptr<qlisten::StemDecoder> openBytes(const Bytes& bytes, std::string& error)
{
    return qlisten::openVorbisDecoder(bytes.data(), bytes.size(), error);
}

// The pages of a stream, each with its offset and size.
std::vector<qlisten::OggPage> pagesOf(const Bytes& bytes)
{
    std::vector<qlisten::OggPage> pages;
    for (size_t offset = 0; offset < bytes.size();) {
        qlisten::OggPage page;
        if (qlisten::readOggPage(bytes.data(), bytes.size(), offset, page) !=
            qlisten::PageStatus::Ok)
            break;
        pages.push_back(page);
        offset += page.size;
    }
    return pages;
}

// Sets the page's checksum for what it now holds.
void resealPage(Bytes& bytes, const qlisten::OggPage& page)
{
    std::memset(bytes.data() + page.offset + 22, 0, 4);
    const uint32_t crc = qlisten::oggCrc(bytes.data() + page.offset, page.size);
    for (int i = 0; i < 4; ++i)
        bytes[page.offset + 22 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
}

} // namespace

TEST(DecoderVorbis, DecodesWithinAFewUlpsOfLibvorbis)
{
    TempFolder folder;
    double worst = -1000.0;
    for (int rate : {44100, 48000, 22050})
        for (int channels : {1, 2})
            for (float quality : {-0.1f, 0.5f, 1.0f}) {
                SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(channels) +
                             " channels, quality " + std::to_string(quality));
                const std::string path =
                    writeVorbisTone(folder.path(), "t.ogg", richTone(rate, channels, 1.5), quality);
                const Decoded reference = readWithVorbisFile(path);
                const Bytes bytes = fileBytes(path);
                std::string error;
                auto decoder = openBytes(bytes, error);
                ASSERT_TRUE(decoder) << error;
                expectSameTrack(*decoder, reference);
                const std::vector<float> samples = decodeAll(*decoder, 1000);
                ASSERT_EQ(samples.size(), reference.samples.size());
                const double difference = peakDifferenceDb(samples, reference.samples);
                EXPECT_LT(difference, VORBIS_BOUND_DB);
                worst = std::max(worst, difference);
            }
    RecordProperty("WorstPeakDifferenceDb", std::to_string(worst));
}

// A track encoded hot keeps its samples beyond full scale, as libvorbis's
// float decoding gives them (the program plays them so).
TEST(DecoderVorbis, SamplesBeyondFullScaleComeAsTheyAre)
{
    TempFolder folder;
    Tone tone;
    tone.amplitude = 1.3;
    tone.channels = 1;
    const std::string path = writeVorbisTone(folder.path(), "hot.ogg", tone, 0.5f);
    const Decoded reference = readWithVorbisFile(path);
    const auto over = std::count_if(reference.samples.begin(), reference.samples.end(),
                                    [](float s) { return std::fabs(s) > 1.0f; });
    ASSERT_GT(over, 1000);
    const Bytes bytes = fileBytes(path);
    std::string error;
    auto decoder = openBytes(bytes, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_LT(peakDifferenceDb(decodeAll(*decoder), reference.samples), VORBIS_BOUND_DB);
}

TEST(DecoderVorbis, SeekThenReadEqualsReadingThrough)
{
    TempFolder folder;
    for (float quality : {-0.1f, 0.6f}) {
        const Bytes bytes =
            fileBytes(writeVorbisTone(folder.path(), "s.ogg", richTone(44100, 2, 3.0), quality));
        std::string error;
        auto decoder = openBytes(bytes, error);
        ASSERT_TRUE(decoder) << error;
        const std::vector<float> whole = decodeAll(*decoder, 777);
        const int64_t frames = decoder->frames();
        ASSERT_EQ(static_cast<int64_t>(whole.size()), frames * 2);
        // Frames at block edges and between them, forwards and back, and
        // the track's last frames.
        for (int64_t frame : {int64_t{95000}, int64_t{1}, int64_t{0}, int64_t{127}, int64_t{128},
                              int64_t{1023}, int64_t{1024}, int64_t{1025}, int64_t{44099},
                              int64_t{70001}, frames - 1, frames, int64_t{3}, int64_t{65536}}) {
            SCOPED_TRACE("quality " + std::to_string(quality) + ", frame " + std::to_string(frame));
            ASSERT_TRUE(decoder->seek(frame));
            std::vector<float> part(4000 * 2);
            const int got = decoder->read(part.data(), 4000);
            ASSERT_EQ(got, std::min<int64_t>(4000, frames - frame));
            EXPECT_EQ(std::memcmp(part.data(), whole.data() + frame * 2, sizeof(float) * got * 2),
                      0);
        }
        EXPECT_FALSE(decoder->seek(frames + 1));
        EXPECT_FALSE(decoder->seek(-1));
    }
}

// A stream cut anywhere is refused or decodes to where it was cut, never
// further than the frames it announces.
TEST(DecoderVorbis, TruncatedStreamsEndEarly)
{
    TempFolder folder;
    const Bytes whole =
        fileBytes(writeVorbisTone(folder.path(), "c.ogg", richTone(44100, 2, 2.0), 0.3f));
    const std::vector<qlisten::OggPage> pages = pagesOf(whole);
    ASSERT_GT(pages.size(), 6u);
    for (size_t keep : {size_t{1}, size_t{2}, size_t{3}, pages.size() / 2, pages.size() - 1}) {
        SCOPED_TRACE(std::to_string(keep) + " pages kept");
        const size_t end = pages[keep - 1].offset + pages[keep - 1].size;
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(end));
        std::string error;
        auto decoder = openBytes(cut, error);
        if (!decoder) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        const std::vector<float> samples = decodeAll(*decoder);
        EXPECT_LE(static_cast<int64_t>(samples.size()), decoder->frames() * 2);
    }
    // Cut inside a page: the page is not whole.
    const Bytes midPage(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(
                                                           pages[4].offset + pages[4].size / 2));
    std::string error;
    EXPECT_FALSE(openBytes(midPage, error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}

TEST(DecoderVorbis, DamagedPagesAreRefused)
{
    TempFolder folder;
    const Bytes whole =
        fileBytes(writeVorbisTone(folder.path(), "d.ogg", richTone(44100, 1, 1.0), 0.3f));
    const std::vector<qlisten::OggPage> pages = pagesOf(whole);
    std::string error;

    Bytes flipped = whole;
    flipped[pages[3].bodyOffset + 10] ^= 0x40;
    EXPECT_FALSE(openBytes(flipped, error));
    EXPECT_NE(error.find("damaged in page 3"), std::string::npos) << error;

    Bytes otherStream = whole;
    otherStream[pages[2].offset + 14] ^= 1; // serial number
    resealPage(otherStream, pages[2]);
    EXPECT_FALSE(openBytes(otherStream, error));
    EXPECT_NE(error.find("two streams"), std::string::npos) << error;

    // stb_vorbis follows the comment header's lengths without looking
    // where they lead: a vendor string longer than its packet is refused
    // before it sees it.
    Bytes longVendor = whole;
    const size_t vendorLength = pages[1].bodyOffset + 7;
    for (size_t i = 0; i < 4; ++i)
        longVendor[vendorLength + i] = 0xFF;
    resealPage(longVendor, pages[1]);
    EXPECT_FALSE(openBytes(longVendor, error));
    EXPECT_NE(error.find("comment header"), std::string::npos) << error;

    const std::string notVorbis = noiseBytes(2000);
    EXPECT_FALSE(openBytes(Bytes(notVorbis.begin(), notVorbis.end()), error));
    EXPECT_FALSE(openBytes(Bytes(), error));
    EXPECT_FALSE(error.empty());
}

// Packets changed behind intact checksums (what a crafted file does): the
// stream is refused, or it decodes, seeks and ends without reading outside
// its bytes (the sanitizers watch) and without running on.
TEST(DecoderVorbis, CraftedPacketsEndInAnErrorOrSilence)
{
    TempFolder folder;
    const Bytes whole =
        fileBytes(writeVorbisTone(folder.path(), "x.ogg", richTone(22050, 2, 1.0), 0.2f));
    const std::vector<qlisten::OggPage> pages = pagesOf(whole);
    for (size_t p = 0; p < pages.size(); ++p)
        for (size_t step : {size_t{3}, size_t{41}, size_t{199}}) {
            Bytes bytes = whole;
            for (size_t i = pages[p].bodyOffset; i < pages[p].bodyOffset + pages[p].bodySize;
                 i += step)
                bytes[i] = static_cast<uint8_t>(bytes[i] * 31 + step);
            resealPage(bytes, pages[p]);
            // A copy of exactly the stream's size, so that reading past it is caught.
            std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
            std::memcpy(exact.get(), bytes.data(), bytes.size());
            std::string error;
            auto decoder = qlisten::openVorbisDecoder(exact.get(), bytes.size(), error);
            if (!decoder) {
                EXPECT_FALSE(error.empty());
                continue;
            }
            std::vector<float> buffer(512 * static_cast<size_t>(decoder->channels()));
            int64_t total = 0;
            for (int got; (got = decoder->read(buffer.data(), 512)) > 0;)
                total += got;
            EXPECT_LE(total, decoder->frames());
            if (decoder->seek(decoder->frames() / 2))
                decoder->read(buffer.data(), 512);
        }
}
