/*
 * Tests mix records and the mixes of a document built with DocBuilder. A mix holds unique tracks,
 * a table of levels by element name, a master level and an optional equaliser. A document keeps a
 * current mix, named mixes whose first one is the default, and an origin naming the mix the
 * current state came from. Selecting a mix changes the play status of elements and groups.
 * Renaming, removing and copying elements or documents must reach every mix.
 */
#include "DocBuilder.h"
#include "KEqualization.h"
#include "KLevel.h"
#include "KMix.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

KTrackChunk* track(DocBuilder& b, const char* name)
{
    // Looks the element up by name in the builder and takes its track chunk.
    return trackChunkOf(b.elt(name));
}

// A named mix holding the tracks, inserted as the kind says.
KMix* addMix(DocBuilder& b, const char* name, std::initializer_list<const char*> tracks,
             int kind = QLX_MIX_NAMED)
{
    KMix* mix = newMixNamed(name);
    for (const char* t : tracks)
        addTrackToMix(mix, track(b, t));
    // insertMix returns 1 on success. QLX_MIX_DEFAULT puts the mix first, as the default.
    EXPECT_EQ(insertMix(b.doc(), mix, kind), 1);
    return mix;
}

Names mixNames(KFile* doc)
{
    int n = 0;
    // listMixNames reports the count through n, and takeNames turns the result into a Names.
    return takeNames(listMixNames(doc, &n), n);
}

TEST(MixRecord, TracksAreUniqueAndCarryTheirDefaultGain)
{
    DocBuilder b;
    b.track("A").track("B");
    // A default step of -30 reads as level 0.5. +30 reads as 2.0 elsewhere in these tests, and -60
    // is used as a step too.
    setDefaultStep(b.elt("A"), -30);
    KMix* mix = newMixNamed("Verse");
    EXPECT_EQ(addTrackToMix(mix, track(b, "A")), 1);
    // A track already present is accepted again, but the count stays 1.
    EXPECT_EQ(addTrackToMix(mix, track(b, "A")), 1);
    EXPECT_EQ(mix->trackCount, 1);
    EXPECT_DOUBLE_EQ(getMixEltLevel(mix, "A"), 0.5);
    // -1.0 means the mix stores no level for that name.
    EXPECT_EQ(getMixEltLevel(mix, "B"), -1.0);
    EXPECT_EQ(removeTrackFromMixByName(mix, "B"), -201);
    EXPECT_EQ(addTrackToMix(mix, nullptr), -101);
    EXPECT_EQ(indexOfTrackInMix(mix, "A"), 0);
    EXPECT_EQ(checkMixTracks(mix), 1);
    EXPECT_EQ(removeTrackFromMix(mix, track(b, "A")), 1);
    EXPECT_EQ(getMixEltLevel(mix, "A"), -1.0) << "the level leaves with the track";
    // With no track left, checkMixTracks reports -2.
    EXPECT_EQ(checkMixTracks(mix), -2);
    freeMix(mix);
}

TEST(MixRecord, CopyIsDeepAndKeepsTheEqualiser)
{
    DocBuilder b;
    b.track("A");
    KMix* mix = newMixNamed("Verse");
    addTrackToMix(mix, track(b, "A"));
    mix->masterLevel = 0.5;
    double f[] = {100, 1000}, a[] = {0.5, 2.0};
    KEqualization* eq = newEqualizationFrom(f, a, 2);
    ASSERT_EQ(setMixEqualizer(mix, eq), 1);
    // The equaliser is freed right after, and the mix still holds one, so the mix keeps its own
    // copy.
    freeEqualization(&eq);

    KMix* copy = copyMix(mix);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name, "Verse");
    EXPECT_EQ(copy->masterLevel, 0.5);
    ASSERT_NE(copy->equalizer, nullptr);
    EXPECT_NE(copy->equalizer, mix->equalizer);
    EXPECT_EQ(getEqAmpl(copy->equalizer, 1), 2.0);
    setMixEltLevel(copy, "A", 3.0);
    // The copy has its own level table, so the original keeps A's 1.0.
    EXPECT_EQ(getMixEltLevel(mix, "A"), 1.0);
    freeMix(copy);
    freeMix(mix);
}

