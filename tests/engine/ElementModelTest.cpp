/*
 * Exercises the element model of a document. The areas covered are creation and freeing, the name
 * registry with its dense numbering, two-sided father and son links, deletion, renaming, automatic
 * constraint names, stored mix levels, walks over shared sub-graphs, song information, copying and
 * validity checks. Each test builds its document through DocBuilder, whose destructor frees it at
 * the end of the scope. expectDenseNumbers checks the numbering invariant after edits that move
 * elements. balance compares allocator counters before and after a scope to show that freeing
 * released what was made.
 */
#include "DocBuilder.h"
#include "KLevel.h"
#include "KMix.h"
#include "KMuteSolo.h"
#include "KStreamFormat.h"

#include <cstring>

namespace {

// Blocks allocated and not yet released, from the allocator's counters. An equal value before and
// after a scope means the scope released as many blocks as it made.
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

// Numbers are dense and each registry entry sits at its own number.
void expectDenseNumbers(KFile* doc)
{
    // The array length must match countElts. An ASSERT failure returns from this helper before the
    // loop could read slots that do not exist.
    ASSERT_EQ(doc->eltCount, countElts(doc));
    for (int i = 0; i < doc->eltCount; ++i) {
        // A null slot would mean a deletion left a hole instead of moving the last element into
        // it.
        ASSERT_NE(doc->eltArray[i], nullptr) << "hole at " << i;
        EXPECT_EQ(doc->eltArray[i]->number, i);
        // A lookup by the stored name must give back the same pointer, which ties the registry to
        // the array slot.
        EXPECT_EQ(getElt(doc, doc->eltArray[i]->name), doc->eltArray[i]);
    }
}

// Checks the fresh document's defaults: name, a 44100 Hz format, export flag 1, master level 1, a
// current mix named "Current Mix" and no elements.
TEST(Document, NewDocumentHasItsDefaultsAndRefusesNewerVersions)
{
    DocBuilder b;
    KFile* doc = b.doc();
    EXPECT_STREQ(doc->name, "song");
    EXPECT_EQ(doc->format->rate, 44100.0);
    EXPECT_EQ(doc->exportFlag, 1);
    EXPECT_EQ(doc->masterLevel, 1.0);
    EXPECT_STREQ(doc->mixes->current->name, "Current Mix");
    EXPECT_EQ(countElts(doc), 0);

    // Version 3.0 is refused with null. Version 2.5 with a null name still builds a document,
    // which must then be freed by hand.
    EXPECT_EQ(newKFile("newer", 3.0), nullptr);
    KFile* between = newKFile(nullptr, 2.5);
    EXPECT_NE(between, nullptr);
    freeKFile(between);
    // Freeing null reports 1, the same as a successful free.
    EXPECT_EQ(freeKFile(nullptr), 1);
}

// Runs most allocating calls on one document, including a copy that is freed at once, then checks
// the balance after the builder is gone.
TEST(Document, FreeingReturnsTheAllocatorToItsBalance)
{
    long before = balance();
    {
        DocBuilder b;
        b.track("A").track("B").track("C").group("G", {"A", "B"}).exclusion("X", {"B", "C"});
        b.implication("I", "A", {"C"});
        setSongInfo(b.doc(), "TITLE", "Song");
        setEltComment(b.doc(), "A", "lead");
        // The coefficient is allocated here and handed to setMixLaw. The final balance matches
        // only if freeing the document releases it too.
        double* coefficient = static_cast<double*>(qlx_malloc(sizeof(double)));
        *coefficient = 1.5;
        ASSERT_EQ(setMixLaw(b.doc(), "I", QLX_LAW_UPPER, coefficient), 1);
        KFile* copy = copyKFile(b.doc());
        ASSERT_NE(copy, nullptr);
        freeKFile(copy);
        EXPECT_EQ(deleteElt(b.doc(), "G"), 1);
        EXPECT_EQ(removeTrack(b.doc(), "B"), 1);
    }
    EXPECT_EQ(balance(), before);
}

// -101 marks a name already taken, whether by a track or by a constraint, and the first element
// stays the only one.
TEST(Registry, NamesAreUniqueAcrossKinds)
{
    DocBuilder b;
    b.track("A");
    EXPECT_EQ(createTrackFromStream(b.doc(), "A", 0, nullptr, 10, -1), -101);
    EXPECT_EQ(createConst(b.doc(), QLX_CONST_EQUIV, "A", nullptr), -101);
    EXPECT_EQ(countElts(b.doc()), 1);
    EXPECT_EQ(getElt(b.doc(), "a"), nullptr) << "lookups are case-sensitive";
}

// A has two fathers: the visible group G and the hidden exclusion X, which DocBuilder hides after
// creating it.
TEST(Registry, SonLinksAreTwoSided)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}).exclusion("X", {"A"});
    KElt* a = b.elt("A");
    EXPECT_EQ(g_slist_length(a->fathers), 2u);
    // X is hidden, so G is the one visible father.
    EXPECT_EQ(getVisibleFather(a), b.elt("G"));
    EXPECT_EQ(isFatherOf(b.doc(), "X", "A"), 1);
    EXPECT_EQ(isFatherOf(b.doc(), "A", "A"), 0);
    EXPECT_EQ(isAncestorOf(b.doc(), "G", "A"), 1);
    // isAncestorOf counts an element as its own ancestor, unlike isFatherOf just above.
    EXPECT_EQ(isAncestorOf(b.doc(), "A", "A"), 1);
    // A sits one level under the root G and reports depth 2.
    EXPECT_EQ(getEltDepth(b.doc(), "A"), 2);
    EXPECT_EQ(isRootElt(b.doc(), "G"), 1);
    // An unknown name gives -2, which is distinct from 0 for an existing element that is not a
    // root.
    EXPECT_EQ(isRootElt(b.doc(), "nothing"), -2);
    EXPECT_EQ(countLinkedTracks(b.doc()), 2);

    int n = 0;
    // getFatherNames fills n before takeNames reads it through its reference parameter. Here the
    // order is G then X, the order the constraints were made.
    EXPECT_EQ(takeNames(getFatherNames(b.doc(), "A", &n), n), (Names{"G", "X"}));
    EXPECT_EQ(takeNames(getConstMembers(b.doc(), "G", &n), n), (Names{"A", "B"}));

    EXPECT_EQ(detachSon(b.doc(), "G", "A"), 1);
    // A second detach of the same pair gives -1, and a track in the father position gives -2.
    EXPECT_EQ(detachSon(b.doc(), "G", "A"), -1) << "no longer a son";
    EXPECT_EQ(detachSon(b.doc(), "A", "B"), -2) << "a track is no constraint";
    // The constraint's own son count drops from 2 to 1 along with the link.
    EXPECT_EQ(static_cast<KConstChunk*>(b.elt("G")->chunk)->sonCount, 1);
    // Only the hidden X is left above A, so there is no visible father.
    EXPECT_EQ(getVisibleFather(a), nullptr);
}

