/*
 * Checks the stream-format helpers: extension lookup; short, long, subtype and endianness names;
 * bit depths; the sndfile test; and the life of a KStreamFormat record. Format codes are built
 * from a major part with subtype bits ORed in. The record test uses the memory counters to check
 * that every allocation made by new, assign and copy is released by freeStreamFormat.
 */
#include "KMemory.h"
#include "KStreamFormat.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct PathCase {
    const char* path;
    int code;
};

class FormatFromPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FormatFromPathTest, MapsTheExtension)
{
    EXPECT_EQ(formatFromPath(GetParam().path), GetParam().code) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, FormatFromPathTest,
    ::testing::Values(PathCase{"/music/a.wav", QLX_FMT_WAV}, PathCase{"a.WAVE", QLX_FMT_WAV},
                      PathCase{"b.aif", QLX_FMT_AIFF}, PathCase{"b.AiFf", QLX_FMT_AIFF},
                      PathCase{"c.au", QLX_FMT_AU}, PathCase{"d.flac", QLX_FMT_FLAC},
                      PathCase{"e.caf", QLX_FMT_CAF}, PathCase{"f.ogg", QLX_FMT_OGG},
                      PathCase{"g.mp3", QLX_FMT_MPEG}, PathCase{"g.mp2", QLX_FMT_MPEG},
                      PathCase{"g.mpeg", QLX_FMT_MPEG},
                      // Only the last extension counts; unknown, missing or empty ones give 0.
                      PathCase{"dir.wav/track.txt", 0}, PathCase{"noextension", 0},
                      PathCase{"trailing.", 0}, PathCase{"archive.tar.flac", QLX_FMT_FLAC}));

TEST(FormatFromPath, RefusesOverlongExtensionsAndNull)
{
    // Neither extension names a known format, so both expect 0. The pair runs the lookup with
    // extensions of 49 and 50 characters, and a null path must also give 0.
    std::string longest = "x." + std::string(49, 'a');
    std::string tooLong = "x." + std::string(50, 'a');
    EXPECT_EQ(formatFromPath(longest.c_str()), 0);
    EXPECT_EQ(formatFromPath(tooLong.c_str()), 0);
    EXPECT_EQ(formatFromPath(nullptr), 0);
}

TEST(FormatNames, ShortAndLongNamesFollowTheMajorCode)
{
    EXPECT_STREQ(formatShortName(QLX_FMT_MPEG), "MP3");
    // Subtype bits ORed onto the major code leave the short name unchanged; RAW has no short name
    // and gives null.
    EXPECT_STREQ(formatShortName(QLX_FMT_OGG | 0x105), "OGG");
    EXPECT_EQ(formatShortName(QLX_FMT_RAW), nullptr);
    EXPECT_STREQ(formatLongName(QLX_FMT_FLAC), "FLAC lossless file");
    // Codes with no named constant still resolve: one to its own long name, the other to the
    // generic unknown text.
    EXPECT_STREQ(formatLongName(0x0B0000), "Sonic Foundry's 64 bit RIFF/WAV");
    EXPECT_STREQ(formatLongName(0x090000), "Unknown audio format");
}

TEST(FormatNames, SubtypesEndiannessAndBits)
{
    EXPECT_STREQ(subtypeName(QLX_FMT_WAV | 0x03), "Signed 24 bits");
    // In these cases a quality subtype reads as its value less 0x100, so 0xFF gives -1 and 0x10A
    // gives 10; 0x08 has no name.
    EXPECT_STREQ(subtypeName(0xFF), "Quality -1");
    EXPECT_STREQ(subtypeName(0x10A), "Quality 10");
    EXPECT_EQ(subtypeName(0x08), nullptr);
    // A code with bits set above the major part names a forced endianness; a bare major code keeps
    // the file's default.
    EXPECT_STREQ(endianName(0x20010002), "Force big endian-ness");
    EXPECT_STREQ(endianName(QLX_FMT_WAV), "Default file endian-ness");

    // Pairs of subtype and expected bit depth; subtypes without a depth give -1.
    const std::pair<int, int> bits[] = {{0x01, 8},  {0x02, 16}, {0x03, 24}, {0x06, 32},
                                        {0x07, 64}, {0x12, 4},  {0x40, 12}, {0x32, 40},
                                        {0x105, 16}, {0x21, -1}, {0x43, -1}, {0x99, -1}};
    for (auto [subtype, expected] : bits)
        EXPECT_EQ(bitsOfFormat(subtype), expected) << std::hex << subtype;
}

TEST(FormatNames, SndFileFormatsAreAllButOggAndMpeg)
{
    // Only the major code decides. OGG and MPEG are refused whatever their subtype, and so is a
    // bare subtype with no major code.
    EXPECT_TRUE(isSndFileFormat(QLX_FMT_WAV | 0x02));
    EXPECT_TRUE(isSndFileFormat(QLX_FMT_CAF));
    EXPECT_FALSE(isSndFileFormat(QLX_FMT_OGG | 0x104));
    EXPECT_FALSE(isSndFileFormat(QLX_FMT_MPEG | 0x02));
    EXPECT_FALSE(isSndFileFormat(0x02));
}

TEST(StreamFormatRecord, CopiesAreDeepAndFreedCleanly)
{
    // Counters are read before anything is allocated, so the final balance shows that every record
    // and its extra block were released.
    KMemoryCounters before = getMemoryCounters();
    KStreamFormat* mp3 = newStreamFormat();
    ASSERT_NE(mp3, nullptr);
    // A fresh record starts empty: format 0, bits, channels and rate at -1, and no extra.
    EXPECT_EQ(mp3->format, 0);
    EXPECT_EQ(mp3->bits, -1);
    EXPECT_EQ(mp3->channels, -1);
    EXPECT_EQ(mp3->rate, -1.0);
    EXPECT_EQ(mp3->extra, nullptr);

    KStreamFormat source{QLX_FMT_MPEG | 0x02, 16, 2, 44100.0, nullptr};
    KMpegParams params{4, 3, 192, 192, 1};
    source.extra = &params;
    // assign returns 1 on success; params lives on the stack, and the copy below must get a new
    // extra block holding the same bitrate.
    ASSERT_EQ(assignStreamFormat(mp3, &source), 1);
    KStreamFormat* copy = copyStreamFormat(mp3);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->extra, nullptr);
    EXPECT_NE(copy->extra, mp3->extra);
    EXPECT_EQ(copy->extra->bitrate, 192);
    EXPECT_EQ(copy->rate, 44100.0);

    // A null target is refused with -101, and a null record copies to null.
    EXPECT_EQ(assignStreamFormat(nullptr, &source), -101);
    EXPECT_EQ(copyStreamFormat(nullptr), nullptr);

    // freeStreamFormat takes the pointer's address and sets it to null.
    freeStreamFormat(&copy);
    freeStreamFormat(&mp3);
    EXPECT_EQ(copy, nullptr);
    KMemoryCounters after = getMemoryCounters();
    EXPECT_EQ(after.allocations - after.releases, before.allocations - before.releases);
}

} // namespace
