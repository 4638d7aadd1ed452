/*
 * Tests the tagged text notation and the reading and writing of descriptions and mix texts built
 * on it. Parsed trees are checked node by node, and every read result code is tied to a damaged or
 * unusual description. Round trips write a rich document and compare it field by field after
 * reading it back, covering locale, file keys, left-out constraints, order and determinism. Mix
 * texts carry the document's file key and are accepted only by the document holding that key.
 * Several tests compare allocation counters before and after to show that failing paths release
 * all they took.
 */
#include "AudioFixtures.h"
#include "DocBuilder.h"
#include "KDescription.h"
#include "KEqualization.h"
#include "KErrors.h"
#include "KLevel.h"
#include "KMix.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"
#include "KXmlObject.h"

#include <sndfile.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Allocations minus releases from the library's counters: the same value before and after a block
// means the block released everything it allocated.
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

// Serialises with no prefix, turns a null result into an empty string and releases the text the
// serializer returned.
std::string serialised(const XmlObject* node)
{
    char* text = serializeXmlObject(nullptr, node);
    std::string out = text ? text : "";
    qlx_free(text);
    return out;
}

// A description with the given root children, around VERSION 2.0.
std::string description(const std::string& children, const std::string& root = "QUELM-2.0")
{
    // For example, description("<X></X>") gives
    // <QUELM-2.0><VERSION>2.000000</VERSION><X></X></QUELM-2.0>.
    return "<" + root + "><VERSION>2.000000</VERSION>" + children + "</" + root + ">";
}

TEST(TaggedNotation, ParsesNestedNodesAndSkipsTextBetweenChildren)
{
    // Text before the root, between children and after the root is skipped. The serialised form
    // shows none of it.
    XmlObject* root = parseXmlObject("junk <A> x <B>one</B> y <C></C> z </A> trailing");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->header, "A");
    EXPECT_EQ(root->body, nullptr) << "a node with children has no body";
    ASSERT_EQ(root->childCount, 2);
    EXPECT_STREQ(root->children[0]->body, "one");
    ASSERT_NE(root->children[1]->body, nullptr) << "an empty leaf has an empty body";
    EXPECT_STREQ(root->children[1]->body, "");
    EXPECT_EQ(serialised(root), "<A><B>one</B><C></C></A>");
    freeXmlObject(root);
}

// Every input but one must give null; the wrong closing tag may instead keep the root and drop the
// child. The balance check covers the whole loop, including the deep-nesting case.
TEST(TaggedNotation, MalformedTextYieldsNothingAndLeaksNothing)
{
    const char* inputs[] = {
        "",                                   // no tag
        "<A><B/></A>",                        // empty-element form opens a child never closed
        "<A><B>x</C></A>",                    // wrong closing tag
        "<A><B>x</B>",                        // root never closed
        "<A",                                 // tag never ends
        "no tags at all",
    };
    long before = balance();
    for (const char* text : inputs) {
        XmlObject* root = parseXmlObject(text);
        if (strcmp(text, "<A><B>x</C></A>") == 0 && root) {
            // The mismatched child is dropped; the root survives.
            EXPECT_EQ(root->childCount, 0) << text;
        } else {
            EXPECT_EQ(root, nullptr) << text;
        }
        freeXmlObject(root);
    }
    // 100000 opening tags with no closing tag: the parser must return null, and the nesting depth
    // shows the parse is not one level of recursion per tag.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<D>";
    EXPECT_EQ(parseXmlObject(deep.c_str()), nullptr) << "deep nesting is refused, not recursed";
    EXPECT_EQ(balance(), before);
}

// A null child gives 0 and a null parent gives -1, while a new leaf gives 1. The prefix given to
// the serializer is written before the tree.
TEST(TaggedNotation, BuildingNodes)
{
    XmlObject* root = newXmlObject("ROOT", nullptr);
    EXPECT_EQ(addXmlChild(root, nullptr), 0);
    EXPECT_EQ(addXmlChild(nullptr, root), -1);
    EXPECT_EQ(addXmlLeaf(root, "NAME", "Drums"), 1);
    EXPECT_EQ(findXmlChild(root, "NAME"), root->children[0]);
    EXPECT_EQ(findXmlChild(root, "NONE"), nullptr);
    char* text = serializeXmlObject("prefix:", root);
    EXPECT_STREQ(text, "prefix:<ROOT><NAME>Drums</NAME></ROOT>");
    qlx_free(text);
    freeXmlObject(root);
}

struct ReadCase {
    const char* what;
    std::string text;
    int result;
};

class ReadDescription : public ::testing::TestWithParam<ReadCase> {};