TEST(CurrentMix, AddingTwiceKeepsOneEntryAndMarksTheSelectionChanged)
{
    DocBuilder b;
    b.track("A");
    addMix(b, "Verse", {"A"});
    setOrigin(b.doc()->mixes, "Verse");
    b.doc()->mixes->current->masterLevel = 0.3;
    // After the adds the origin is cleared and the master level is back at 1.0.
    EXPECT_EQ(addTrackToCurrent(b.doc(), "A"), 1);
    EXPECT_EQ(addTrackToCurrent(b.doc(), "A"), 1);
    EXPECT_EQ(currentTrackCount(b.doc()), 1);
    EXPECT_EQ(b.doc()->mixes->origin, nullptr);
    EXPECT_EQ(b.doc()->mixes->current->masterLevel, 1.0);
    EXPECT_EQ(addTrackToCurrent(b.doc(), "nobody"), -101);
}

TEST(CurrentMix, LevelsAreRebuiltFromTheLiveElements)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A"});
    addTrackToCurrent(b.doc(), "A");
    // The current mix reads levels from the live steps: A at -30 gives 0.5. G gets a level because
    // it holds A, and B gets none.
    changeLevel(b.elt("A"), -30);
    changeLevel(b.elt("G"), 30);
    KMix* current = getCurrentMix(b.doc());
    EXPECT_DOUBLE_EQ(getMixEltLevel(current, "A"), 0.5);
    EXPECT_DOUBLE_EQ(getMixEltLevel(current, "G"), 2.0);
    EXPECT_EQ(getMixEltLevel(current, "B"), -1.0);
}

TEST(NamedMixes, FirstMixIsTheDefaultAndListsFirst)
{
    DocBuilder b;
    b.track("A").track("B");
    addMix(b, "Intro", {"A"});
    addMix(b, "Chorus", {"B"}, QLX_MIX_DEFAULT);
    addMix(b, "Outro", {"A", "B"});
    EXPECT_EQ(countMixes(b.doc()), 3);
    // The default lists first, even though it was inserted second.
    EXPECT_EQ(mixNames(b.doc()).front(), "Chorus");
    EXPECT_EQ(mixHasTrackByName(b.doc(), "B", "Outro"), 1);
    // An unknown name falls back to the current mix.
    EXPECT_EQ(getNamedOrCurrentMix(b.doc(), "none"), b.doc()->mixes->current);
}

TEST(NamedMixes, RemovingTheDefaultPassesItOnUntilNoneIsLeft)
{
    DocBuilder b;
    b.track("A");
    addMix(b, "One", {"A"});
    addMix(b, "Two", {"A"});
    // Removing the first mix makes the next one the default. With none left the default is null,
    // and a second removal gives -201.
    ASSERT_EQ(removeMix(b.doc(), "One"), 1);
    ASSERT_NE(getDefaultMix(b.doc()->mixes), nullptr);
    EXPECT_STREQ(getDefaultMix(b.doc()->mixes)->name, "Two");
    ASSERT_EQ(removeMix(b.doc(), "Two"), 1);
    EXPECT_EQ(getDefaultMix(b.doc()->mixes), nullptr);
    EXPECT_EQ(removeMix(b.doc(), "Two"), -201);
}

TEST(NamedMixes, RenamingKeepsTheDefaultAndRefusesTakenNames)
{
    DocBuilder b;
    b.track("A");
    addMix(b, "One", {"A"});
    addMix(b, "Two", {"A"});
    // -101 when the new name is taken, -202 when the old one is missing. The renamed mix stays the
    // default.
    EXPECT_EQ(renameMixes(b.doc(), "One", "Two"), -101);
    EXPECT_EQ(renameMixes(b.doc(), "Nope", "Three"), -202);
    ASSERT_EQ(renameMixes(b.doc(), "One", "First"), 1);
    EXPECT_STREQ(getDefaultMix(b.doc()->mixes)->name, "First");
    EXPECT_EQ(getNamedMix(b.doc()->mixes, "One"), nullptr);
}

