/*
 * Tests the constraint engine against documents assembled with DocBuilder. The tests cover
 * building a constraint from the fields of a description entry, detaching sons and how group
 * bounds follow them, and recounting groups. They also cover how a play status spreads up through
 * fathers, queries on the element tree and its visible rows, and listing and cleaning rules. Most
 * checks go through name-based getters on the document, so each test also exercises name lookup.
 */
#include "DocBuilder.h"
#include "KMix.h"

#include <cstring>

namespace {

// Builds a GSList of duplicated names, appended in order so the list keeps the order given;
// g_slist_append walks to the end on each call, which only matters for long lists.
GSList* nameList(std::initializer_list<const char*> names)
{
    GSList* list = nullptr;
    for (const char* n : names)
        list = g_slist_append(list, qlx_strdup(n));
    return list;
}

// One description entry and what it should become: kind 0 marks an entry that must be refused, and
// expMin and expMax are checked only when the result is a group.
struct DescCase {
    const char* kindWord;
    const char* implying;
    int min, max;
    int kind;           // expected constraint kind, 0 when refused
    int expMin, expMax; // for groups
    bool visible;
    // Passed as written. In the rows below, "Y", "Yes" and a null word give a visible constraint,
    // while "N" and "no" give a hidden one.
    const char* visibleWord;
};

class ConstFromDesc : public ::testing::TestWithParam<DescCase> {};

TEST_P(ConstFromDesc, BuildsTheKindAndAPendingRecord)
{
    const DescCase& c = GetParam();
    DocBuilder b;
    // The implying name is duplicated only when a row has one. Every row names the same three
    // sons, A, B and D, although the builder's document holds no elements of those names.
    int result = createConstFromDesc(b.doc(), "C", c.kindWord, c.implying ? qlx_strdup(c.implying) : nullptr,
                                     nameList({"A", "B", "D"}), c.visibleWord, c.min, c.max);
    // A refused entry returns -1 and leaves the document with no element at all, not even a
    // pending record.
    if (c.kind == 0) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(countElts(b.doc()), 0);
        return;
    }
    ASSERT_EQ(result, 1);
    KConstChunk* chunk = constChunkOf(b.elt("C"));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->kind, c.kind);
    EXPECT_EQ(b.elt("C")->visible, c.visible ? 1 : 0);
    // Group bounds sit in params as two ints, min then max. In the first row, -1 and -1 with three
    // sons become 0 and 3. In the second row, 1 and 2 are kept as given.
    if (c.kind == QLX_CONST_GRP) {
        int* bounds = static_cast<int*>(chunk->params);
        EXPECT_EQ(bounds[0], c.expMin);
        EXPECT_EQ(bounds[1], c.expMax);
    }
    // An accepted entry also leaves a record named tmp_C of kind QLX_ELT_TMP that carries the real
    // name and number -1; only C itself counts in eltCount.
    KElt* pending = getElt(b.doc(), "tmp_C");
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->kind, QLX_ELT_TMP);
    EXPECT_STREQ(pending->name, "C");
    EXPECT_EQ(pending->number, -1);
    EXPECT_EQ(b.doc()->eltCount, 1) << "pending records are not numbered";
}

// "GRP " with its trailing space is accepted and "GRP" without it is refused, as is "ALL". An IMPL
// entry with no implying name falls back to a group with bounds 0 and 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, ConstFromDesc,
    ::testing::Values(DescCase{"GRP ", nullptr, -1, -1, QLX_CONST_GRP, 0, 3, true, "Y"},
                      DescCase{"GRP ", "ignored", 1, 2, QLX_CONST_GRP, 1, 2, true, nullptr},
                      DescCase{"IMPL", nullptr, 0, 0, QLX_CONST_GRP, 0, 0, false, "N"},
                      DescCase{"IMPL", "A", 0, 0, QLX_CONST_IMPL, 0, 0, false, "no"},
                      DescCase{"EQUIV", nullptr, 0, 0, QLX_CONST_EQUIV, 0, 0, true, "Yes"},
                      DescCase{"GRP", nullptr, 0, 0, 0, 0, 0, true, nullptr},
                      DescCase{"ALL", nullptr, 0, 0, 0, 0, 0, true, nullptr}));