// The builder lives in an inner scope, so its document is released before the balance is compared.
TEST_P(ReadDescription, GivesItsResult)
{
    long before = balance();
    {
        DocBuilder b;
        EXPECT_EQ(readDescText(b.doc(), GetParam().text.c_str()), GetParam().result) << GetParam().what;
    }
    EXPECT_EQ(balance(), before) << GetParam().what;
}

// Codes as the rows show them: -9 for a wrong root, -123 for a missing, newer or too old version,
// -1002 for a track or constraint that fails, -1001 for a mix, key, selection or song pair that
// fails, -1 for a son that is unknown or listed twice, and -3 for a cycle of constraints.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDescription,
    ::testing::Values(
        ReadCase{"wrong root", "<SONG><VERSION>2.0</VERSION></SONG>", -9},
        ReadCase{"no VERSION", "<QUELM></QUELM>", -123},
        ReadCase{"newer version", "<QUELM-2.0><VERSION>3.0</VERSION></QUELM-2.0>", -123},
        ReadCase{"too old a version", "<YVRA><VERSION>0.2</VERSION></YVRA>", -123},
        ReadCase{"version between", "<QUELM><VERSION>2.5</VERSION></QUELM>", 1},
        ReadCase{"third child fails",
                 description("<SONG></SONG><TRCK><SIZE>10</SIZE></TRCK>"), -1002},
        ReadCase{"bad constraint kind",
                 description("<TRCK><NAME>A</NAME></TRCK><CNST><NAME>G</NAME><S_CONST>ALL</S_CONST></CNST>"),
                 -1002},
        ReadCase{"son that does not exist",
                 description("<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>Ghost</SUB_ELT></CNST>"),
                 -1},
        // Damaged structures: every walk up the fathers or down the sons
        // would go round for ever.
        ReadCase{"group listing itself",
                 description("<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>G</SUB_ELT></CNST>"),
                 -3},
        ReadCase{"two groups listing each other",
                 description("<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>H</SUB_ELT></CNST>"
                             "<CNST><NAME>H</NAME><S_CONST>GRP </S_CONST><SUB_ELT>G</SUB_ELT></CNST>"),
                 -3},
        ReadCase{"cycle further down",
                 description("<TRCK><NAME>T</NAME></TRCK>"
                             "<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>T</SUB_ELT><SUB_ELT>H</SUB_ELT></CNST>"
                             "<CNST><NAME>H</NAME><S_CONST>IMPL</S_CONST><SUB_ELT>K</SUB_ELT><S_IMPLY>T</S_IMPLY></CNST>"
                             "<CNST><NAME>K</NAME><S_CONST>EQUIV</S_CONST><SUB_ELT>G</SUB_ELT></CNST>"),
                 -3},
        ReadCase{"son listed twice",
                 description("<TRCK><NAME>T</NAME></TRCK>"
                             "<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>T</SUB_ELT><SUB_ELT>T</SUB_ELT></CNST>"),
                 -1},
        ReadCase{"shared son without a cycle",
                 description("<TRCK><NAME>T</NAME></TRCK>"
                             "<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>T</SUB_ELT><SUB_ELT>H</SUB_ELT></CNST>"
                             "<CNST><NAME>H</NAME><S_CONST>GRP </S_CONST><SUB_ELT>T</SUB_ELT><S_VISIBLE>NO</S_VISIBLE></CNST>"),
                 1},
        ReadCase{"mix without name", description("<QLMIX><DEFAULT>YES</DEFAULT></QLMIX>"), -1001},
        // Mixes come before the tracks in written descriptions, still
        // holding names when a track's audio file turns out to be missing.
        // A child dropped for its wrong closing tag leaves its text in the
        // body; as a key it would break every description written later.
        ReadCase{"key holding the text of a dropped node",
                 description("<FKEY>ab<X>c</Y>d</FKEY>"), -1001},
        ReadCase{"mix before a track whose audio file is missing",
                 description("<QLMIX><NAME>M</NAME><S_TRACK><NAME>A</NAME></S_TRACK></QLMIX>"
                             "<TRCK><NAME>A</NAME><FILE>/nowhere/a.wav</FILE></TRCK>"),
                 -1002},
        ReadCase{"selection without track",
                 description("<SLCT><NAME>S</NAME></SLCT>"), -1001},
        ReadCase{"master level without body", description("<MASTERLEVEL></MASTERLEVEL>"), 1},
        ReadCase{"unknown children are skipped", description("<WHATEVER>1</WHATEVER><MIXLAW></MIXLAW>"), 1},
        ReadCase{"song pair without body",
                 description("<SONG><TITLE>x</TITLE><EMPTY><X>y</X></EMPTY></SONG>"), -1001}));