// C holds the last number, 2, so deleting it only shortens the array and leaves A at 0 and B at 1.
TEST(Deleting, LastNumberedElementOnlyShortensTheArray)
{
    DocBuilder b;
    b.track("A").track("B").track("C");
    ASSERT_EQ(deleteElt(b.doc(), "C"), 1);
    expectDenseNumbers(b.doc());
    EXPECT_EQ(b.elt("B")->number, 1);
}

// A holds number 0 and G holds 3. Deleting A moves G into slot 0 and renumbers it, and also takes
// A out of G's sons.
TEST(Deleting, LastElementMovesIntoTheHole)
{
    DocBuilder b;
    b.track("A").track("B").track("C").group("G", {"A", "B"});
    ASSERT_EQ(deleteElt(b.doc(), "A"), 1);
    expectDenseNumbers(b.doc());
    EXPECT_EQ(b.elt("G")->number, 0);
    int n = 0;
    EXPECT_EQ(takeNames(getConstMembers(b.doc(), "G", &n), n), (Names{"B"}));
    // Deleting a name already gone gives -2, and a null document gives -1.
    EXPECT_EQ(deleteElt(b.doc(), "A"), -2);
    EXPECT_EQ(deleteElt(nullptr, "A"), -1);
}

// One deletion case: the name deleted, the constraints made in that order, and the constraint
// names expected afterwards in number order.
struct ConstNamingCase {
    const char* deleted;
    Names before; // constraints made, in order
    Names after;  // constraint names left, by number
};