TEST(Selection, ApplyingAMixTogglesOnlyTheTracksThatChange)
{
    DocBuilder b;
    b.track("A").track("B").track("C").group("G", {"A", "B"});
    addMix(b, "Verse", {"A", "B"});
    addMix(b, "Chorus", {"B", "C"});
    ASSERT_EQ(selectMix(b.doc(), "Verse"), 1);
    // 2 is selected. G follows the selected tracks it holds, and the origin becomes the mix's
    // name.
    EXPECT_EQ(getEltStatus(b.doc(), "A"), 2);
    EXPECT_EQ(getEltStatus(b.doc(), "G"), 2);
    EXPECT_STREQ(b.doc()->mixes->origin, "Verse");

    ASSERT_EQ(selectMix(b.doc(), "Chorus"), 1);
    // -2: A was selected and is switched off. B was in both mixes and is left as it was.
    EXPECT_EQ(getEltStatus(b.doc(), "A"), -2);
    EXPECT_EQ(getEltStatus(b.doc(), "B"), 2) << "B stays selected untouched";
    EXPECT_EQ(getEltStatus(b.doc(), "C"), 2);
    EXPECT_EQ(getEltStatus(b.doc(), "G"), 2) << "B still plays in G";

    // The same selection again changes no status.
    ASSERT_EQ(applySelection(b.doc(), getNamedMix(b.doc()->mixes, "Chorus"), 1), 1);
    EXPECT_EQ(getEltStatus(b.doc(), "C"), 2);
    // An unknown mix gives -1.
    EXPECT_EQ(selectMix(b.doc(), "Missing"), -1);
}

TEST(Selection, AppliedMixMovesUnstoredElementsToTheirDefaultStep)
{
    DocBuilder b;
    b.track("A").track("B");
    setDefaultStep(b.elt("B"), -60);
    changeLevel(b.elt("B"), 10);
    KMix* verse = addMix(b, "Verse", {"A", "B"});
    setMixEltLevel(verse, "A", 2.0);
    // B keeps its track but loses its stored level.
    g_hash_table_remove(verse->levels, "B");
    ASSERT_EQ(applyDefaultMix(b.doc()), 1);
    // A's stored 2.0 becomes step 30. B has no stored level, so it drops back to its default step
    // -60, dropping the 10 set earlier.
    EXPECT_EQ(getLevelStep(b.doc(), "A"), 30);
    EXPECT_EQ(getLevelStep(b.doc(), "B"), -60);
}

TEST(Saving, CurrentStateReplacesAMixAndKeepsItsDefaultRank)
{
    DocBuilder b;
    b.track("A").track("B");
    addMix(b, "Verse", {"A"});
    addMix(b, "Chorus", {"B"});
    addTrackToCurrent(b.doc(), "B");
    b.play("B");
    changeLevel(b.elt("B"), -30);
    // The current state replaces Verse's content but keeps its place as the first mix, so it stays
    // the default.
    ASSERT_EQ(saveCurrentMix(b.doc(), "Verse"), 1);
    KMix* saved = getNamedMix(b.doc()->mixes, "Verse");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(getDefaultMix(b.doc()->mixes), saved);
    EXPECT_EQ(mixHasTrack(saved, "B"), 1);
    EXPECT_EQ(mixHasTrack(saved, "A"), 0);
    EXPECT_DOUBLE_EQ(getMixEltLevel(saved, "B"), 0.5);
    EXPECT_STREQ(b.doc()->mixes->origin, "Verse");
    // An empty name is refused with -1.
    EXPECT_EQ(saveCurrentMix(b.doc(), ""), -1);
}