// MFORMAT 0 with only the channel count leaves the rest to defaults: Vorbis, 16 bits and 44100.
TEST(ReadDescription, DefaultOutputFormatIsVorbisWhenOnlyChannelsAreGiven)
{
    DocBuilder b;
    ASSERT_EQ(readDescText(b.doc(), description("<SFORMAT><MFORMAT>0</MFORMAT><MCHANNELS>2</MCHANNELS>"
                                                 "</SFORMAT>").c_str()),
              1);
    EXPECT_EQ(b.doc()->format->format, QLX_FMT_OGG);
    EXPECT_EQ(b.doc()->format->bits, 16);
    EXPECT_EQ(b.doc()->format->channels, 2);
    EXPECT_EQ(b.doc()->format->rate, 44100.0);
}

// A has no audio and is dropped. X, a hidden group of A and B, goes with it, as does I, implied by
// A. G keeps B and C. B's size of 88200 at the default 44100 rate gives the 2.0 seconds.
TEST(ReadDescription, TracksWithoutAudioLeaveAndTakeTheirRulesAlong)
{
    DocBuilder b;
    std::string text = description(
        "<TRCK><NAME>A</NAME><FILE>::ignore_audio::</FILE><SIZE>100</SIZE></TRCK>"
        "<TRCK><NAME>B</NAME><STREAM>0</STREAM><SIZE>88200</SIZE></TRCK>"
        "<TRCK><NAME>C</NAME><STREAM>1</STREAM><SIZE>100</SIZE></TRCK>"
        "<CNST><NAME>G</NAME><S_CONST>GRP </S_CONST><SUB_ELT>A</SUB_ELT><SUB_ELT>B</SUB_ELT>"
        "<SUB_ELT>C</SUB_ELT><S_MIN>1</S_MIN><S_MAX>3</S_MAX></CNST>"
        "<CNST><NAME>X</NAME><S_CONST>GRP </S_CONST><SUB_ELT>A</SUB_ELT><SUB_ELT>B</SUB_ELT>"
        "<S_MIN>0</S_MIN><S_MAX>1</S_MAX><S_VISIBLE>NO</S_VISIBLE></CNST>"
        "<CNST><NAME>I</NAME><S_CONST>IMPL</S_CONST><S_IMPLY>A</S_IMPLY><SUB_ELT>C</SUB_ELT>"
        "<S_VISIBLE>NO</S_VISIBLE></CNST>");
    ASSERT_EQ(readDescText(b.doc(), text.c_str()), 1);
    EXPECT_EQ(getElt(b.doc(), "A"), nullptr);
    EXPECT_EQ(getElt(b.doc(), "X"), nullptr) << "an exclusion left with one son goes";
    EXPECT_EQ(getElt(b.doc(), "I"), nullptr) << "an implication implied by the track goes";
    ASSERT_NE(getElt(b.doc(), "G"), nullptr);
    EXPECT_EQ(getConstMemberCount(b.doc(), "G"), 2);
    EXPECT_DOUBLE_EQ(b.doc()->lengthSeconds, 2.0);
}

// A stem re-recorded at another rate after the project was saved: the track
// takes the file's rate with the file's length, so that its duration (and
// what an export writes of it) is the file's, not half or twice of it.
TEST(ReadDescription, ATrackTakesTheFormatOfItsFileOverTheOneRecorded)
{
    // The file holds one second of mono at 22050. The description claims 44100 frames of stereo at
    // 44100, but the file's values win, so the length is 22050 / 22050 = 1.0 second.
    TempFolder folder;
    Tone tone;
    tone.rate = 22050;
    tone.channels = 1;
    tone.frames = 22050;
    const std::string path =
        writeSndFileTone(folder.path(), "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
    ASSERT_FALSE(path.empty());
    DocBuilder b;
    const std::string text = description(
        "<TRCK><NAME>A</NAME><SIZE>44100</SIZE><FILE>" + path +
        "</FILE><SFORMAT><MFORMAT>65538</MFORMAT><MCHANNELS>2</MCHANNELS>"
        "<MRATE>44100.000000</MRATE><MBITS>16</MBITS></SFORMAT></TRCK>");
    ASSERT_EQ(readDescText(b.doc(), text.c_str()), 1);
    const KTrackChunk* chunk = trackChunkOf(b.elt("A"));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->size, 22050u);
    EXPECT_EQ(chunk->format->rate, 22050.0);
    EXPECT_EQ(chunk->format->channels, 1);
    EXPECT_DOUBLE_EQ(b.doc()->lengthSeconds, 1.0);
}

