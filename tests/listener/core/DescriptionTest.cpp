// A piece's description read by the listener core as the program reads it:
// what the program writes comes back whole, the program's defaults and
// rules apply (versions, bounds, default mix, tracks kept without audio),
// and what it refuses is refused with a sentence.
#include "Description.h"
#include "DescriptionTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using texts::constraint;
using texts::piece;
using texts::track;

// Reads a text that must be accepted with no error sentence; EXPECT rather than ASSERT lets the
// caller keep checking whatever piece came back, so one bad read still shows every mismatch after
// it.
qlisten::Piece read(const std::string& text)
{
    qlisten::Piece piece;
    std::string error;
    // The error sentence is streamed so that a refusal's reason shows in the failure message.
    EXPECT_TRUE(qlisten::readDescription(text, piece, error)) << error;
    EXPECT_EQ(error, "");
    return piece;
}

// Gives the element names in the piece's stored order, which is what the order and deletion checks
// compare.
std::vector<std::string> names(const qlisten::Piece& piece)
{
    std::vector<std::string> result;
    for (const qlisten::Element& e : piece.elements)
        result.push_back(e.name);
    return result;
}

// Looks an element up by name; a negative index marks it absent, fails the check and hands back a
// default element, so callers read fields from that instead of indexing with -1.
const qlisten::Element& element(const qlisten::Piece& piece, const std::string& name)
{
    const int i = piece.elementIndex(name);
    EXPECT_GE(i, 0) << name;
    // Static, so the reference returned for an absent name still refers to a live object after the
    // call returns.
    static const qlisten::Element none;
    return i >= 0 ? piece.elements[static_cast<size_t>(i)] : none;
}

} // namespace