TEST(ReadySelections, DefaultAllTracksAndFirstSons)
{
    DocBuilder b;
    // An empty document gives -204 and -201 for the two ready selections.
    EXPECT_EQ(createDefaultSelection(b.doc()), -204);
    EXPECT_EQ(createAllTracksSelection(b.doc(), "All"), -201);
    b.track("A").track("B").track("C").group("Inner", {"B", "C"}).group("G", {"Inner", "A"});
    b.exclusion("X", {"C"});
    ASSERT_EQ(createDefaultSelection(b.doc()), 1);
    EXPECT_EQ(getNamedMix(b.doc()->mixes, "Default Selection")->trackCount, 3);
    // Only B is taken: G's first son is Inner, and Inner's first son is B.
    ASSERT_EQ(createFirstSonsSelection(b.doc(), "Firsts"), 1);
    KMix* firsts = getNamedMix(b.doc()->mixes, "Firsts");
    EXPECT_EQ(firsts->trackCount, 1) << "G and Inner both lead to B";
    EXPECT_EQ(mixHasTrack(firsts, "B"), 1);

    DocBuilder lonely;
    lonely.track("T").exclusion("X", {"T"});
    // The only track belongs to an exclusion, so no first son is left. The call gives -205 and
    // adds no mix.
    EXPECT_EQ(createFirstSonsSelection(lonely.doc(), "Firsts"), -205);
    EXPECT_EQ(countMixes(lonely.doc()), 0);
}

TEST(ReadySelections, NewSelectionNameSkipsTakenNumbers)
{
    DocBuilder b;
    b.track("A");
    addMix(b, "Selection_1", {"A"});
    addMix(b, "Selection_2", {"A"});
    // Numbers already taken are skipped. The caller frees the name with qlx_free.
    char* name = newSelectionName(b.doc());
    EXPECT_STREQ(name, "Selection_3");
    qlx_free(name);
}

TEST(Consistency, RenamingAndRemovingElementsReachEveryMix)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"});
    KMix* verse = addMix(b, "Verse", {"A", "B"});
    setMixEltLevel(verse, "G", 2.0);
    addTrackToCurrent(b.doc(), "A");

    ASSERT_EQ(renameElt(b.doc(), "A", "Lead"), 1);
    // Renaming moves membership to the new name, and the level stored under A moves with it.
    EXPECT_EQ(getMixEltLevel(verse, "Lead"), 1.0);
    EXPECT_EQ(mixHasTrack(verse, "Lead"), 1);

    ASSERT_EQ(removeEltFromMixes(b.doc(), "G"), 1);
    EXPECT_EQ(getMixEltLevel(verse, "G"), -1.0);
    // Removing the group from the mixes drops its level and the tracks it held.
    EXPECT_EQ(mixHasTrack(verse, "Lead"), 0) << "the group's tracks went with it";

    ASSERT_EQ(removeTrack(b.doc(), "Lead"), 1);
    // Removing the track from the document also empties the current mix.
    EXPECT_EQ(currentTrackCount(b.doc()), 0);
}

TEST(Consistency, CopiedDocumentMixesPointAtTheCopysTracks)
{
    DocBuilder b;
    b.track("A").track("B");
    addMix(b, "Verse", {"A", "B"});
    addMix(b, "Chorus", {"B"}, QLX_MIX_DEFAULT);
    addTrackToCurrent(b.doc(), "A");
    KFile* copy = copyKFile(b.doc());
    ASSERT_NE(copy, nullptr);
    KMix* verse = getNamedMix(copy->mixes, "Verse");
    ASSERT_NE(verse, nullptr);
    // The copy's mixes point at the copy's own track chunks, not the original's.
    EXPECT_EQ(verse->tracks->data, trackChunkOf(getElt(copy, "A")));
    EXPECT_STREQ(getDefaultMix(copy->mixes)->name, "Chorus");
    EXPECT_EQ(copy->mixes->current->tracks->data, trackChunkOf(getElt(copy, "A")));
    freeKFile(copy);
}

TEST(Consistency, NamesReadFromADescriptionBecomeTracks)
{
    DocBuilder b;
    b.track("A").track("B");
    KMix* verse = newMixNamed("Verse");
    // A track list of names, not chunks, waiting to be resolved.
    verse->tracks = g_slist_append(g_slist_append(nullptr, qlx_strdup("A")), qlx_strdup("Ghost"));
    insertMix(b.doc(), verse, QLX_MIX_DEFAULT);
    ASSERT_EQ(resolveMixTrackNames(b.doc()), 1);
    // A resolves to its chunk and the unknown name is dropped.
    EXPECT_EQ(verse->trackCount, 1);
    EXPECT_EQ(verse->tracks->data, track(b, "A"));
    EXPECT_EQ(getEltStatus(b.doc(), "A"), 2) << "the default mix was applied";

    // The list only borrows the literal, so g_slist_free releases the nodes alone.
    GSList* missing = g_slist_append(nullptr, const_cast<char*>("Nope"));
    EXPECT_EQ(resolveMixFileTrackNames(b.doc(), missing), -201);
    g_slist_free(missing);
}

