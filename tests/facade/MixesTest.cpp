// Named mixes, their master and equalisation.
#include "FacadeFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{
// A band of three tracks with two of them playing.
void playTwo(FacadeFixture& f)
{
    f.group("Band", {"bass", "drums", "voice"});
    // Only bass and voice are ticked and drums stays off, so a saved mix holds a selection that
    // differs from both all-on and all-off.
    f.doc.setEltStatus("bass", true, false);
    f.doc.setEltStatus("voice", true, false);
}
} // namespace

TEST(FacadeMixes, FirstSavedMixBecomesTheDefaultAndIsListedFirst)
{
    FacadeFixture f;
    playTwo(f);
    // The spies are set up before any save, so they count every signal from the first mix on.
    QSignalSpy added(&f.doc, &KCtrlFile::mixAdded);
    QSignalSpy defaults(&f.doc, &KCtrlFile::newDefaultMix);

    ASSERT_TRUE(f.doc.saveCurrentMix("zeta"));
    ASSERT_TRUE(f.doc.saveCurrentMix("alpha"));
    ASSERT_TRUE(f.doc.saveCurrentMix("beta"));

    EXPECT_EQ(added.count(), 3);
    // Only the first save makes a default; the two later saves add mixes without changing it.
    ASSERT_EQ(defaults.count(), 1);
    EXPECT_EQ(defaults.at(0).at(0).toString(), "zeta");
    // The default comes first and the others follow sorted by name, so alpha comes before beta
    // even though zeta was saved first.
    EXPECT_EQ(f.doc.getMixNames(), (QStringList{"zeta", "alpha", "beta"}));

    ASSERT_TRUE(f.doc.setMixAsDefault("beta"));
    EXPECT_EQ(defaults.last().at(0).toString(), "beta");
    // Once beta is the default, the remaining names are re-sorted behind it: alpha, then zeta.
    EXPECT_EQ(f.doc.getMixNames(), (QStringList{"beta", "alpha", "zeta"}));
}

TEST(FacadeMixes, SavingAgainReplacesTheMixAndKeepsItsEqualisation)
{
    FacadeFixture f;
    playTwo(f);
    ASSERT_TRUE(f.doc.saveCurrentMix("one"));
    const QMap<int, double> eq{{20, 0.0}, {100, 3.0}, {1000, -6.0}, {20000, 0.0}};
    ASSERT_TRUE(f.doc.setMixMastering("one", eq));
    // These spies are created after the first save and its mastering, so they count only what the
    // second save emits.
    QSignalSpy added(&f.doc, &KCtrlFile::mixAdded);
    QSignalSpy changed(&f.doc, &KCtrlFile::mixChanged);

    // Ticking drums gives the second save different content under the same name.
    f.doc.setEltStatus("drums", true, false);
    ASSERT_TRUE(f.doc.saveCurrentMix("one"));

    // Saving under an existing name counts as a change to that mix, not as an addition, and its
    // equalisation curve carries over.
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(f.doc.getMixMastering("one"), eq);
    // An empty curve clears the equalisation, and getMixMastering then reads back as empty.
    ASSERT_TRUE(f.doc.setMixMastering("one", {}));
    EXPECT_TRUE(f.doc.getMixMastering("one").isEmpty()) << "flat";
    EXPECT_FALSE(f.doc.setMixMastering("ghost", eq));
}

TEST(FacadeMixes, ApplyingAMixPlaysItsTracksAndLevels)
{
    FacadeFixture f;
    playTwo(f);
    f.doc.setEltLevel("bass", -60);
    // An empty mix name addresses the current desk, whose level and pan saveCurrentMix then stores
    // with the mix.
    ASSERT_TRUE(f.doc.setMixLevel("", -30));
    ASSERT_TRUE(f.doc.setMixPan("", 0.5));
    ASSERT_TRUE(f.doc.saveCurrentMix("quiet bass"));
    // Clearing every status before applying the mix shows that setCurrentMix restores the ticks.
    f.doc.resetEltsStatus();
    QSignalSpy status(&f.doc, &KCtrlFile::eltStatusChanged);
    QSignalSpy mix(&f.doc, &KCtrlFile::mixChanged);

    ASSERT_TRUE(f.doc.setCurrentMix("quiet bass"));

    EXPECT_EQ(f.doc.getPlayedTracks(), (QStringList{"bass", "voice"}));
    EXPECT_EQ(f.doc.getElementLevel("bass"), -60);
    EXPECT_EQ(f.doc.getMixLevel("quiet bass"), -30);
    EXPECT_DOUBLE_EQ(f.doc.getMixPan("quiet bass"), 0.5);
    // Applying the mix emits one status signal and one mix signal in total, not one per track.
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(mix.count(), 1);
    EXPECT_FALSE(f.doc.setCurrentMix("ghost"));
}

TEST(FacadeMixes, RemovingTheDefaultPassesItOnByName)
{
    FacadeFixture f;
    playTwo(f);
    // Saving b first makes it the default; c and a follow.
    for (const char* name : {"b", "c", "a"})
        f.doc.saveCurrentMix(name);
    QSignalSpy removed(&f.doc, &KCtrlFile::mixRemoved);
    QSignalSpy defaults(&f.doc, &KCtrlFile::newDefaultMix);

    ASSERT_TRUE(f.doc.removeMix("b"));

    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(defaults.count(), 1);
    // The default passes to "a", the first remaining name in sort order, not to "c", which was
    // saved after b.
    EXPECT_EQ(defaults.at(0).at(0).toString(), "a");
    EXPECT_EQ(f.doc.getMixNames(), (QStringList{"a", "c"}));
}

TEST(FacadeMixes, RenamingRefusesTakenAndUnsafeNames)
{
    FacadeFixture f;
    playTwo(f);
    f.doc.saveCurrentMix("one");
    f.doc.saveCurrentMix("two");
    QSignalSpy renamed(&f.doc, &KCtrlFile::renamedMix);

    // An empty name, a name already taken and names containing angle brackets are all refused.
    for (const QString& bad : {QString(), QString("two"), QString("a<b"), QString("a>b")})
        EXPECT_FALSE(f.doc.renameMix("one", bad)) << bad.toStdString();
    // saveCurrentMix applies the same name rules as renameMix.
    EXPECT_FALSE(f.doc.saveCurrentMix(""));
    EXPECT_FALSE(f.doc.saveCurrentMix("x>y"));
    ASSERT_TRUE(f.doc.renameMix("one", "first"));

    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(f.doc.getMixNames(), (QStringList{"first", "two"}));
    // The default mark moves with the mix when it is renamed.
    EXPECT_EQ(f.doc.getDefaultMix(), "first");
}