TEST(Description, WhatTheProgramWritesComesBackWhole)
{
    // In the program's order: the mixes come before the tracks they name.
    const std::string text = piece(
        "<FKEY>0123abc</FKEY><SFORMAT><MFORMAT>65538</MFORMAT><MCHANNELS>2</MCHANNELS>"
        "<MRATE>48000.000000</MRATE><MBITS>24</MBITS></SFORMAT>"
        "<MASTERLEVEL>0.800000</MASTERLEVEL><PANO>-0.250000</PANO>"
        "<SONG><TITLE>Night</TITLE><AUTHOR>Ann</AUTHOR></SONG>"
        "<QLMIX><DEFAULT>NO</DEFAULT><NAME>Calm</NAME>"
        "<S_TRACK><NAME>Bass</NAME><LEVEL>0.500000</LEVEL></S_TRACK>"
        "<S_ELT><NAME>Band</NAME><LEVEL>0.700000</LEVEL></S_ELT>"
        "<EQUAL><NBFREQ>2</NBFREQ><INTERPOL>1</INTERPOL><FREQ>100.000000 5000.000000</FREQ>"
        "<AMPL>1.000000 0.500000</AMPL></EQUAL>"
        "<MASTERLEVEL>0.900000</MASTERLEVEL><PANO>0.100000</PANO></QLMIX>"
        "<QLMIX><DEFAULT>YES</DEFAULT><NAME>Full</NAME>"
        "<S_TRACK><NAME>Drums</NAME><LEVEL>1.000000</LEVEL></S_TRACK>"
        "<S_TRACK><NAME>Bass</NAME><LEVEL>1.000000</LEVEL></S_TRACK></QLMIX>" +
        track("Drums", 0,
              "<COMMENT>kit</COMMENT><SFORMAT><MFORMAT>65538</MFORMAT><MCHANNELS>1</MCHANNELS>"
              "<MRATE>22050.000000</MRATE></SFORMAT><POSITION><POS_X>0.000000</POS_X></POSITION>"
              "<LEVELS><LMIX>-120</LMIX><LMAX>30</LMAX><LDEF>-6</LDEF></LEVELS>"
              "<S_VISIBLE>YES</S_VISIBLE><COLOR>3</COLOR><PANO>-0.500000</PANO>") +
        track("Bass", 1, "<PANO>2.000000</PANO>") +
        constraint("Band", "GRP ", {"Drums", "Bass"},
                   "<S_MIN>1</S_MIN><S_MAX>2</S_MAX><S_VISIBLE>YES</S_VISIBLE>") +
        constraint("Follow", "IMPL", {"Bass"}, "<S_IMPLY>Drums</S_IMPLY><S_VISIBLE>NO</S_VISIBLE>") +
        constraint("__EquivConst__Band", "EQUIV", {"Drums", "Bass"}, "<S_VISIBLE>NO</S_VISIBLE>"));
    const qlisten::Piece p = read(text);

    // The version comes from the "2.000000" that piece() writes around the children.
    EXPECT_EQ(p.version, 2.0);
    EXPECT_EQ(p.fileKey, "0123abc");
    EXPECT_EQ(p.output.code, 65538);
    EXPECT_EQ(p.output.channels, 2);
    EXPECT_EQ(p.output.bits, 24);
    EXPECT_EQ(p.output.rate, 48000.0);
    EXPECT_EQ(p.masterLevel, 0.8);
    EXPECT_EQ(p.masterPan, -0.25);
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(p.song, (std::vector<Pair>{{"TITLE", "Night"}, {"AUTHOR", "Ann"}}));

    // Elements keep file order, tracks first and then constraints, although the mixes naming them
    // came earlier in the text.
    EXPECT_EQ(names(p), (std::vector<std::string>{"Drums", "Bass", "Band", "Follow",
                                                   "__EquivConst__Band"}));
    const qlisten::Element& drums = element(p, "Drums");
    EXPECT_TRUE(drums.isTrack);
    EXPECT_EQ(drums.comment, "kit");
    // Stream and size come from track(): stream 0 was passed in and SIZE is always written as
    // 1000.
    EXPECT_EQ(drums.stream, 0);
    EXPECT_EQ(drums.size, 1000);
    ASSERT_TRUE(drums.format.has_value());
    EXPECT_EQ(drums.format->channels, 1);
    // The track's SFORMAT gives no MBITS, and bits then reads as -1, where the piece's own format
    // above read 24.
    EXPECT_EQ(drums.format->bits, -1);
    EXPECT_EQ(drums.format->rate, 22050.0);
    EXPECT_EQ(drums.levels.stepMin, -120);
    EXPECT_EQ(drums.levels.stepMax, 30);
    EXPECT_EQ(drums.levels.defaultStep, -6);
    EXPECT_EQ(drums.color, 3);
    EXPECT_EQ(drums.pan, -0.5);
    const qlisten::Element& bass = element(p, "Bass");
    // Bass was written with pan 2.000000 and reads back as 1.0.
    EXPECT_EQ(bass.pan, 1.0) << "pans are clamped";
    // Bass has no LEVELS, so its lowest step is STEP_MIN.
    EXPECT_EQ(bass.levels.stepMin, qlisten::STEP_MIN);
    // Without its own SFORMAT a track has no format at all, rather than taking the piece's.
    EXPECT_FALSE(bass.format.has_value());

    const qlisten::Element& band = element(p, "Band");
    EXPECT_FALSE(band.isTrack);
    // The kind is matched with its trailing space: "GRP " is a group.
    EXPECT_EQ(band.constKind, qlisten::CONST_GROUP);
    EXPECT_EQ(band.sons, (std::vector<std::string>{"Drums", "Bass"}));
    EXPECT_EQ(band.min, 1);
    EXPECT_EQ(band.max, 2);
    EXPECT_TRUE(band.visible);
    const qlisten::Element& follow = element(p, "Follow");
    // "IMPL" with an S_IMPLY child is an implication, and its implying element is the track
    // S_IMPLY names.
    EXPECT_EQ(follow.constKind, qlisten::CONST_IMPLICATION);
    EXPECT_EQ(follow.implying, "Drums");
    EXPECT_FALSE(follow.visible);
    EXPECT_EQ(element(p, "__EquivConst__Band").constKind, qlisten::CONST_EQUIVALENCE);

    ASSERT_EQ(p.mixes.size(), 2u);
    // Full says DEFAULT YES, so the second mix, index 1, is the default.
    EXPECT_EQ(p.defaultMix, 1);
    const qlisten::Mix& calm = p.mixes[0];
    EXPECT_EQ(calm.name, "Calm");
    // Only S_TRACK entries make a mix's track list; Band, given by S_ELT, has a level in Calm but
    // is not one of its tracks.
    EXPECT_EQ(calm.tracks, (std::vector<std::string>{"Bass"}));
    EXPECT_EQ(calm.levelOf("Bass"), 0.5);
    EXPECT_EQ(calm.levelOf("Band"), 0.7);
    // levelOf gives -1.0 for an element the mix sets no level for; Drums is in the piece but not
    // in Calm.
    EXPECT_EQ(calm.levelOf("Drums"), -1.0);
    ASSERT_TRUE(calm.equalizer.has_value());
    // FREQ and AMPL are space-separated lists of NBFREQ numbers each.
    EXPECT_EQ(calm.equalizer->freq, (std::vector<double>{100.0, 5000.0}));
    EXPECT_EQ(calm.equalizer->ampl, (std::vector<double>{1.0, 0.5}));
    EXPECT_EQ(calm.equalizer->interpol, 1);
    EXPECT_EQ(calm.masterLevel, 0.9);
    EXPECT_EQ(calm.masterPan, 0.1);
    EXPECT_EQ(p.mixes[1].tracks, (std::vector<std::string>{"Drums", "Bass"}));
    // A mix without EQUAL has no equaliser.
    EXPECT_FALSE(p.mixes[1].equalizer.has_value());
}