TEST(Consistency, DocumentWithMixesAndEqualisersFreesEverything)
{
    KMemoryCounters before = getMemoryCounters();
    {
        DocBuilder b;
        b.track("A").track("B").group("G", {"A", "B"});
        double f[] = {100, 1000}, a[] = {0.5, 2.0};
        trackChunkOf(b.elt("A"))->equalizer = newEqualizationFrom(f, a, 2);
        KMix* verse = addMix(b, "Verse", {"A"});
        KEqualization* eq = newEqualizationFrom(f, a, 2);
        setMixEqualizer(verse, eq);
        freeEqualization(&eq);
        addTrackToCurrent(b.doc(), "B");
        saveCurrentMix(b.doc(), "Saved");
        KFile* copy = copyKFile(b.doc());
        freeKFile(copy);
    }
    KMemoryCounters after = getMemoryCounters();
    // A document with equalisers on a track and a mix, a saved mix and a copy leaves no block live
    // once it is freed.
    EXPECT_EQ(after.allocations - after.releases, before.allocations - before.releases);
}

} // namespace

// The lookup of a mix's tracks by name agrees with the list through adds,
// removals, renamings and a list replaced wholesale.
TEST(MixRecord, LookupFollowsTheTrackList)
{
    DocBuilder b;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("T" + std::to_string(i));
        b.track(names.back().c_str());
    }
    KMix* mix = getCurrentMix(b.doc());
    std::vector<std::string> expected;
    // Checks the count, each expected name's position in order, and membership of all 40 names, so
    // the lookup and the list cannot drift apart.
    auto agree = [&](const char* step) {
        ASSERT_EQ(mix->trackCount, static_cast<int>(expected.size())) << step;
        for (int i = 0; i < static_cast<int>(expected.size()); ++i)
            ASSERT_EQ(indexOfTrackInMix(mix, expected[i].c_str()), i) << step;
        for (const std::string& name : names)
            ASSERT_EQ(mixHasTrack(mix, name.c_str()),
                      std::find(expected.begin(), expected.end(), name) != expected.end() ? 1 : 0)
                << step << " " << name;
    };
    unsigned seed = 7;
    for (int round = 0; round < 300; ++round) {
        // A linear congruential step picks the name from bits 8 upward.
        seed = seed * 1103515245u + 12345u;
        const std::string& name = names[(seed >> 8) % names.size()];
        const bool present = std::find(expected.begin(), expected.end(), name) != expected.end();
        // About two rounds in three add, and the rest remove.
        if ((seed >> 20) % 3 != 0) {
            ASSERT_EQ(addTrackToMix(mix, track(b, name.c_str())), 1);
            if (!present)
                expected.push_back(name);
        } else {
            // Removing an absent name gives -201, and the lookup must still agree afterwards.
            ASSERT_EQ(removeTrackFromMixByName(mix, name.c_str()), present ? 1 : -201);
            expected.erase(std::remove(expected.begin(), expected.end(), name), expected.end());
        }
        agree("add/remove");
    }
    const std::string renamed = expected.front();
    // Renaming the first listed track must update the lookup under its new name.
    ASSERT_EQ(renameElt(b.doc(), renamed.c_str(), "Renamed"), 1);
    *std::find(names.begin(), names.end(), renamed) = "Renamed";
    expected.front() = "Renamed";
    agree("rename");
    ASSERT_EQ(removeTrackFromMixByName(mix, "Renamed"), 1);
    expected.erase(expected.begin());
    agree("removal after a rename");
    // A list replaced wholesale (here by its reverse) is looked up afresh.
    forgetMixIndex(mix);
    mix->tracks = g_slist_reverse(mix->tracks);
    std::reverse(expected.begin(), expected.end());
    agree("reversed");
    // Re-adding a present track keeps the reversed order, so the rebuilt lookup must still match.
    ASSERT_EQ(addTrackToMix(mix, track(b, expected.front().c_str())), 1);
    agree("add after reversal");
}