// G starts at 2..3 over A, B and C. Dropping C clamps max to the two sons left, giving 2..2.
// Dropping B brings both bounds to 1, and an unknown son still returns 1 without changing
// sonCount.
TEST(RemoveSon, GroupBoundsShrinkWithTheSons)
{
    DocBuilder b;
    b.track("A").track("B").track("C").group("G", {"A", "B", "C"}, 2, 3);
    KConstChunk* chunk = constChunkOf(b.elt("G"));
    ASSERT_EQ(removeSon(chunk, "C"), 1);
    EXPECT_EQ(getGroupParams(b.doc(), "G")[0], 2);
    EXPECT_EQ(getGroupParams(b.doc(), "G")[1], 2);
    ASSERT_EQ(removeSon(chunk, "B"), 1);
    EXPECT_EQ(getGroupParams(b.doc(), "G")[0], 1);
    EXPECT_EQ(getGroupParams(b.doc(), "G")[1], 1);
    EXPECT_EQ(removeSon(chunk, "nobody"), 1);
    EXPECT_EQ(chunk->sonCount, 1);
    // The test unlinked by hand: mend the other side before freeing.
    b.elt("B")->fathers = g_slist_remove(b.elt("B")->fathers, b.elt("G"));
    b.elt("C")->fathers = g_slist_remove(b.elt("C")->fathers, b.elt("G"));
}

TEST(RemoveSon, ImplicationLosingItsImplyingSonBecomesAGroup)
{
    DocBuilder b;
    b.track("A").track("B").track("C").implication("I", "A", {"A", "B", "C"});
    ASSERT_EQ(deleteElt(b.doc(), "A"), 1);
    KConstChunk* chunk = constChunkOf(b.elt("I"));
    EXPECT_EQ(chunk->kind, QLX_CONST_GRP);
    EXPECT_EQ(getGroupParams(b.doc(), "I")[0], 0);
    EXPECT_EQ(getGroupParams(b.doc(), "I")[1], 2);
}

// An equivalence has no bound handling in removeSon: the delete still returns 1 and the son is
// unlinked, but a message goes to stderr.
TEST(RemoveSon, OtherKindsUnlinkWithAnError)
{
    DocBuilder b;
    b.track("A").track("B").constraint(QLX_CONST_EQUIV, "E", {"A", "B"});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(deleteElt(b.doc(), "A"), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("removeSon : unknown constraint type"),
              std::string::npos);
    EXPECT_EQ(getConstMemberCount(b.doc(), "E"), 1);
}

// G, at 0..0 with two sons, has its max raised to 1. H, at 3..5 with no sons, is clamped to 0..0.
// A track gives 0, an unknown name gives -2 and a null document gives -1.
TEST(Regroup, RecountsAndClampsBounds)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}, 0, 0).group("H", {}, 3, 5);
    EXPECT_EQ(regroup(b.doc(), "G"), 1);
    EXPECT_EQ(getGroupParams(b.doc(), "G")[1], 1) << "a group with sons plays at least one";
    EXPECT_EQ(regroup(b.doc(), "H"), 1);
    EXPECT_EQ(getGroupParams(b.doc(), "H")[0], 0);
    EXPECT_EQ(getGroupParams(b.doc(), "H")[1], 0);
    EXPECT_EQ(regroup(b.doc(), "A"), 0);
    EXPECT_EQ(regroup(b.doc(), "Z"), -2);
    EXPECT_EQ(regroup(nullptr, "G"), -1);
}

TEST(Status, SelectingTheOnlyPlayingSonMarksTheFathersUpwards)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}).group("Top", {"G"});
    // With a null first argument, changeStatus returns the names whose status changed: the son
    // first, then each father upwards.
    GSList* changed = changeStatus(nullptr, b.elt("A"));
    Names names;
    for (GSList* l = changed; l; l = l->next)
        names.emplace_back(static_cast<char*>(l->data));
    g_slist_free(changed);
    EXPECT_EQ(names, (Names{"A", "G", "Top"}));
    EXPECT_EQ(isPlaying(b.doc(), "Top"), 1);
    EXPECT_EQ(getConstPlayingCount(b.doc(), "G"), 1);

    // play toggles an element, as the second call on A and B shows: the group drops to OFF only
    // once neither son plays.
    b.play("B"); // a second son: the group keeps playing
    EXPECT_EQ(getConstPlayingCount(b.doc(), "G"), 2);
    b.play("A").play("B"); // both leave
    EXPECT_EQ(getEltStatus(b.doc(), "G"), QLX_STATUS_OFF);
    EXPECT_EQ(getEltStatus(b.doc(), "Top"), QLX_STATUS_OFF);
    // An unknown name gives status 0, which no real element reports here.
    EXPECT_EQ(getEltStatus(b.doc(), "missing"), 0);
}