class ConstNaming : public ::testing::TestWithParam<ConstNamingCase> {};

// Builds track T at number 0, then one EQUIV constraint per name, each holding T. It deletes one
// and lists the constraint names left by number.
TEST_P(ConstNaming, AutomaticNamesStayDense)
{
    const ConstNamingCase& c = GetParam();
    DocBuilder b;
    b.track("T");
    for (const std::string& name : c.before)
        b.constraint(QLX_CONST_EQUIV, name.c_str(), {"T"});
    ASSERT_EQ(deleteElt(b.doc(), c.deleted), 1);
    Names left;
    // Walking the numbers, not the registry, gives the order by number. The kind test skips T.
    for (int i = 0; i < b.doc()->eltCount; ++i)
        if (b.doc()->eltArray[i]->kind == QLX_ELT_CONST)
            left.emplace_back(b.doc()->eltArray[i]->name);
    EXPECT_EQ(left, c.after);
    expectDenseNumbers(b.doc());
}

// T holds number 0, so the three constraints sit at 1, 2 and 3. In the first case Const_2 moves
// from 3 to 1, while Const_1 stays at 2. In the last case Keys moves from 3 into Drums' slot 1 and
// keeps its name, which gives Keys, Bass.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstNaming,
    ::testing::Values(
        // Const_2 moves into Const_0's slot and takes its name.
        ConstNamingCase{"Const_0", {"Const_0", "Const_1", "Const_2"}, {"Const_0", "Const_1"}},
        // Deleting the highest one renames nothing.
        ConstNamingCase{"Const_2", {"Const_0", "Const_1", "Const_2"}, {"Const_0", "Const_1"}},
        // A constraint with a name of its own hands it to Const_(c-1).
        ConstNamingCase{"Drums", {"Const_0", "Drums", "Const_2"}, {"Const_0", "Drums"}},
        // Without a Const_(c-1) nothing is renamed.
        ConstNamingCase{"Drums", {"Drums", "Bass", "Keys"}, {"Keys", "Bass"}}));

// Renaming A must carry over to the registry key, the implication's implying name and the level a
// named mix stores under the old name.
TEST(Renaming, ImplicationsMixesAndRegistryFollow)
{
    DocBuilder b;
    b.track("A").track("B").implication("I", "A", {"B"});
    KMix* mix = newMixNamed("Verse");
    setMixEltLevel(mix, "A", 0.5);
    addNamedMix(b.doc()->mixes, mix);

    ASSERT_EQ(renameElt(b.doc(), "A", "Lead"), 1);
    EXPECT_EQ(getElt(b.doc(), "A"), nullptr);
    ASSERT_NE(getElt(b.doc(), "Lead"), nullptr);
    EXPECT_STREQ(getImplyFrom(b.doc(), "I"), "Lead");
    EXPECT_EQ(getMixEltLevel(mix, "Lead"), 0.5);
    // -1.0 from getMixEltLevel means the mix stores no level under that name.
    EXPECT_EQ(getMixEltLevel(mix, "A"), -1.0);

    // Renaming to a name in use or to an empty name gives -1, and renaming a missing element gives
    // -2.
    EXPECT_EQ(renameElt(b.doc(), "Lead", "B"), -1) << "names stay unique";
    EXPECT_EQ(renameElt(b.doc(), "Lead", ""), -1);
    EXPECT_EQ(renameElt(b.doc(), "missing", "Z"), -2);
}