TEST(Description, DefaultsAreTheProgramsOwn)
{
    // Bounds absent are 0; -1 stands for 0 and for all the sons; "IMPL"
    // without an implying element is a group; format 0 with channels is
    // Ogg Vorbis at 44100 Hz.
    const qlisten::Piece p = read(piece(
        "<NCHANNELS>2</NCHANNELS>" + track("A", 0) + track("B", 1) +
        constraint("Open", "GRP ", {"A", "B"}) +
        constraint("All", "GRP ", {"A", "B"}, "<S_MIN>-1</S_MIN><S_MAX>-1</S_MAX>") +
        constraint("Loose", "IMPL", {"A"}, "<S_MIN>1</S_MIN><S_MAX>1</S_MAX>")));
    // Only NCHANNELS is given, outside any SFORMAT, so code, bits and rate all come from the
    // reader's defaults.
    EXPECT_EQ(p.output.code, 0x510000);
    EXPECT_EQ(p.output.bits, 16);
    EXPECT_EQ(p.output.rate, 44100.0);
    EXPECT_EQ(element(p, "Open").min, 0);
    EXPECT_EQ(element(p, "Open").max, 0);
    // S_MIN -1 reads as 0 and S_MAX -1 as the son count, here 2.
    EXPECT_EQ(element(p, "All").min, 0);
    EXPECT_EQ(element(p, "All").max, 2);
    // Without S_IMPLY, "IMPL" falls back to a group and keeps the bounds written for it.
    EXPECT_EQ(element(p, "Loose").constKind, qlisten::CONST_GROUP);
    EXPECT_EQ(element(p, "Loose").max, 1);
    // A piece with no mix at all leaves defaultMix at -1.
    EXPECT_EQ(p.defaultMix, -1);
}

TEST(Description, TheTextEndsAtItsFirstZeroByte)
{
    // Everything after the zero byte is cut off, so the trailing "garbage" adds no element.
    const std::string text = piece(track("A", 0)) + std::string(1, '\0') + "garbage";
    EXPECT_EQ(names(read(text)), std::vector<std::string>{"A"});
    qlisten::Piece p;
    std::string error;
    // The length 12 keeps the zero byte inside the string, where a plain literal would stop; the
    // closing root tag then lies beyond the cut, and the text is refused as incomplete.
    EXPECT_FALSE(qlisten::readDescription(std::string("<QUELM-2.0>\0", 12) + "</QUELM-2.0>", p,
                                          error));
}

// A VERSION text, and whether a piece holding only that must be read.
struct VersionCase {
    const char* version;
    bool read;
};