// A document with a bit of everything the notation carries.
void buildRichDocument(DocBuilder& b)
{
    // Two nested groups, an exclusion, an implication and a hidden equivalence, then per-element
    // settings, song pairs with a non-ASCII title, master values and two mixes: Verse is named and
    // equalised, and Chorus is the default.
    b.track("Drums").track("Bass").track("Keys").track("Voice");
    b.group("Rhythm", {"Drums", "Bass"}, 1, 2).group("Band", {"Rhythm", "Keys", "Voice"}, 2, 3);
    b.exclusion("KeysOrVoice", {"Keys", "Voice"});
    b.implication("VoiceBringsBass", "Voice", {"Bass"});
    b.constraint(QLX_CONST_EQUIV, "__EquivConst__1", {"Drums", "Keys"});
    hideElt(b.doc(), "__EquivConst__1");
    trackChunkOf(b.elt("Drums"))->stream = 0;
    trackChunkOf(b.elt("Bass"))->stream = 1;
    trackChunkOf(b.elt("Keys"))->stream = 2;
    trackChunkOf(b.elt("Voice"))->stream = 3;
    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_OGG | 0x104;
    format->channels = 2;
    format->rate = 48000.0;
    format->bits = 16;
    trackChunkOf(b.elt("Voice"))->format = format;
    setLevelRange(b.doc(), "Drums", -120, 30);
    setDefaultStep(b.elt("Bass"), -45);
    setEltColor(b.elt("Keys"), 7);
    setEltPan(b.elt("Voice"), -0.25);
    setEltComment(b.doc(), "Band", "the whole band");
    setSongInfo(b.doc(), "TITLE", "Été");
    setSongInfo(b.doc(), "YEAR", "2026");
    setMasterLevel(b.doc(), 0.75);
    setMasterPan(b.doc(), 0.5);
    b.doc()->format->channels = 2;

    KMix* verse = newMixNamed("Verse");
    addTrackToMix(verse, trackChunkOf(b.elt("Drums")));
    addTrackToMix(verse, trackChunkOf(b.elt("Voice")));
    setMixEltLevel(verse, "Drums", 0.5);
    setMixEltLevel(verse, "Band", 2.0);
    verse->masterLevel = 0.8;
    verse->masterPan = -0.1;
    double f[] = {100, 800, 2000, 12000}, a[] = {1.5, 1.0, 0.75, 1.25};
    KEqualization* eq = newEqualizationFrom(f, a, 4);
    setMixEqualizer(verse, eq);
    freeEqualization(&eq);
    insertMix(b.doc(), verse, QLX_MIX_NAMED);
    KMix* chorus = newMixNamed("Chorus");
    addTrackToMix(chorus, trackChunkOf(b.elt("Keys")));
    insertMix(b.doc(), chorus, QLX_MIX_DEFAULT);
}

// Compares one element by name across two documents. Father names are sorted before comparing, so
// their order does not matter, and the comparison then covers either constraint members and group
// bounds or track stream, size, date and format.
void expectSameElement(KFile* a, KFile* b, const char* name)
{
    SCOPED_TRACE(name);
    KElt* x = getElt(a, name);
    KElt* y = getElt(b, name);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->kind, y->kind);
    EXPECT_EQ(x->visible, y->visible);
    EXPECT_EQ(x->color, y->color);
    EXPECT_DOUBLE_EQ(x->pan, y->pan);
    EXPECT_STREQ(x->comment ? x->comment : "", y->comment ? y->comment : "");
    EXPECT_EQ(x->level->stepMin, y->level->stepMin);
    EXPECT_EQ(x->level->stepMax, y->level->stepMax);
    EXPECT_EQ(x->level->defaultStep, y->level->defaultStep);
    int n = 0, m = 0;
    Names fathersA = takeNames(getFatherNames(a, name, &n), n);
    Names fathersB = takeNames(getFatherNames(b, name, &m), m);
    std::sort(fathersA.begin(), fathersA.end());
    std::sort(fathersB.begin(), fathersB.end());
    EXPECT_EQ(fathersA, fathersB);
    EXPECT_EQ(getVisibleFather(x) ? getVisibleFather(x)->name : std::string(),
              getVisibleFather(y) ? getVisibleFather(y)->name : std::string());
    if (KConstChunk* c = constChunkOf(x)) {
        KConstChunk* d = constChunkOf(y);
        EXPECT_EQ(c->kind, d->kind);
        EXPECT_EQ(takeNames(getConstMembers(a, name, &n), n), takeNames(getConstMembers(b, name, &m), m));
        if (c->kind == QLX_CONST_GRP) {
            EXPECT_EQ(getGroupParams(a, name)[0], getGroupParams(b, name)[0]);
            EXPECT_EQ(getGroupParams(a, name)[1], getGroupParams(b, name)[1]);
        }
    } else {
        KTrackChunk* t = trackChunkOf(x);
        KTrackChunk* u = trackChunkOf(y);
        EXPECT_EQ(t->stream, u->stream);
        EXPECT_EQ(t->size, u->size);
        EXPECT_EQ(t->date, u->date);
        EXPECT_EQ(t->format != nullptr, u->format != nullptr);
        if (t->format && u->format) {
            EXPECT_EQ(t->format->format, u->format->format);
            EXPECT_EQ(t->format->rate, u->format->rate);
        }
    }
}

