/*
 * Checks the core's in-memory PCM decoder against libsndfile, which writes every test file and
 * reads it back as the reference. The noise writer produces a file for each entry of the format
 * table, and the tests then open its bytes with openPcmDecoder and compare announced channels,
 * rate and frames and the decoded floats bit for bit. Later tests seek, cut files short, patch
 * header fields at fixed offsets, and overwrite each early header byte in turn. In the patched and
 * overwritten cases the decoder must either refuse with a non-empty message or decode no more
 * samples than the bytes can hold.
 */
#include "AudioFixtures.h"
#include "DecoderFixtures.h"
#include "PcmDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace decoderfixture;

namespace
{

// One row of the format table: a case name, used in file names and traces, plus the libsndfile
// format word and open mode used to write it.
struct FormatCase {
    const char* name;
    int format; // libsndfile's major format | subtype | endianness
    int mode;   // SFM_RDWR as the export writes, or SFM_WRITE
};

// Every coding and byte order libsndfile writes for the four containers
// (the export writes the native order with 8, 16, 24, 32 bits and floats).
const FormatCase FORMATS[] = {
    {"wav-u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, SFM_RDWR},
    {"wav-16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, SFM_RDWR},
    {"wav-24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, SFM_RDWR},
    {"wav-32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, SFM_RDWR},
    {"wav-float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, SFM_RDWR},
    {"wav-float-peak", SF_FORMAT_WAV | SF_FORMAT_FLOAT, SFM_WRITE},
    {"wav-double", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, SFM_RDWR},
    {"wav-ulaw", SF_FORMAT_WAV | SF_FORMAT_ULAW, SFM_RDWR},
    {"wav-alaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, SFM_RDWR},
    {"rifx-16", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, SFM_RDWR},
    {"rifx-24", SF_FORMAT_WAV | SF_FORMAT_PCM_24 | SF_ENDIAN_BIG, SFM_RDWR},
    {"wavex-16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, SFM_RDWR},
    {"wavex-24", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, SFM_RDWR},
    {"wavex-float", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, SFM_RDWR},
    {"aiff-s8", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, SFM_RDWR},
    {"aiff-16", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, SFM_RDWR},
    {"aiff-24", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, SFM_RDWR},
    {"aiff-32", SF_FORMAT_AIFF | SF_FORMAT_PCM_32, SFM_RDWR},
    {"aiff-float", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, SFM_RDWR},
    {"aiff-float-peak", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, SFM_WRITE},
    {"aiff-double", SF_FORMAT_AIFF | SF_FORMAT_DOUBLE, SFM_RDWR},
    {"aiff-ulaw", SF_FORMAT_AIFF | SF_FORMAT_ULAW, SFM_RDWR},
    {"aiff-alaw", SF_FORMAT_AIFF | SF_FORMAT_ALAW, SFM_RDWR},
    {"aifc-sowt-16", SF_FORMAT_AIFF | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, SFM_RDWR},
    {"aifc-le-24", SF_FORMAT_AIFF | SF_FORMAT_PCM_24 | SF_ENDIAN_LITTLE, SFM_RDWR},
    {"aifc-le-32", SF_FORMAT_AIFF | SF_FORMAT_PCM_32 | SF_ENDIAN_LITTLE, SFM_RDWR},
    {"au-s8", SF_FORMAT_AU | SF_FORMAT_PCM_S8, SFM_RDWR},
    {"au-16", SF_FORMAT_AU | SF_FORMAT_PCM_16, SFM_RDWR},
    {"au-24", SF_FORMAT_AU | SF_FORMAT_PCM_24, SFM_RDWR},
    {"au-32", SF_FORMAT_AU | SF_FORMAT_PCM_32, SFM_RDWR},
    {"au-float", SF_FORMAT_AU | SF_FORMAT_FLOAT, SFM_RDWR},
    {"au-double", SF_FORMAT_AU | SF_FORMAT_DOUBLE, SFM_RDWR},
    {"au-ulaw", SF_FORMAT_AU | SF_FORMAT_ULAW, SFM_RDWR},
    {"au-alaw", SF_FORMAT_AU | SF_FORMAT_ALAW, SFM_RDWR},
    {"au-le-16", SF_FORMAT_AU | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, SFM_RDWR},
    {"au-le-24", SF_FORMAT_AU | SF_FORMAT_PCM_24 | SF_ENDIAN_LITTLE, SFM_RDWR},
    {"au-le-float", SF_FORMAT_AU | SF_FORMAT_FLOAT | SF_ENDIAN_LITTLE, SFM_RDWR},
    {"caf-s8", SF_FORMAT_CAF | SF_FORMAT_PCM_S8, SFM_RDWR},
    {"caf-16", SF_FORMAT_CAF | SF_FORMAT_PCM_16, SFM_RDWR},
    {"caf-24", SF_FORMAT_CAF | SF_FORMAT_PCM_24, SFM_RDWR},
    {"caf-32", SF_FORMAT_CAF | SF_FORMAT_PCM_32, SFM_RDWR},
    {"caf-float", SF_FORMAT_CAF | SF_FORMAT_FLOAT, SFM_RDWR},
    {"caf-double", SF_FORMAT_CAF | SF_FORMAT_DOUBLE, SFM_RDWR},
    {"caf-ulaw", SF_FORMAT_CAF | SF_FORMAT_ULAW, SFM_RDWR},
    {"caf-alaw", SF_FORMAT_CAF | SF_FORMAT_ALAW, SFM_RDWR},
    {"caf-le-16", SF_FORMAT_CAF | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, SFM_RDWR},
    {"caf-le-float", SF_FORMAT_CAF | SF_FORMAT_FLOAT | SF_ENDIAN_LITTLE, SFM_RDWR},
};

// SF_FORMAT_SUBMASK keeps only the coding bits, so container and endianness bits do not matter.
// Float and double take the double-writing path in writeNoiseFile. Every other coding, u-law and
// A-law included, is written from ints.
bool isFloatFormat(int format)
{
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
}

// A sound file of random samples over the whole range: every bit of an
// integer coding is exercised, floats reach beyond full scale, and the
// extremes are there.
std::string writeNoiseFile(const std::string& folder, const FormatCase& c, int channels, int rate,
                           long frames)
{
    // The name joins the case name and the channel count, so within one test each case and channel
    // count gets its own file in the shared folder.
    const std::string path = folder + "/" + c.name + "-" + std::to_string(channels) + ".snd";
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = c.format;
    // A combination libsndfile cannot write returns "", and the caller's ASSERT_FALSE then fails
    // the test instead of skipping the row.
    if (!sf_format_check(&info))
        return "";
    // The open mode comes from the case, so the same float coding in WAV and AIFF is written once
    // with SFM_RDWR and once with SFM_WRITE.
    SNDFILE* file = sf_open(path.c_str(), c.mode, &info);
    if (!file)
        return "";
    // The seed mixes channel count and format, so each case's noise is the same on every run but
    // differs between cases.
    std::mt19937 random(static_cast<unsigned>(channels * 7919 + c.format));
    const size_t count = static_cast<size_t>(frames) * channels;
    sf_count_t written = 0;
    if (isFloatFormat(c.format)) {
        // Values up to ±2 go past full scale, and float and double codings store them without
        // clipping.
        std::uniform_real_distribution<double> value(-2.0, 2.0);
        std::vector<double> samples(count);
        for (double& s : samples)
            s = value(random);
        // The first and last samples are pinned to exactly ±1.
        samples[0] = 1.0;
        samples[count - 1] = -1.0;
        written = sf_writef_double(file, samples.data(), frames);
    } else {
        std::vector<int> samples(count);
        for (int& s : samples)
            s = static_cast<int>(random());
        // The most negative and most positive int are forced in, so every integer coding meets
        // both clipping ends.
        samples[0] = INT32_MIN;
        samples[count - 1] = INT32_MAX;
        written = sf_writef_int(file, samples.data(), frames);
    }
    // The path is returned only if every frame was written and the close succeeded; otherwise the
    // caller's assertion fails on "".
    return sf_close(file) == 0 && written == frames ? path : "";
}

// Opens the decoder from memory, never from the path, so these tests exercise only the byte-buffer
// entry point. On refusal the error string receives the message.
std::unique_ptr<qlisten::StemDecoder> openBytes(const Bytes& bytes, std::string& error)
{
    return qlisten::openPcmDecoder(bytes.data(), bytes.size(), error);
}

// memcmp compares bit patterns, which is stricter than ==: +0 and -0 count as different. The size
// check comes first, so memcmp never reads past the shorter vector.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

} // namespace

// 3001 frames read in blocks of 1000 end with a one-frame read, so the last partial block is also
// checked against libsndfile.
TEST(DecoderPcm, EveryCodingDecodesToTheFloatsLibsndfileReads)
{
    TempFolder folder;
    for (const FormatCase& c : FORMATS)
        for (int channels : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(channels) + " channels");
            const std::string path = writeNoiseFile(folder.path(), c, channels, 22050, 3001);
            ASSERT_FALSE(path.empty());
            const Decoded reference = readWithSndFile(path);
            const Bytes bytes = fileBytes(path);
            std::string error;
            auto decoder = openBytes(bytes, error);
            ASSERT_TRUE(decoder) << error;
            expectSameTrack(*decoder, reference);
            // Every coding must give exactly the floats libsndfile's sf_readf_float gives,
            // including its scaling of u-law, A-law and 8-bit values.
            EXPECT_TRUE(sameBits(decodeAll(*decoder, 1000), reference.samples));
        }
}

// The rate as libsndfile reports it, for rates that are not whole numbers
// in the file (AIFF's 80-bit float, CAF's double).
TEST(DecoderPcm, RatesReadAsLibsndfileReadsThem)
{
    TempFolder folder;
    // Four containers at six rates from 8000 to 384000 Hz; the rate is compared as a double with
    // exact equality.
    for (int format : {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, SF_FORMAT_CAF | SF_FORMAT_PCM_16,
                       SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_AU | SF_FORMAT_PCM_16})
        for (int rate : {8000, 11025, 44100, 96000, 192000, 384000}) {
            Tone tone;
            tone.rate = rate;
            tone.frames = 100;
            const std::string path = writeSndFileTone(folder.path(), "r.snd", format, tone);
            ASSERT_FALSE(path.empty());
            const Bytes bytes = fileBytes(path);
            std::string error;
            auto decoder = openBytes(bytes, error);
            ASSERT_TRUE(decoder) << error;
            EXPECT_EQ(decoder->rate(), readWithSndFile(path).rate) << format << " " << rate;
        }
}

TEST(DecoderPcm, SeekThenReadEqualsReadingThrough)
{
    TempFolder folder;
    // Entries 2, 16, 30 and 41 are wav-24, aiff-24, au-float and caf-float, one case from each
    // container.
    for (const FormatCase& c : {FORMATS[2], FORMATS[16], FORMATS[30], FORMATS[41]}) {
        SCOPED_TRACE(c.name);
        const std::string path = writeNoiseFile(folder.path(), c, 2, 44100, 5000);
        ASSERT_FALSE(path.empty());
        const Bytes bytes = fileBytes(path);
        std::string error;
        auto decoder = openBytes(bytes, error);
        ASSERT_TRUE(decoder) << error;
        const std::vector<float> whole = decodeAll(*decoder);
        // The seek targets go back and forth and include the first frame, the last frame (4999)
        // and 4095, the last frame of the first default-sized block.
        for (int64_t frame : {4999, 1, 0, 2500, 4095, 17}) {
            ASSERT_TRUE(decoder->seek(frame));
            const std::vector<float> rest = decodeAll(*decoder, 333);
            // The stream has two channels, so frame f starts at float index f * 2 of the
            // interleaved whole.
            EXPECT_TRUE(sameBits(rest, std::vector<float>(whole.begin() + frame * 2, whole.end())))
                << frame;
        }
        // Seeking to exactly the frame count is accepted and then reads nothing; one frame
        // further, or any negative frame, is refused.
        EXPECT_TRUE(decoder->seek(5000));
        float sample[2];
        EXPECT_EQ(decoder->read(sample, 1), 0);
        EXPECT_FALSE(decoder->seek(5001));
        EXPECT_FALSE(decoder->seek(-1));
    }
}

// A file cut short in its samples plays the whole frames it holds (as
// libsndfile reads them, but for CAF, where libsndfile gives two frames
// fewer); cut in its header it is refused.
TEST(DecoderPcm, TruncatedFilesPlayWhatTheyHold)
{
    TempFolder folder;
    // Entries 1, 15, 27 and 39 are wav-16, aiff-16, au-16 and caf-24.
    for (const FormatCase& c : {FORMATS[1], FORMATS[15], FORMATS[27], FORMATS[39]}) {
        SCOPED_TRACE(c.name);
        const std::string path = writeNoiseFile(folder.path(), c, 2, 44100, 1000);
        ASSERT_FALSE(path.empty());
        const Bytes whole = fileBytes(path);
        const std::vector<float> wholeSamples = readWithSndFile(path).samples;
        // 1001 bytes is not a multiple of either frame size used here, so the cut leaves a partial
        // frame at the end.
        const Bytes cut(whole.begin(), whole.end() - 1001);
        // The cut bytes are also written to disk, so libsndfile can read the same truncated file
        // for comparison.
        const std::string cutPath =
            writeBytes(folder.path(), "cut.snd", std::string(cut.begin(), cut.end()));
        std::string error;
        auto decoder = openBytes(cut, error);
        ASSERT_TRUE(decoder) << error;
        const std::vector<float> samples = decodeAll(*decoder);
        // The decoded samples must match the start of the whole file's samples bit for bit,
        // whatever count the decoder settles on.
        EXPECT_TRUE(
            sameBits(samples, std::vector<float>(wholeSamples.begin(),
                                                 wholeSamples.begin() +
                                                     static_cast<std::ptrdiff_t>(samples.size()))));
        // With two channels, a 24-bit frame is 6 bytes; the other three cases are 16-bit, with
        // 4-byte frames.
        const int frameBytes = (c.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_24 ? 6 : 4;
        // The rounded-up division counts every frame the cut touches. For 16-bit that is (1001 +
        // 3) / 4 = 251 frames lost, leaving 749. For 24-bit it is (1001 + 5) / 6 = 167 lost,
        // leaving 833.
        EXPECT_EQ(decoder->frames(), 1000 - (1001 + frameBytes - 1) / frameBytes);
        // For CAF only the frame count above is checked; the other three containers must also
        // equal libsndfile's reading of the cut file.
        if ((c.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_CAF) {
            EXPECT_TRUE(sameBits(samples, readWithSndFile(cutPath).samples));
        }

        // The first 20 bytes hold no complete header in any of these containers, and opening them
        // must fail with a message.
        const Bytes headerOnly(whole.begin(), whole.begin() + 20);
        EXPECT_FALSE(openBytes(headerOnly, error));
        EXPECT_FALSE(error.empty());
    }
}

// Headers that lie are refused with a sentence naming the fault.
TEST(DecoderPcm, DamagedHeadersAreRefusedWithTheirFault)
{
    TempFolder folder;
    Tone tone;
    tone.frames = 100;
    // The patch offsets follow the standard WAV header: format tag at 20, channel count at 22,
    // rate at 24, block align at 32 and data chunk ID at 36, little-endian. For example, {44, 1}
    // encodes 44 + 256 = 300 channels.
    const Bytes wav =
        fileBytes(writeSndFileTone(folder.path(), "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    // AU is big-endian, with the data offset at byte 4 and the encoding at byte 12. {0, 1, 0, 0}
    // puts the data start at 65536, past the end of this short file.
    const Bytes au =
        fileBytes(writeSndFileTone(folder.path(), "a.au", SF_FORMAT_AU | SF_FORMAT_PCM_16, tone));
    const Bytes aiff = fileBytes(
        writeSndFileTone(folder.path(), "a.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, tone));
    // In CAF, the version follows the 4-byte file type at offset 4. The format ID sits at 28,
    // after the 8-byte file header, the 12-byte description chunk header and the 8-byte rate.
    const Bytes caf =
        fileBytes(writeSndFileTone(folder.path(), "a.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, tone));
    // Bytes is taken by value, so each case patches its own copy and the originals stay intact.
    const auto patched = [](Bytes bytes, size_t offset, std::vector<uint8_t> with) {
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return bytes;
    };
    const std::string noise = noiseBytes(300);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"not a sound file", Bytes(noise.begin(), noise.end()), "not a WAV"},
        {"WAV without channels", patched(wav, 22, {0, 0}), "0 channels"},
        {"WAV of 300 channels", patched(wav, 22, {44, 1}), "300 channels"},
        {"WAV at 0 Hz", patched(wav, 24, {0, 0, 0, 0}), "sample rate"},
        {"WAV of 12-byte frames", patched(wav, 32, {12, 0}), "frame size"},
        {"WAV of ADPCM", patched(wav, 20, {2, 0}), "cannot be played"},
        {"WAV without its data chunk", patched(wav, 36, {'d', 'a', 't', 'x'}), "no data chunk"},
        {"AU of G.721", patched(au, 12, {0, 0, 0, 23}), "encoding 23"},
        {"AU whose samples start past its end", patched(au, 4, {0, 1, 0, 0}), "start"},
        {"AIFC of an unknown compression", patched(aiff, 50, {'x', 'y', 'z', 'w'}), "xyzw"},
        {"CAF of version 2", patched(caf, 4, {0, 2}), "version 2"},
        {"CAF of MP3 packets", patched(caf, 28, {'.', 'm', 'p', '3'}), "cannot be played"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(openBytes(c.bytes, error)) << c.what;
        // Refusal alone is not enough: the message must contain the case's fragment, such as the
        // channel count or the unknown four letters.
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
    }
}

// Any byte of a header replaced by any value: the file is refused, or it
// decodes to the end within its bytes (the sanitizers watch the reads).
TEST(DecoderPcm, NoHeaderByteLeadsOutsideTheFile)
{
    TempFolder folder;
    Tone tone;
    tone.frames = 50;
    tone.channels = 2;
    for (int format : {SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_WAVEX | SF_FORMAT_PCM_24,
                       SF_FORMAT_AIFF | SF_FORMAT_PCM_16, SF_FORMAT_AU | SF_FORMAT_ULAW,
                       SF_FORMAT_CAF | SF_FORMAT_DOUBLE}) {
        const Bytes original = fileBytes(writeSndFileTone(folder.path(), "h.snd", format, tone));
        // Every offset from 0 to 95 is overwritten, so each file must be longer than the range
        // being tried.
        ASSERT_GT(original.size(), 96u);
        for (size_t offset = 0; offset < std::min<size_t>(original.size(), 96); ++offset)
            for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
                Bytes bytes = original;
                bytes[offset] = static_cast<uint8_t>(value);
                // A copy of exactly the file's size, so that reading past it is caught.
                std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
                std::memcpy(exact.get(), bytes.data(), bytes.size());
                std::string error;
                auto decoder = qlisten::openPcmDecoder(exact.get(), bytes.size(), error);
                if (!decoder) {
                    EXPECT_FALSE(error.empty());
                    continue;
                }
                // Every sample takes at least one byte of the file, so the frame count times
                // channels can never exceed the byte count of an accepted file.
                EXPECT_LE(decoder->frames() * decoder->channels(),
                          static_cast<int64_t>(bytes.size()));
                const std::vector<float> all = decodeAll(*decoder, 64);
                // Reading in 64-frame blocks must end at exactly the announced count, never before
                // and never after.
                EXPECT_EQ(static_cast<int64_t>(all.size()),
                          decoder->frames() * decoder->channels());
            }
    }
}