class DescriptionVersion : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(DescriptionVersion, IsCheckedAsTheProgramChecksIt)
{
    const std::string text =
        "<QUELM-2.0><VERSION>" + std::string(GetParam().version) + "</VERSION></QUELM-2.0>";
    qlisten::Piece p;
    std::string error;
    EXPECT_EQ(qlisten::readDescription(text, p, error), GetParam().read) << error;
    // The error sentence is empty exactly when the read succeeds.
    EXPECT_EQ(error.empty(), GetParam().read);
}

// 0.25 is read while 0.2 is refused, and 2.5 is read while 3.0 is refused, so each pair stands on
// either side of a bound; an empty or non-numeric version is refused.
INSTANTIATE_TEST_SUITE_P(Versions, DescriptionVersion,
                         ::testing::Values(VersionCase{"2.000000", true}, VersionCase{"2.5", true},
                                           VersionCase{"1", true}, VersionCase{"0.25", true},
                                           VersionCase{"0.2", false}, VersionCase{"3.0", false},
                                           VersionCase{"", false}, VersionCase{"two", false}));

// Before any deletion the elements are A, Gone, B and Const_0 to Const_3; Gone's FILE value marks
// it as a track kept without audio.
TEST(Description, ATrackWithoutAudioLeavesWithTheRulesItHeld)
{
    // "Gone" goes: the hidden group left with one son and the implication
    // it implied go with it; each deletion moves the last element into the
    // hole, and the highest "Const_" constraint takes a deleted name.
    const qlisten::Piece p = read(piece(
        track("A", 0) + "<TRCK><NAME>Gone</NAME><FILE>::ignore_audio::</FILE></TRCK>" +
        track("B", 1) +
        constraint("Const_0", "GRP ", {"Gone", "A"}, "<S_MAX>1</S_MAX><S_VISIBLE>NO</S_VISIBLE>") +
        constraint("Const_1", "IMPL", {"B"}, "<S_IMPLY>Gone</S_IMPLY>") +
        constraint("Const_2", "GRP ", {"A", "B"}, "<S_MAX>2</S_MAX>") +
        constraint("Const_3", "GRP ", {"Gone", "A", "B"},
                   "<S_MIN>3</S_MIN><S_MAX>3</S_MAX><S_VISIBLE>NO</S_VISIBLE>") +
        "<QLMIX><NAME>M</NAME><S_TRACK><NAME>Gone</NAME><LEVEL>0.5</LEVEL></S_TRACK>"
        "<S_TRACK><NAME>A</NAME><LEVEL>0.25</LEVEL></S_TRACK>"
        "<S_ELT><NAME>Const_3</NAME><LEVEL>0.125</LEVEL></S_ELT></QLMIX>"));
    // Const_3, whose sons drop from Gone, A, B to A, B, fills Gone's place at index 1 and is
    // renamed Const_1; Const_2 ends at index 3 renamed Const_0; Const_0, left with the one son A,
    // and Const_1, which implied Gone, are both deleted.
    EXPECT_EQ(names(p), (std::vector<std::string>{"A", "Const_1", "B", "Const_0"}));
    const qlisten::Element& formerThird = element(p, "Const_1");
    EXPECT_FALSE(formerThird.visible);
    EXPECT_EQ(formerThird.sons, (std::vector<std::string>{"A", "B"}));
    // Const_3 was written with S_MIN 3 for three sons and still holds 3 with two.
    EXPECT_EQ(formerThird.min, 3) << "a track taken away leaves the bounds as they were";
    // The visible one is the former Const_2, which was written without S_VISIBLE.
    EXPECT_TRUE(element(p, "Const_0").visible);
    const qlisten::Mix& mix = p.mixes.at(0);
    // Gone is dropped from the mix's tracks, leaving A alone.
    EXPECT_EQ(mix.tracks, std::vector<std::string>{"A"});
    EXPECT_EQ(mix.levelOf("Gone"), -1.0);
    EXPECT_EQ(mix.levelOf("Const_1"), 0.125) << "a level follows its element's new name";
}

// name labels the generated test, names are the mix names expected in the piece's order, and
// defaultMix is the expected default index.
struct DefaultMixCase {
    const char* name;
    std::string mixes;
    std::vector<std::string> names; // in file order
    int defaultMix;
};