TEST(AutomaticNames, DeletionRenamesOnlyConstraints)
{
    // Three constraints: "Const_2" would be the one renumbered, but here it
    // is a track.
    DocBuilder b;
    b.track("a").track("Const_2");
    // With three constraints, the import group, G1 and G2, the automatic name that would be
    // renumbered is Const_2. That name belongs to a track.
    b.group("__ImportAudioGrp__", {}).group("G1", {"a"}).group("G2", {"Const_2"});
    // constRenamedOnDelete reports which element a deletion would rename. Here it reports none, so
    // the track keeps its name.
    EXPECT_EQ(constRenamedOnDelete(b.doc(), "G1"), nullptr);
    ASSERT_EQ(deleteElt(b.doc(), "G1"), 1);
    EXPECT_NE(getElt(b.doc(), "Const_2"), nullptr);
    EXPECT_EQ(getElt(b.doc(), "G1"), nullptr);
    // The track's chunk still points back at the element registered under Const_2.
    EXPECT_EQ(trackChunkOf(getElt(b.doc(), "Const_2"))->elt, getElt(b.doc(), "Const_2"));
    // A track is never renumbered, and deleting a track renames nothing.
    DocBuilder c;
    // A track named Const_1 and two constraints E and F. Removing track T must leave the name
    // Const_1 on its track.
    c.track("Const_1").track("T").constraint(QLX_CONST_EQUIV, "E", {"T"});
    c.constraint(QLX_CONST_EQUIV, "F", {"T"});
    ASSERT_EQ(removeTrack(c.doc(), "T"), 1);
    EXPECT_NE(getElt(c.doc(), "Const_1"), nullptr);
    // Automatic names are "Const_" followed by decimal digits with no leading zero.
    for (const char* name : {"Const_0", "Const_7", "Const_12"})
        EXPECT_TRUE(isAutomaticConstName(name)) << name;
    // An empty number, a leading zero, trailing letters, lower case, a sign or a different word
    // each fail the rule.
    for (const char* name : {"Const_", "Const_01", "Const_1a", "const_1", "Const_-1", "Drums"})
        EXPECT_FALSE(isAutomaticConstName(name)) << name;
}

// G's level 2.0 in Verse and 0.5 in the current mix must both go when G is deleted, while the son
// A keeps its own level.
TEST(Deleting, LevelsOfTheElementLeaveEveryMix)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A"});
    KMix* verse = newMixNamed("Verse");
    addTrackToMix(verse, trackChunkOf(b.elt("A")));
    setMixEltLevel(verse, "G", 2.0);
    // insertMix makes Verse one of the document's mixes, so the deletion reaches it.
    insertMix(b.doc(), verse, QLX_MIX_NAMED);
    setMixEltLevel(b.doc()->mixes->current, "G", 0.5);
    addTrackToMix(b.doc()->mixes->current, trackChunkOf(b.elt("B")));

    ASSERT_EQ(deleteElt(b.doc(), "G"), 1);
    EXPECT_EQ(getMixEltLevel(verse, "G"), -1.0);
    EXPECT_EQ(getMixEltLevel(b.doc()->mixes->current, "G"), -1.0);
    EXPECT_EQ(getMixEltLevel(verse, "A"), 1.0) << "the sons keep theirs";
    // A later element of the same name starts without a stored level.
    b.group("G", {"B"});
    // The new G, with the same name, finds no stored level left behind by the old one.
    EXPECT_EQ(getMixEltLevel(verse, "G"), -1.0);
    // A track deleted directly leaves the selections too.
    ASSERT_EQ(deleteElt(b.doc(), "B"), 1);
    // Deleting B directly also drops it from the current mix's track selection, leaving a count of
    // 0.
    EXPECT_EQ(b.doc()->mixes->current->trackCount, 0);
    EXPECT_EQ(getMixEltLevel(b.doc()->mixes->current, "B"), -1.0);
}