// After reading the current mix, a track in it has status 2, every father of such a track has 1
// and a track outside has -1. That makes countPlaying 3, for A, G and X.
TEST(Status, CurrentMixMarksTracksTwoAndFathersOne)
{
    DocBuilder b;
    b.track("A").track("B").track("C").group("G", {"A", "B"}).exclusion("X", {"A", "C"});
    addTrackToMix(b.doc()->mixes->current, trackChunkOf(b.elt("A")));
    ASSERT_EQ(setStatusFromCurrentMix(b.doc()), 1);
    EXPECT_EQ(getEltStatus(b.doc(), "A"), 2);
    EXPECT_EQ(getEltStatus(b.doc(), "G"), 1);
    EXPECT_EQ(getEltStatus(b.doc(), "X"), 1);
    EXPECT_EQ(getEltStatus(b.doc(), "B"), -1);
    EXPECT_EQ(getEltStatus(b.doc(), "C"), -1);
    EXPECT_EQ(countPlaying(b.doc()), 3);
}

// Top holds G, which holds A and B; X holds only C and plays no part in C's path, so C's path is C
// alone. Depth counts from 0, so G is at depth 1 and A and B at depth 2, giving a max depth of 3.
TEST(StructureTree, DepthsPathsAndRows)
{
    DocBuilder b;
    b.track("A").track("B").track("C").group("G", {"A", "B"}).group("Top", {"G"}).exclusion("X", {"C"});
    int n = 0;
    EXPECT_EQ(takeNames(getEltPath(b.doc(), "A", &n), n), (Names{"Top", "G", "A"}));
    EXPECT_EQ(takeNames(getEltPath(b.doc(), "C", &n), n), (Names{"C"}));
    EXPECT_EQ(getMaxDepth(b.doc()), 3);
    EXPECT_EQ(takeNames(getEltsAtDepth(b.doc(), 1, &n), n), (Names{"G"}));
    EXPECT_EQ(takeNames(getEltsAtDepth(b.doc(), 2, &n), n), (Names{"A", "B"}));

    // Top rows: visible elements without a visible father, by number.
    EXPECT_EQ(countTopRows(b.doc(), nullptr), 2);
    EXPECT_EQ(getTopRow(b.doc(), 0, nullptr), b.elt("C"));
    EXPECT_EQ(getTopRow(b.doc(), 1, nullptr), b.elt("Top"));
    EXPECT_EQ(getTopRowIndex(b.doc(), b.elt("Top"), nullptr), 1);
    // The second argument names an element that is left out of the top rows, so Top drops and only
    // C remains.
    EXPECT_EQ(countTopRows(b.doc(), "Top"), 1) << "the excluded element is no top row";
    EXPECT_EQ(getRowInParent(b.doc(), b.elt("B"), nullptr), 1);
    EXPECT_EQ(getRowInParent(b.doc(), b.elt("Top"), nullptr), 1);
    EXPECT_EQ(countVisibleSons(b.elt("Top")), 1);
    // Visible sons are indexed from 0: index 1 is B, and index 2 runs past the two sons and gives
    // null.
    EXPECT_EQ(getVisibleSon(b.elt("G"), 1), b.elt("B"));
    EXPECT_EQ(getVisibleSon(b.elt("G"), 2), nullptr);
}

TEST(Rules, ListingsByKindAndVisibility)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}).exclusion("X", {"A", "B"});
    b.implication("I", "A", {"B"}).implication("J", "B", {"A"});
    int n = 0;
    EXPECT_EQ(takeNames(getRulesOfKind(b.doc(), &n, QLX_CONST_IMPL), n), (Names{"I", "J"}));
    EXPECT_EQ(takeNames(getRulesOfKind(b.doc(), &n, QLX_CONST_EXCLU), n), (Names{"X"}));
    EXPECT_EQ(getRulesOfKind(b.doc(), &n, QLX_CONST_GRP), nullptr);
    EXPECT_EQ(takeNames(getImplicationsFrom(b.doc(), "A", &n), n), (Names{"I"}));
    EXPECT_EQ(countVisibleConsts(b.doc()), 1);
    EXPECT_EQ(countHiddenConsts(b.doc()), 3);
    EXPECT_EQ(countVisibleGroups(b.doc()), 1);
    EXPECT_EQ(countSubConsts(b.doc(), "G"), 0);
    EXPECT_EQ(countSubConsts(b.doc(), "A"), -2);
    EXPECT_EQ(getConstMemberCount(b.doc(), "I"), 2) << "sons plus the implying element";

    b.play("A").play("B");
    const char* listed[] = {"A"};
    // Both sons play, and A is in the list to skip, so B is the first playing son found.
    EXPECT_STREQ(getFirstPlayingSonNotIn(b.doc(), "G", listed, 1), "B");
}

// B stands in no group, so cleaning takes it out of X and leaves A as its only member.
TEST(Rules, CleaningDetachesTracksThatLeftTheTree)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A"}).exclusion("X", {"A", "B"});
    ASSERT_EQ(cleanRules(b.doc()), 1);
    int n = 0;
    EXPECT_EQ(takeNames(getConstMembers(b.doc(), "X", &n), n), (Names{"A"}));
}

} // namespace
