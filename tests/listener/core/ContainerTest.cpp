// The container of an interactive file read by the listener core: both
// layouts and the description alone come back as written, and damaged,
// truncated or crafted files are refused with a sentence, never a crash.
#include "Container.h"
#include "ContainerFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fixture::Bytes;

namespace
{

// A short stand-in for what a track's pages or file hold.
std::string payload(char tag, size_t length)
{
    // Cycles seven characters up from the tag, so 'a' gives "abcdefgabc…"; different tags give
    // different content, so a range read from the wrong place shows.
    std::string text(length, tag);
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(tag + i % 7);
    return text;
}

// Scrambles the bytes as on disk, expects the read to fail, and expects the container left with no
// bytes or streams; then returns the sentence.
std::string readError(const Bytes& plain)
{
    qlisten::Container container;
    std::string error;
    EXPECT_FALSE(qlisten::readContainer(fixture::scrambled(plain), container, error));
    EXPECT_TRUE(container.bytes.empty() && container.streams.empty());
    return error;
}

// Stream offsets index the restored bytes, which the round trip checks equal the plain file.
std::string rangeText(const qlisten::Container& c, size_t stream)
{
    const qlisten::StreamRange& r = c.streams[stream];
    return std::string(reinterpret_cast<const char*>(c.bytes.data()) + r.offset, r.size);
}

std::string bytesText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

const std::string DESCRIPTION = "<QUELM-2.0><VERSION>2.000000</VERSION></QUELM-2.0>";

} // namespace

TEST(ContainerScramble, BytesAreShiftedByTheirPositionAndComeBack)
{
    // A zero byte at offset p is stored as (p mod 743219 + 173) mod 256.
    const std::vector<std::pair<uint64_t, uint8_t>> stored = {
        {0, 173}, {1, 174}, {83, 0}, {743218, 223}, {743219, 173}, {743220, 174}};
    // For example, offset 83 gives 83 + 173 = 256, which stores as 0. Offset 743219 wraps to 0 and
    // stores as 173 again.
    for (auto [offset, expected] : stored) {
        uint8_t byte = 0;
        qlisten::scrambleBytes(&byte, 1, offset);
        EXPECT_EQ(byte, expected) << "offset " << offset;
        qlisten::restoreBytes(&byte, 1, offset);
        EXPECT_EQ(byte, 0) << "offset " << offset;
    }
    // Across the modulus' wrap, in one call as byte by byte.
    Bytes run(3000);
    // Varied bytes, so a wrong shift at any position would show.
    for (size_t i = 0; i < run.size(); ++i)
        run[i] = static_cast<uint8_t>(i * 31);
    Bytes whole = run;
    // Starting 1500 before the wrap, the 3000 bytes cross it. The single call must match
    // byte-by-byte calls at start + i.
    qlisten::scrambleBytes(whole.data(), whole.size(), 743219 - 1500);
    for (size_t i = 0; i < run.size(); ++i) {
        uint8_t byte = run[i];
        qlisten::scrambleBytes(&byte, 1, 743219 - 1500 + i);
        ASSERT_EQ(whole[i], byte) << i;
    }
    // Restoring from the same start offset must give back the original run.
    qlisten::restoreBytes(whole.data(), whole.size(), 743219 - 1500);
    EXPECT_EQ(whole, run);
}

TEST(ContainerScramble, OggChecksumIsTheStandardOne)
{
    // CRC-32/CKSUM's check value without its final inversion.
    const std::string check = "123456789";
    EXPECT_EQ(qlisten::oggCrc(reinterpret_cast<const uint8_t*>(check.data()), check.size()),
              0x89A1897Fu);
    // In pieces as at once.
    const uint32_t first = qlisten::oggCrc(reinterpret_cast<const uint8_t*>(check.data()), 4);
    // The third argument carries the running checksum, so 4 then 5 bytes chained give the value of
    // all 9 at once.
    EXPECT_EQ(qlisten::oggCrc(reinterpret_cast<const uint8_t*>(check.data()) + 4, 5, first),
              0x89A1897Fu);
}