// Layers of two constraints, each holding both constraints of the next
// layer: 2 x depth elements, 2^depth paths from the top to the bottom.
void buildDiamonds(DocBuilder& b, int depth)
{
    // Layers are made from the bottom up, so every name passed to addSon already names an element.
    b.track("Bottom");
    for (int i = depth - 1; i >= 0; --i) {
        const std::string a = "A" + std::to_string(i), c = "B" + std::to_string(i);
        const std::string nextA = "A" + std::to_string(i + 1), nextB = "B" + std::to_string(i + 1);
        // In the bottom layer, A gets Bottom through group. B is made empty and gets Bottom
        // through addSon.
        if (i == depth - 1) {
            b.group(a.c_str(), {"Bottom"});
            b.group(c.c_str(), {});
            ASSERT_EQ(addSon(b.doc(), c.c_str(), "Bottom"), 1);
        } else {
            b.group(a.c_str(), {});
            b.group(c.c_str(), {});
            // Each of the layer's two groups takes both groups of the next layer, which doubles
            // the paths per layer. With depth 2 that gives A0→A1→Bottom, A0→B1→Bottom,
            // B0→A1→Bottom and B0→B1→Bottom.
            for (const std::string& father : {a, c})
                for (const std::string& son : {nextA, nextB})
                    ASSERT_EQ(addSon(b.doc(), father.c_str(), son.c_str()), 1);
        }
    }
}

TEST(Walks, MeetEachElementOnceHoweverManyPathsLeadToIt)
{
    DocBuilder b;
    // Depth 48 gives 96 groups above Bottom and 2^48 paths from the top layer down to it.
    buildDiamonds(b, 48);
    // Each of these walked every path before; 2^48 of them never end.
    changeLevel(b.elt("A0"), -30);
    // One level change at A0 leaves Bottom's effective gain at 0.5.
    EXPECT_DOUBLE_EQ(b.elt("Bottom")->level->effectiveGain, 0.5);
    // Bottom is not an ancestor of A0, and finding that out walks down the whole graph from
    // Bottom.
    EXPECT_EQ(isAncestorOf(b.doc(), "Bottom", "A0"), 0);
    EXPECT_EQ(isAncestorOf(b.doc(), "A0", "Bottom"), 1);
    setEltSolo(b.doc(), "A0", 1);
    int count = 0;
    KTrackChunk** soloed = getSoloTracks(b.doc(), &count);
    // Bottom is reached along many paths but is listed as a soloed track once.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(soloed[0], trackChunkOf(b.elt("Bottom")));
    // The caller frees the array of soloed tracks with qlx_free.
    qlx_free(soloed);
    setEltMute(b.doc(), "A0", 1);
    EXPECT_EQ(isEltMuted(b.elt("Bottom")), 1);
    hideEltTree(b.elt("A0"));
    EXPECT_EQ(b.elt("Bottom")->visible, 0);
}

// Removing A must take it out of G, out of the hidden exclusion X and out of the current mix's
// track selection.
TEST(RemovingTracks, LeavesEveryFatherAndMix)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}).exclusion("X", {"A", "B"});
    addTrackToMix(b.doc()->mixes->current, trackChunkOf(b.elt("A")));
    ASSERT_EQ(removeTrack(b.doc(), "A"), 1);
    EXPECT_EQ(b.doc()->mixes->current->trackCount, 0);
    EXPECT_EQ(getConstMemberCount(b.doc(), "G"), 1);
    EXPECT_EQ(getConstMemberCount(b.doc(), "X"), 1);
    // removeTrack refuses a constraint name with -2.
    EXPECT_EQ(removeTrack(b.doc(), "G"), -2);
    expectDenseNumbers(b.doc());
}