class DescriptionDefaultMix : public ::testing::TestWithParam<DefaultMixCase>
{
};

TEST_P(DescriptionDefaultMix, IsTheFirstAddedUnlessAnotherSaysSo)
{
    // One track A is there so that a selection's S_TRACK has something to name.
    const qlisten::Piece p = read(piece(track("A", 0) + GetParam().mixes));
    std::vector<std::string> mixNames;
    for (const qlisten::Mix& m : p.mixes)
        mixNames.push_back(m.name);
    EXPECT_EQ(mixNames, GetParam().names);
    EXPECT_EQ(p.defaultMix, GetParam().defaultMix);
}

namespace
{
// An empty isDefault writes no DEFAULT tag at all, which differs from an explicit "NO".
std::string mix(const std::string& name, const std::string& isDefault = "")
{
    return "<QLMIX><NAME>" + name + "</NAME>" +
           (isDefault.empty() ? "" : "<DEFAULT>" + isDefault + "</DEFAULT>") + "</QLMIX>";
}
} // namespace

// No mix gives -1; with no YES the first added is the default; among several YES the last one
// wins; a SLCT_DEF selection becomes a mix named Old and takes the default; a mix read again under
// a taken name drops the earlier one and is appended, so X, Y, X leaves Y, X, and the default
// passes to Y at index 0.
INSTANTIATE_TEST_SUITE_P(
    Mixes, DescriptionDefaultMix,
    ::testing::Values(
        DefaultMixCase{"None", "", {}, -1},
        DefaultMixCase{"FirstAdded", mix("X", "NO") + mix("Y", "NO"), {"X", "Y"}, 0},
        DefaultMixCase{"SaidSo", mix("X") + mix("Y", "YES"), {"X", "Y"}, 1},
        DefaultMixCase{"LastToSaySo", mix("X", "YES") + mix("Y", "YES") + mix("Z"), {"X", "Y", "Z"}, 1},
        DefaultMixCase{"OlderSelection",
                       mix("X") + "<SLCT_DEF><NAME>Old</NAME><S_TRACK>A</S_TRACK></SLCT_DEF>",
                       {"X", "Old"}, 1},
        DefaultMixCase{"ReplacedDefaultHandsItOn", mix("X") + mix("Y") + mix("X"), {"Y", "X"}, 0},
        DefaultMixCase{"ReplacedDefaultAlone", mix("X") + mix("X"), {"X"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Description, MixesKeepOnlyTracksOnceAndEveryLevel)
{
    // B appears twice and is kept once with its later level 0.25; G is a constraint and Nobody is
    // no element, so neither enters the tracks, and the S_TRACK holding only bare text is skipped.
    const qlisten::Piece p = read(piece(
        track("A", 0) + track("B", 1) + constraint("G", "GRP ", {"A", "B"}) +
        "<QLMIX><NAME>M</NAME>"
        "<S_ELT><NAME>G</NAME><LEVEL>0.5</LEVEL></S_ELT>"
        "<S_TRACK><NAME>B</NAME></S_TRACK><S_TRACK><NAME>G</NAME><LEVEL>2</LEVEL></S_TRACK>"
        "<S_TRACK><NAME>Nobody</NAME></S_TRACK><S_TRACK><NAME>A</NAME></S_TRACK>"
        "<S_TRACK><NAME>B</NAME><LEVEL>0.25</LEVEL></S_TRACK><S_TRACK>no name</S_TRACK>"
        "<EQUAL><NBFREQ>3</NBFREQ><FREQ>1 2</FREQ><AMPL>1 1 1</AMPL></EQUAL></QLMIX>"
        "<SLCT><NAME>Old</NAME><S_TRACK><NAME>B</NAME></S_TRACK><S_TRACK>A</S_TRACK>"
        "<S_TRACK><LEVEL>1</LEVEL></S_TRACK></SLCT>"));
    const qlisten::Mix& m = p.mixes.at(0);
    EXPECT_EQ(m.tracks, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(m.levelOf("B"), 0.25);
    // S_ELT levels are set after every S_TRACK's, whatever the order.
    EXPECT_EQ(m.levelOf("G"), 0.5);
    // NBFREQ says 3 but FREQ holds only two numbers.
    EXPECT_FALSE(m.equalizer.has_value()) << "an equaliser short of points is no equaliser";
    // In the older SLCT form a bare "A" counts as a track name, while an S_TRACK holding only a
    // LEVEL is skipped.
    EXPECT_EQ(p.mixes.at(1).tracks, (std::vector<std::string>{"B", "A"}));
}

struct RefusalCase {
    const char* name;
    std::string text;
    const char* says;
};

class DescriptionRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(DescriptionRefusal, IsRefusedWithASentence)
{
    qlisten::Piece p;
    // The piece starts with three elements, so the last check shows that a refusal empties it
    // rather than leaving earlier content.
    p.elements.resize(3);
    std::string error;
    ASSERT_FALSE(qlisten::readDescription(GetParam().text, p, error));
    // The expected text need only appear somewhere in the error sentence.
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_TRUE(p.elements.empty() && p.mixes.empty());
}

// Part numbers in the messages count the root's children from 1, VERSION being part 1, so the
// second TRCK is part 3; "GRP" without its trailing space is an unknown kind; a name formed as
// tmp_ plus a constraint's name is refused both as a son and as a later element's name.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescriptionRefusal,
    ::testing::Values(
        RefusalCase{"NotTagged", "hello", "no complete tagged element"},
        RefusalCase{"EmptyElementForm", piece("<SONG/>"), "no complete tagged element"},
        RefusalCase{"WrongRoot", "<HTML><VERSION>2</VERSION></HTML>", "root is \"HTML\""},
        RefusalCase{"MixFile", "<YVRA_MIX><VERSION>2</VERSION></YVRA_MIX>", "mix file"},
        RefusalCase{"Newer", "<QUELM><VERSION>3.0</VERSION></QUELM>", "newer than this player"},
        RefusalCase{"NameTaken", piece(track("A", 0) + track("A", 1)),
                    "part 3 of the description (TRCK) is refused: the track name \"A\" is taken"},
        // A child dropped for its closing tag leaves its text in the name.
        RefusalCase{"NameWithAngle", piece("<TRCK><NAME>a<b>c</x></NAME></TRCK>"), "holds \"<\""},
        RefusalCase{"NoName", piece("<TRCK><SIZE>1</SIZE></TRCK>"), "has no name"},
        RefusalCase{"UnknownKind", piece(constraint("G", "GRP", {})), "unknown kind \"GRP\""},
        RefusalCase{"NoKind", piece("<CNST><NAME>G</NAME></CNST>"), "has no kind"},
        RefusalCase{"UnknownSon", piece(constraint("G", "GRP ", {"X"})),
                    "lists \"X\", which is no element"},
        RefusalCase{"SonTwice", piece(track("T", 0) + constraint("G", "GRP ", {"T", "T"})),
                    "lists \"T\" twice"},
        RefusalCase{"OwnSon", piece(constraint("G", "GRP ", {"G"})), "among its own sons"},
        RefusalCase{"Cycle",
                    piece(constraint("G", "GRP ", {"H"}) + constraint("H", "GRP ", {"G"})),
                    "among its own sons"},
        RefusalCase{"PendingName",
                    piece(constraint("G", "GRP ", {"tmp_G"})), "the name its reader keeps"},
        RefusalCase{"NameOfAPendingRecord",
                    piece(constraint("G", "GRP ", {}) + track("tmp_G", 0)), "is taken"},
        RefusalCase{"SongValueWithTags", piece("<SONG><TITLE><B>x</B></TITLE></SONG>"),
                    "holds tags"},
        RefusalCase{"SongKeyEmpty", piece("<SONG><>x</></SONG>"), "song information"},
        RefusalCase{"MixWithoutName", piece("<QLMIX><DEFAULT>YES</DEFAULT></QLMIX>"), "no name"},
        RefusalCase{"SelectionWithoutTrack", piece("<SLCT><NAME>S</NAME></SLCT>"), "names no track"},
        RefusalCase{"MasterWithTags", piece("<MASTERLEVEL><X>1</X></MASTERLEVEL>"), "holds tags"}),
    [](const auto& info) { return std::string(info.param.name); });