struct LayoutCase {
    const char* name;
    qlisten::Layout layout;
    std::string description;
    std::vector<std::string> tracks; // each a file, or one packet of a stream
};

class ContainerRoundTrip : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(ContainerRoundTrip, ReadsBackTheDescriptionAndEachTrack)
{
    const LayoutCase& c = GetParam();
    Bytes plain;
    std::vector<std::string> expected;
    if (c.layout == qlisten::Layout::Uncompressed) {
        plain = fixture::uncompressedFile(c.description, c.tracks);
        expected = c.tracks;
    } else {
        std::vector<std::vector<std::string>> packets;
        for (const std::string& t : c.tracks) {
            packets.push_back({"header " + t.substr(0, 3), t, "end"});
            // expected.size() is still k here, the same serial vorbisFile gives track k. A Vorbis
            // track comes back as its whole stream, pages and all.
            expected.push_back(bytesText(fixture::oggStream(
                static_cast<uint32_t>(expected.size()), packets.back())));
        }
        // With no tracks this is the description stream alone, read as DescriptionOnly.
        // UncompressedWithoutTracks differs only by an 8-byte zero count after it.
        plain = fixture::vorbisFile(c.description, packets);
    }
    qlisten::Container container;
    std::string error;
    ASSERT_TRUE(qlisten::readContainer(fixture::scrambled(plain), container, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(container.layout, c.layout);
    EXPECT_EQ(container.description, c.description);
    EXPECT_EQ(container.bytes, plain);
    ASSERT_EQ(container.streams.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(rangeText(container, k), expected[k]) << "track " << k;
}

// 150000 bytes exceed 255 × 255 = 65025, so the description takes three pages. 65025 bytes give
// 255 full lacing values plus an empty one, 256 in all, so the empty segment spills onto a second
// page.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContainerRoundTrip,
    ::testing::Values(
        LayoutCase{"Vorbis", qlisten::Layout::Vorbis, DESCRIPTION,
                   {payload('a', 700), payload('b', 10), payload('c', 255)}},
        LayoutCase{"Uncompressed", qlisten::Layout::Uncompressed, DESCRIPTION,
                   {"RIFF" + payload('d', 300), "FORM" + payload('e', 41)}},
        LayoutCase{"UncompressedWithoutTracks", qlisten::Layout::Uncompressed, DESCRIPTION, {}},
        LayoutCase{"DescriptionOnly", qlisten::Layout::DescriptionOnly, DESCRIPTION, {}},
        // Longer than one page (255 x 255 bytes) holds: three pages.
        LayoutCase{"LongDescription", qlisten::Layout::Vorbis,
                   "<QUELM-2.0>" + payload('x', 150000) + "</QUELM-2.0>", {payload('f', 9)}},
        // A multiple of 255 bytes ends with an empty segment.
        LayoutCase{"DescriptionOfWholeSegments", qlisten::Layout::Uncompressed,
                   std::string(255 * 255, 'y'), {payload('g', 5)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every prefix, down to length 0, must be refused. The third file is a 600-byte description
// announcing 0 tracks, at one segment a page: 255 + 255 + 90 bytes on three pages, so cuts between
// pages are covered too.
TEST(ContainerDamage, EveryTruncationIsRefused)
{
    const std::vector<Bytes> files = {
        fixture::vorbisFile(DESCRIPTION, {{"one", payload('a', 300)}, {"two", "x"}}),
        fixture::uncompressedFile(DESCRIPTION, {payload('b', 90), payload('c', 40)}),
        fixture::oggStream(0, {payload('d', 600)}, 1)};
    for (const Bytes& file : files)
        for (size_t length = 0; length < file.size(); ++length) {
            const std::string error = readError(Bytes(file.begin(), file.begin() +
                                                                    static_cast<std::ptrdiff_t>(length)));
            ASSERT_NE(error, "") << "cut at " << length << " of " << file.size();
        }
}

// In the Vorbis layout every byte lies inside a page, so flipping any bit must break a checksum or
// a header check.
TEST(ContainerDamage, EveryChangedByteOfThePagesIsRefused)
{
    // Every page carries its checksum: no byte of it changes unseen.
    const Bytes file = fixture::vorbisFile(DESCRIPTION, {{"one", payload('a', 300)}, {"x"}});
    for (size_t i = 0; i < file.size(); ++i) {
        Bytes damaged = file;
        damaged[i] ^= 0x10;
        ASSERT_NE(readError(damaged), "") << "byte " << i;
    }
    // In the uncompressed layout: the description, the count, the first start.
    const Bytes embedded = fixture::uncompressedFile(DESCRIPTION, {payload('b', 90), payload('c', 40)});
    const size_t descriptionEnd = fixture::descriptionStream(DESCRIPTION, 2).size();
    std::vector<size_t> guarded;
    for (size_t i = 0; i < descriptionEnd; ++i)
        guarded.push_back(i);
    // With two files the last 24 bytes are start 0, start 1 and the count, 8 bytes each, so this
    // span is the first start.
    for (size_t i = embedded.size() - 24; i < embedded.size() - 16; ++i)
        guarded.push_back(i); // the first track's start
    for (size_t i = embedded.size() - 8; i < embedded.size(); ++i)
        guarded.push_back(i); // the count
    for (size_t i : guarded) {
        Bytes damaged = embedded;
        damaged[i] ^= 0x01;
        ASSERT_NE(readError(damaged), "") << "byte " << i;
    }
}

struct CraftedCase {
    const char* name;
    Bytes plain;
    const char* says; // a phrase of the sentence
    bool scramble = true;
};

class ContainerCrafted : public ::testing::TestWithParam<CraftedCase>
{
};

TEST_P(ContainerCrafted, IsRefusedWithASentenceNamingTheFault)
{
    const CraftedCase& c = GetParam();
    qlisten::Container container;
    std::string error;
    // Unscrambled cases, such as PlainOgg, are stored exactly as built.
    const Bytes stored = c.scramble ? fixture::scrambled(c.plain) : c.plain;
    ASSERT_FALSE(qlisten::readContainer(stored, container, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

namespace
{

// Writes the index values raw after the files, the last value being the count, so counts and
// starts can be crafted freely.
Bytes withIndex(const std::string& description, uint32_t tracks, const std::string& files,
                const std::vector<uint64_t>& index)
{
    Bytes out = fixture::descriptionStream(description, tracks);
    out.insert(out.end(), files.begin(), files.end());
    for (uint64_t value : index)
        fixture::putLe(out, value, 8);
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        fixture::append(out, p);
    return out;
}

// Where the first embedded file must begin in a file whose description announces two tracks.
const size_t DESC_END_2 = fixture::descriptionStream(DESCRIPTION, 2).size();

} // namespace

// The description stream's serial is the announced track count. For example, HugeAnnouncedStreams
// announces 4294967295 tracks but only track 0 follows. HugeIndexCount gives 2^64 − 1 as the
// count, and ShortTail leaves 5 bytes, too few for an 8-byte count.
INSTANTIATE_TEST_SUITE_P(
    Files, ContainerCrafted,
    ::testing::Values(
        CraftedCase{"Empty", {}, "not an interactive file: no Ogg page at the start"},
        CraftedCase{"Noise", Bytes(100, 0x5A), "not an interactive file"},
        CraftedCase{"PlainOgg", fixture::oggStream(0, {"plain"}), "a plain Ogg file", false},
        CraftedCase{"HugeIndexCount",
                    withIndex(DESCRIPTION, 2, "abcd", {~uint64_t(0)}), "count"},
        CraftedCase{"HugeAnnouncedCount",
                    withIndex(DESCRIPTION, 0xFFFFFFFFu, "abcd", {0xFFFFFFFFu}), "does not fit"},
        CraftedCase{"HugeAnnouncedStreams",
                    concat({fixture::descriptionStream(DESCRIPTION, 0xFFFFFFFFu),
                            fixture::oggStream(0, {"a"})}),
                    "tracks 1 to 4294967294 are missing"},
        CraftedCase{"FirstTrackAwayFromTheDescription",
                    withIndex(DESCRIPTION, 2, "abcdef", {DESC_END_2 + 1, DESC_END_2 + 3, 2}),
                    "not where the description ends"},
        CraftedCase{"StartsOutOfOrder",
                    withIndex(DESCRIPTION, 2, "abcdef", {DESC_END_2, DESC_END_2, 2}), "is empty"},
        CraftedCase{"StartPastTheTracks",
                    withIndex(DESCRIPTION, 2, "abcdef", {DESC_END_2, 1u << 30, 2}),
                    "past the tracks' end"},
        CraftedCase{"TracksSwapped",
                    concat({fixture::descriptionStream(DESCRIPTION, 2), fixture::oggStream(1, {"b"}),
                            fixture::oggStream(0, {"a"})}),
                    "belongs to stream 1 where track 0 was expected"},
        CraftedCase{"TrackMissing",
                    concat({fixture::descriptionStream(DESCRIPTION, 3), fixture::oggStream(0, {"a"}),
                            fixture::oggStream(1, {"b"})}),
                    "track 2 is missing"},
        CraftedCase{"TracksInterleaved",
                    concat({fixture::descriptionStream(DESCRIPTION, 2), fixture::oggStream(0, {"a"}),
                            fixture::oggStream(1, {"b"}), fixture::oggPage(0, 1, 0, {1}, "c")}),
                    "track 0 goes on"},
        CraftedCase{"TrackAfterItsLastPage",
                    concat({fixture::descriptionStream(DESCRIPTION, 1), fixture::oggStream(0, {"a"}),
                            fixture::oggPage(0, 1, 0, {1}, "c")}),
                    "after its last page"},
        CraftedCase{"TrackEndsUnclosedBeforeTheNext",
                    concat({fixture::descriptionStream(DESCRIPTION, 2),
                            fixture::oggPage(0, 0, qlisten::OGG_FIRST, {1}, "a"),
                            fixture::oggStream(1, {"b"})}),
                    "track 0 ends without its last page"},
        CraftedCase{"TrackWithoutItsLastPage",
                    concat({fixture::descriptionStream(DESCRIPTION, 1),
                            fixture::oggPage(0, 0, qlisten::OGG_FIRST, {1}, "a")}),
                    "track 0 ends without its last page"},
        CraftedCase{"DescriptionPageMissing",
                    [] {
                        // Pages 0 and 2 of a description over three pages.
                        const Bytes whole = fixture::descriptionStream(std::string(600, 'z'), 0, 1);
                        // A 27-byte header, one lacing value and a 255-byte body make 283 bytes.
                        // 600 bytes at one segment a page fill two such pages and a 90-byte third,
                        // so bytes 283 to 565 are page 1.
                        const size_t page = 27 + 1 + 255;
                        Bytes out(whole.begin(), whole.begin() + page);
                        out.insert(out.end(), whole.begin() + 2 * page, whole.end());
                        return out;
                    }(),
                    "page 1 of the description stream is missing"},
        CraftedCase{"DescriptionInterrupted",
                    [] {
                        const Bytes whole = fixture::descriptionStream(std::string(600, 'z'), 0, 1);
                        const size_t page = 27 + 1 + 255;
                        Bytes out(whole.begin(), whole.begin() + page);
                        // A complete other stream is put between page 0 and page 1 of the
                        // description.
                        fixture::append(out, fixture::oggStream(7, {"other"}));
                        out.insert(out.end(), whole.begin() + page, whole.end());
                        return out;
                    }(),
                    "belongs to another stream before the description is whole"},
        CraftedCase{"BadChecksum",
                    [] {
                        Bytes file = fixture::vorbisFile(DESCRIPTION, {{"a", "b"}});
                        // The last byte belongs to page 1 of track 0, the page holding packet "b",
                        // so its checksum no longer matches.
                        file.back() ^= 0xFF;
                        return file;
                    }(),
                    "page 1 of track 0"},
        CraftedCase{"ShortTail", concat({fixture::descriptionStream(DESCRIPTION, 0), Bytes(5, 1)}),
                    "neither Ogg pages nor an index"}),
    [](const auto& info) { return std::string(info.param.name); });