TEST(SongInformation, KeySetTwiceKeepsOneEntryWithTheSecondValue)
{
    DocBuilder b;
    EXPECT_EQ(setSongInfo(b.doc(), "TITLE", "First"), 1);
    EXPECT_EQ(setSongInfo(b.doc(), "TITLE", "Second"), 1);
    EXPECT_EQ(setSongInfo(b.doc(), "YEAR", "2026"), 1);
    int n = 0;
    qlx_free(getSongInfoList(b.doc(), &n));
    // Four strings come back for the two keys TITLE and YEAR, so the second TITLE replaced the
    // first rather than adding an entry.
    EXPECT_EQ(n, 4);
    EXPECT_STREQ(getSongInfo(b.doc(), "TITLE"), "Second");
    EXPECT_EQ(removeSongInfo(b.doc(), "YEAR"), 1);
    // Removing a key that is gone gives -3.
    EXPECT_EQ(removeSongInfo(b.doc(), "YEAR"), -3);
    EXPECT_EQ(clearSongInfo(b.doc()), 1);
    EXPECT_EQ(getSongInfo(b.doc(), "TITLE"), nullptr);
}

// Numbers here are A 0, B 1, G 2 and X 3, the creation order.
TEST(Queries, NameListsFollowRegistryOrNumberOrder)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A"}).exclusion("X", {"B"});
    EXPECT_EQ(countTracks(b.doc()), 2);
    EXPECT_EQ(countConsts(b.doc()), 2);
    int n = 0;
    // X, the hidden exclusion, is absent from the tree names.
    EXPECT_EQ(takeNames(getTreeEltNames(b.doc(), &n), n), (Names{"A", "B", "G"}));
    EXPECT_STREQ(getEltNameByNum(b.doc(), 3), "X");
    EXPECT_EQ(getEltNameByNum(b.doc(), 4), nullptr);
    // getTrackNames takes no count, so the count of 2 from countTracks is passed to takeNames.
    EXPECT_EQ(takeNames(getTrackNames(b.doc()), 2).size(), 2u);
    for (int i = 0; i < countTracks(b.doc()); ++i)
        EXPECT_EQ(getElt(b.doc(), getTrackNameAt(b.doc(), i))->kind, QLX_ELT_TRACK);
    // Index 2 is past the two tracks and gives null. getEltNameAt(4) is past the four elements and
    // also gives null.
    EXPECT_EQ(getTrackNameAt(b.doc(), 2), nullptr);
    EXPECT_EQ(getEltNameAt(b.doc(), 4), nullptr);
}

// The copy must have its own elements, links, implying string and song info, so that editing it
// leaves the source as it was.
TEST(Copying, CopySharesNothingWithItsSource)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}).implication("I", "A", {"B"});
    setSongInfo(b.doc(), "TITLE", "Song");
    KFile* copy = copyKFile(b.doc());
    ASSERT_NE(copy, nullptr);

    KElt* copiedA = getElt(copy, "A");
    ASSERT_NE(copiedA, nullptr);
    EXPECT_NE(copiedA, b.elt("A"));
    EXPECT_EQ(getVisibleFather(copiedA), getElt(copy, "G"));
    // G's first son in the copy is the copied A, not the source's A.
    EXPECT_EQ(static_cast<KConstChunk*>(getElt(copy, "G")->chunk)->sons->data, copiedA);
    // The strings are compared as pointers: the copy's implying name is a separate string.
    EXPECT_NE(getImplyFrom(copy, "I"), getImplyFrom(b.doc(), "I"));
    EXPECT_STREQ(getSongInfo(copy, "TITLE"), "Song");
    expectDenseNumbers(copy);

    ASSERT_EQ(renameElt(copy, "A", "Lead"), 1);
    ASSERT_EQ(deleteElt(copy, "B"), 1);
    EXPECT_NE(b.elt("A"), nullptr);
    // After the copy's A is renamed, the source's implication still names A.
    EXPECT_STREQ(getImplyFrom(b.doc(), "I"), "A");
    EXPECT_EQ(getConstMemberCount(b.doc(), "G"), 2);
    freeKFile(copy);
}