TEST(RoundTrip, WrittenDocumentReadsBackFieldByField)
{
    DocBuilder b;
    buildRichDocument(b);
    // Writing also sets the document's file key, which must be 128 characters long.
    char* text = writeDescText(b.doc());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(b.doc()->fileKey, nullptr);
    EXPECT_EQ(strlen(b.doc()->fileKey), 128u);

    DocBuilder read("copy");
    ASSERT_EQ(readDescText(read.doc(), text), 1) << text;
    qlx_free(text);
    KFile* x = b.doc();
    KFile* y = read.doc();
    EXPECT_EQ(countElts(x), countElts(y));
    // All nine elements are compared, including the hidden equivalence whose name starts with
    // underscores.
    for (const char* name : {"Drums", "Bass", "Keys", "Voice", "Rhythm", "Band", "KeysOrVoice",
                             "VoiceBringsBass", "__EquivConst__1"})
        expectSameElement(x, y, name);
    EXPECT_STREQ(getImplyFrom(y, "VoiceBringsBass"), "Voice");
    EXPECT_STREQ(getSongInfo(y, "TITLE"), "Été");
    EXPECT_STREQ(getSongInfo(y, "YEAR"), "2026");
    EXPECT_DOUBLE_EQ(getMasterLevel(y), 0.75);
    EXPECT_DOUBLE_EQ(getMasterPan(y), 0.5);
    EXPECT_STREQ(y->fileKey, x->fileKey);
    EXPECT_EQ(y->format->channels, 2);

    EXPECT_EQ(countMixes(y), 2);
    EXPECT_STREQ(getDefaultMix(y->mixes)->name, "Chorus");
    KMix* verse = getNamedMix(y->mixes, "Verse");
    ASSERT_NE(verse, nullptr);
    EXPECT_EQ(mixHasTrack(verse, "Drums"), 1);
    EXPECT_EQ(mixHasTrack(verse, "Voice"), 1);
    EXPECT_EQ(verse->trackCount, 2);
    EXPECT_DOUBLE_EQ(getMixEltLevel(verse, "Drums"), 0.5);
    EXPECT_DOUBLE_EQ(getMixEltLevel(verse, "Band"), 2.0);
    EXPECT_DOUBLE_EQ(verse->masterLevel, 0.8);
    EXPECT_DOUBLE_EQ(verse->masterPan, -0.1);
    ASSERT_NE(verse->equalizer, nullptr);
    EXPECT_EQ(getEqCount(verse->equalizer), 4);
    EXPECT_DOUBLE_EQ(getEqAmpl(verse->equalizer, 2), 0.75);
    // Reading applies the default mix, Chorus, which holds Keys, so Keys reads status 2.
    EXPECT_EQ(getEltStatus(y, "Keys"), 2) << "the default mix is applied after reading";
}