// Documents holding a QLX_CONST_ALL or QLX_CONST_EXCLU constraint cannot be copied, and copyKFile
// gives null for them.
TEST(Copying, KindsWithoutCopyRulesGiveNull)
{
    for (int kind : {QLX_CONST_ALL, QLX_CONST_EXCLU}) {
        DocBuilder b;
        b.track("A").constraint(kind, "C", {"A"});
        EXPECT_EQ(copyKFile(b.doc()), nullptr) << kind;
    }
    EXPECT_EQ(copyKFile(nullptr), nullptr);
}

TEST(Validity, WalkRepairsWhatItCanAndReportsTheRest)
{
    DocBuilder b;
    // Group bounds {5, 1} over two sons: min 5 is above the son count and max 1 is below min.
    b.track("A").track("B").group("G", {"A", "B"}, 5, 1);
    trackChunkOf(b.elt("A"))->date = -10;
    // checkElts repairs these faults and still returns 1. The date of -10 goes to 0, min goes down
    // to 2 and max goes up to meet it.
    EXPECT_EQ(checkElts(b.doc()), 1);
    EXPECT_EQ(trackChunkOf(b.elt("A"))->date, 0);
    int* bounds = getGroupParams(b.doc(), "G");
    EXPECT_EQ(bounds[0], 2) << "min clamped to the son count";
    EXPECT_EQ(bounds[1], 2) << "max raised to min";

    b.constraint(QLX_CONST_EQUIV, "Empty", {});
    ::testing::internal::CaptureStderr();
    // An EQUIV constraint with no sons cannot be repaired: the walk returns -9 and prints the
    // element's code, -3.
    EXPECT_EQ(checkElts(b.doc()), -9);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("constraint not valid (-3)"),
              std::string::npos);
}

// One element's judgement gives the code the walk prints for it.
TEST(Validity, EachElementGetsTheCodeOfItsFault)
{
    // G asks for 3 of its 2 sons, which is repairable. Orphan implies from the name Gone, which no
    // element has.
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}, 3, 3);
    b.constraint(QLX_CONST_EQUIV, "Empty", {});
    b.constraint(QLX_CONST_EQUIV, "Same", {"A", "B"});
    b.implication("Orphan", "Gone", {"A"});
    const struct {
        const char* name;
        int code;
    } cases[] = {{"A", 1}, {"G", 1}, {"Empty", -3}, {"Same", 1}, {"Orphan", -5}};
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(eltValidity(b.doc(), b.elt(c.name)), c.code) << c.name;
        const std::string printed = ::testing::internal::GetCapturedStderr();
        // Output is printed exactly when the code is not 1, so repairing G prints nothing.
        EXPECT_EQ(printed.empty(), c.code == 1) << c.name << ": " << printed;
    }
    // Judging G alone already clamped its min from 3 to 2.
    EXPECT_EQ(getGroupParams(b.doc(), "G")[0], 2) << "repaired on the way";
    // A null element gives 0.
    EXPECT_EQ(eltValidity(b.doc(), nullptr), 0);
}

TEST(Validity, NullNameIsRepairedFromItsKey)
{
    DocBuilder b;
    b.track("A");
    KElt* a = b.elt("A");
    char* name = a->name;
    a->name = nullptr;
    ::testing::internal::CaptureStderr();
    // The first argument is the old name string, still the registry key. eltIsValid gives the
    // element a new name string equal to it.
    EXPECT_EQ(eltIsValid(name, a, b.doc()), 1);
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(a->name, nullptr);
    EXPECT_STREQ(a->name, "A");
    // The registry key is the old string; make it the element's name again.
    qlx_free(a->name);
    a->name = name;
}

TEST(Validity, DocumentWithoutNameIsRefused)
{
    // A document made with a null name is refused by checkElts with -1, and a null document gives
    // 0.
    KFile* doc = newKFile(nullptr, 2.0);
    EXPECT_EQ(checkElts(doc), -1);
    EXPECT_EQ(checkElts(nullptr), 0);
    freeKFile(doc);
}

} // namespace