TEST(RoundTrip, WritingIsLocaleIndependent)
{
    const char* saved = setlocale(LC_NUMERIC, nullptr);
    std::string previous = saved ? saved : "C";
    // Skipped when neither comma locale is installed. Only EXPECT checks stand between the switch
    // and the restore, so the previous locale comes back even when one of them fails.
    if (!setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    DocBuilder b;
    b.track("A");
    setMasterLevel(b.doc(), 0.5);
    char* text = writeDescText(b.doc());
    EXPECT_NE(strstr(text, "<MASTERLEVEL>0.500000</MASTERLEVEL>"), nullptr);
    DocBuilder read;
    EXPECT_EQ(readDescText(read.doc(), text), 1);
    EXPECT_DOUBLE_EQ(getMasterLevel(read.doc()), 0.5);
    qlx_free(text);
    setlocale(LC_NUMERIC, previous.c_str());
}

TEST(RoundTrip, EveryExportMakesANewKeyAndLeavesEmptyConstraintsOut)
{
    DocBuilder b;
    b.track("A").constraint(QLX_CONST_EQUIV, "Lonely", {});
    char* first = writeDescText(b.doc());
    // The key is copied before the second write, because that write replaces it.
    std::string key1 = b.doc()->fileKey;
    char* second = writeDescText(b.doc());
    EXPECT_NE(key1, std::string(b.doc()->fileKey));
    // Lonely has no members and is not written at all.
    EXPECT_EQ(strstr(first, "Lonely"), nullptr);
    // Every key character lies between '0' and 'z' and is neither angle bracket, so the key can
    // sit inside an FKEY node.
    for (char c : key1)
        EXPECT_TRUE(c >= '0' && c <= 'z' && c != '<' && c != '>') << c;
    qlx_free(first);
    qlx_free(second);
}

// What a description writes reads back, whatever it leaves out: a father
// never lists a son that is not written.
TEST(RoundTrip, LeftOutConstraintsAreNotListedByTheirFathers)
{
    // Outer holds A and Inner, while OnlyEmpty holds only Inner, which is empty. All and OneOf are
    // never written, so Holder reads back with B alone.
    DocBuilder b;
    b.track("A").track("B");
    // Emptied while inside another group; the outer one then holds only it.
    b.group("Outer", {"A"}).group("Inner", {}).group("OnlyEmpty", {});
    ASSERT_EQ(addSon(b.doc(), "Outer", "Inner"), 1);
    ASSERT_EQ(addSon(b.doc(), "OnlyEmpty", "Inner"), 1);
    // Kinds 12 and 13 are never written, wherever they stand.
    b.constraint(QLX_CONST_ALL, "All", {"B"}).constraint(QLX_CONST_EXCLU, "OneOf", {"A", "B"});
    b.group("Holder", {"All", "OneOf", "B"});
    setMixEltLevel(b.doc()->mixes->current, "All", 2.0);
    KMix* verse = newMixNamed("Verse");
    addTrackToMix(verse, trackChunkOf(b.elt("A")));
    setMixEltLevel(verse, "Inner", 2.0);
    setMixEltLevel(verse, "OneOf", 2.0);
    insertMix(b.doc(), verse, QLX_MIX_DEFAULT);

    // With regenerate 1, the export form, Inner and then OnlyEmpty are left out, and Verse's level
    // for Inner reads back as -1. With 0, the project form, both stay and the level 2.0 survives.
    for (int regenerate : {1, 0}) {
        SCOPED_TRACE(regenerate ? "export" : "project");
        XmlObject* tree = buildDescTree(b.doc(), regenerate);
        const std::string text = serialised(tree);
        freeXmlObject(tree);
        DocBuilder read("copy");
        ASSERT_EQ(readDescText(read.doc(), text.c_str()), 1) << text;
        EXPECT_EQ(takeNames(getConstMembers(read.doc(), "Holder", nullptr), 1), Names{"B"});
        EXPECT_EQ(getElt(read.doc(), "All"), nullptr);
        EXPECT_EQ(getElt(read.doc(), "OneOf"), nullptr);
        EXPECT_EQ(text.find("<NAME>OneOf</NAME>"), std::string::npos);
        EXPECT_EQ(getElt(read.doc(), "Inner") != nullptr, regenerate == 0);
        EXPECT_EQ(getElt(read.doc(), "OnlyEmpty") != nullptr, regenerate == 0)
            << "emptiness climbs up when empty constraints are left out";
        EXPECT_EQ(getMixEltLevel(getNamedMix(read.doc()->mixes, "Verse"), "Inner"),
                  regenerate ? -1.0 : 2.0);
    }
}

// Gone names no element, so the mix level set for it must not reach the text.
TEST(RoundTrip, LevelsOfMissingElementsAreNeverWritten)
{
    DocBuilder b;
    b.track("A");
    KMix* verse = newMixNamed("Verse");
    addTrackToMix(verse, trackChunkOf(b.elt("A")));
    setMixEltLevel(verse, "Gone", 2.0);
    insertMix(b.doc(), verse, QLX_MIX_DEFAULT);
    char* text = writeDescText(b.doc());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(strstr(text, "Gone"), nullptr) << text;
    qlx_free(text);
}

// The same document always gives the same text, and what is read back
// keeps the order of its elements, mixes and song pairs.
TEST(RoundTrip, OrderSurvivesAndSavingIsDeterministic)
{
    // Ten empty groups named 01 to 10, with Drums put into 07, six song pairs and five mixes,
    // where Intro is the default. These give enough entries for an ordering slip to show in the
    // text.
    DocBuilder b;
    b.track("Drums").track("Bass");
    for (int i = 1; i <= 10; ++i) {
        char name[8];
        // name holds two digits and the terminator, well within its 8 bytes.
        snprintf(name, sizeof name, "%02d", i);
        b.group(name, {});
    }
    ASSERT_EQ(addSon(b.doc(), "07", "Drums"), 1);
    b.group("Rhythm", {"Bass"}).group("Harmony", {});
    for (const char* key : {"TITLE", "ARTIST", "YEAR", "GENRE", "ALBUM", "COMMENT"})
        setSongInfo(b.doc(), key, key);
    for (const char* mix : {"Verse", "Chorus", "Bridge", "Intro", "Outro"}) {
        KMix* m = newMixNamed(mix);
        addTrackToMix(m, trackChunkOf(b.elt("Drums")));
        setMixEltLevel(m, "Rhythm", 0.5);
        setMixEltLevel(m, "03", 0.25);
        insertMix(b.doc(), m, strcmp(mix, "Intro") == 0 ? QLX_MIX_DEFAULT : QLX_MIX_NAMED);
    }
    auto write = [](KFile* doc) {
        XmlObject* tree = buildDescTree(doc, 0);
        std::string text = serialised(tree);
        freeXmlObject(tree);
        return text;
    };
    const std::string first = write(b.doc());
    // Song pairs set again and a mix replaced: the table's history changes,
    // the document does not.
    for (const char* key : {"ARTIST", "TITLE"})
        setSongInfo(b.doc(), key, key);
    KMix* again = copyMix(getNamedMix(b.doc()->mixes, "Verse"));
    insertMix(b.doc(), again, QLX_MIX_NAMED);
    EXPECT_EQ(write(b.doc()), first);

    DocBuilder read("copy");
    ASSERT_EQ(readDescText(read.doc(), first.c_str()), 1);
    int n = 0, m = 0;
    EXPECT_EQ(takeNames(getTreeEltNames(read.doc(), &n), n),
              takeNames(getTreeEltNames(b.doc(), &m), m));
    EXPECT_EQ(write(read.doc()), first) << "save, reload and save again gives the same bytes";
}

// Angle brackets are refused with QLX_ERR_TEXT in names, comments, song values and keys, file
// paths and mix names. An empty song key and "/TITLE" are refused as well, and a mix name with a
// bracket gives no mix.
TEST(TextRefusal, AngleBracketsNeverEnterTheDocument)
{
    DocBuilder b;
    b.track("A");
    EXPECT_EQ(createTrackFromStream(b.doc(), "a<b", 0, nullptr, 1, -1), QLX_ERR_TEXT);
    EXPECT_EQ(createConst(b.doc(), QLX_CONST_EQUIV, "g>", nullptr), QLX_ERR_TEXT);
    EXPECT_EQ(renameElt(b.doc(), "A", "<A>"), QLX_ERR_TEXT);
    EXPECT_EQ(setEltComment(b.doc(), "A", "x < y"), QLX_ERR_TEXT);
    EXPECT_EQ(setSongInfo(b.doc(), "TITLE", "<b>bold</b>"), QLX_ERR_TEXT);
    EXPECT_EQ(setSongInfo(b.doc(), "/TITLE", "x"), QLX_ERR_TEXT);
    EXPECT_EQ(setSongInfo(b.doc(), "", "x"), QLX_ERR_TEXT);
    EXPECT_EQ(newMixNamed("a>b"), nullptr);
    EXPECT_EQ(createTrackFromFile(b.doc(), "B", 0, nullptr, "/music/<b>.wav", -1, nullptr),
              QLX_ERR_TEXT);
    EXPECT_EQ(attachAudioFile(b.doc(), "A", "/music/a>.wav"), QLX_ERR_TEXT);
    addTrackToCurrent(b.doc(), "A");
    EXPECT_EQ(saveCurrentMix(b.doc(), "x<y"), QLX_ERR_TEXT);
    // After all the refusals the document still holds only A and no mix.
    EXPECT_EQ(countElts(b.doc()), 1);
    EXPECT_EQ(countMixes(b.doc()), 0);
}

TEST(MixText, BindsOnlyToTheDocumentItCameFrom)
{
    DocBuilder b;
    buildRichDocument(b);
    generateFileKey(b.doc());
    // The mix text's root is YVRA_MIX, and the key read from the text equals the writing
    // document's file key.
    XmlObject* tree = buildMixTree(b.doc(), "Verse", "YVRA_MIX");
    ASSERT_NE(tree, nullptr);
    char* text = serializeXmlObject(nullptr, tree);
    freeXmlObject(tree);
    char* key = getMixTextKey(text);
    EXPECT_STREQ(key, b.doc()->fileKey);
    qlx_free(key);

    // The same piece under another key refuses the mix and changes nothing.
    DocBuilder other;
    buildRichDocument(other);
    generateFileKey(other.doc());
    removeMix(other.doc(), "Verse");
    // The other document has its own key, so it refuses the text with -6 and keeps its one
    // remaining mix, Chorus.
    EXPECT_EQ(readMixText(other.doc(), text), -6);
    EXPECT_EQ(countMixes(other.doc()), 1);

    // The document itself takes it back, replacing its own Verse.
    removeMix(b.doc(), "Verse");
    ASSERT_EQ(readMixText(b.doc(), text), 1);
    KMix* verse = getNamedMix(b.doc()->mixes, "Verse");
    ASSERT_NE(verse, nullptr);
    // The mix is bound again to the document's own Drums track, and its equalizer comes back with
    // it.
    EXPECT_EQ(verse->tracks->data, trackChunkOf(b.elt("Drums")));
    EXPECT_NE(verse->equalizer, nullptr);
    qlx_free(text);

    // -3 for text with no tag, -4 for a description root where a mix root is expected, and -5 for
    // a mix root with a key but no version.
    EXPECT_EQ(readMixText(b.doc(), "nothing"), -3);
    EXPECT_EQ(readMixText(b.doc(), "<QUELM><VERSION>2</VERSION></QUELM>"), -4);
    EXPECT_EQ(readMixText(b.doc(), "<YVRA_MIX><FKEY>k</FKEY></YVRA_MIX>"), -5);
}

TEST(MixText, FailingMixChangesNothing)
{
    DocBuilder b;
    b.track("A");
    generateFileKey(b.doc());
    std::string text = "<YVRA_MIX><VERSION>2.0</VERSION><FKEY>" + std::string(b.doc()->fileKey) +
                       "</FKEY><QLMIX><NAME>Good</NAME><S_TRACK><NAME>A</NAME></S_TRACK></QLMIX>"
                       "<QLMIX><DEFAULT>NO</DEFAULT></QLMIX></YVRA_MIX>";
    long before = balance();
    // The second mix has no name, so the whole text fails with -7. The first mix, Good, is not
    // kept either, and the balance shows nothing leaked.
    EXPECT_EQ(readMixText(b.doc(), text.c_str()), -7);
    EXPECT_EQ(countMixes(b.doc()), 0);
    EXPECT_EQ(balance(), before);
}

TEST(MixText, RepeatedNamesReplaceTheDocumentsMixAndEachOther)
{
    // Reading a mix back into the document it came from, twice, and a mix
    // file that names the same mix twice (append mode writes such files).
    DocBuilder b;
    b.track("A").track("B");
    generateFileKey(b.doc());
    const std::string head =
        "<YVRA_MIX><VERSION>2.0</VERSION><FKEY>" + std::string(b.doc()->fileKey) + "</FKEY>";
    const std::string onA = "<QLMIX><NAME>M</NAME><S_TRACK><NAME>A</NAME></S_TRACK></QLMIX>";
    const std::string onB = "<QLMIX><NAME>M</NAME><S_TRACK><NAME>B</NAME></S_TRACK></QLMIX>";
    const long before = balance();
    // Reading onA twice replaces M each time, and with onA followed by onB in one text, the later
    // M wins and holds B. Either way one mix remains.
    for (const std::string& mixes : {onA, onA, onA + onB}) {
        ASSERT_EQ(readMixText(b.doc(), (head + mixes + "</YVRA_MIX>").c_str()), 1) << mixes;
        KMix* mix = getNamedMix(b.doc()->mixes, "M");
        ASSERT_NE(mix, nullptr);
        ASSERT_EQ(mix->trackCount, 1);
        EXPECT_EQ(mix->tracks->data, trackChunkOf(b.elt(mixes == onA ? "A" : "B"))) << mixes;
    }
    EXPECT_EQ(countMixes(b.doc()), 1);
    removeMix(b.doc(), "M");
    EXPECT_EQ(balance(), before);
}

// Against the document, 2.0 gives 1 and 3.0 gives -2, and a null reference gives 0. checkVersion
// alone refuses 3.0 with -1.
TEST(FileKey, VersionAgainstAReference)
{
    DocBuilder b;
    EXPECT_EQ(checkVersionAgainst(2.0, b.doc()), 1);
    EXPECT_EQ(checkVersionAgainst(3.0, b.doc()), -2);
    EXPECT_EQ(checkVersionAgainst(2.5, nullptr), 0);
    EXPECT_EQ(checkVersion(3.0), -1);
}

} // namespace
