// Implications, exclusions, mix rules, "always on", status.
#include "FacadeFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(FacadeRules, ImplicationAndExclusionAreListedWithTheirKinds)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums", "voice"});

    // createImply and createExclu return the generated rule name, or an empty string when they
    // refuse, as the next test relies on.
    const QString imply = f.doc.createImply("bass", {"drums"}, "bass brings drums");
    const QString exclu = f.doc.createExclu({"drums", "voice"}, "");

    ASSERT_FALSE(imply.isEmpty());
    ASSERT_FALSE(exclu.isEmpty());
    EXPECT_EQ(f.doc.getConstraintType(imply), KObjFile::ConstImply);
    EXPECT_EQ(f.doc.getConstraintType(exclu), KObjFile::ConstExclu);
    // Groups also count as constraints, so getConstraintType tells them apart both from rules and
    // from plain tracks.
    EXPECT_EQ(f.doc.getConstraintType("Band"), KObjFile::ConstGroup);
    EXPECT_EQ(f.doc.getConstraintType("bass"), KObjFile::NotAConst);
    EXPECT_EQ(f.doc.getImplying(imply), "bass");
    EXPECT_EQ(f.doc.getSubElt(imply), QStringList{"drums"});
    EXPECT_EQ(f.doc.getEltDesc(imply), "bass brings drums");
    // Rules are listed among the constraints but not among the elements.
    EXPECT_TRUE(f.doc.contraintNames().contains(exclu));
    EXPECT_FALSE(f.doc.getElementNames().contains(exclu));
    EXPECT_EQ(f.doc.getParent("drums"), "Band") << "rules do not move elements in the tree";
}

TEST(FacadeRules, UnfitRulesAreRefused)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums"});
    f.track("library");
    // Each case carries a label for the trace. Only the case whose label contains '<' also gets a
    // description.
    struct Case {
        const char* what;
        QString implying;
        QStringList members;
    } cases[] = {
        {"same element twice", "bass", {"bass"}},  {"library track", "bass", {"library"}},
        {"unknown element", "bass", {"ghost"}},    {"nothing implied", "bass", {}},
        {"description with <", "bass", {"drums"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the '<' case gets the description "a<b". The others pass an empty one, so the
        // refusal comes from the members alone.
        const QString description = QString(c.what).contains('<') ? "a<b" : "";
        EXPECT_TRUE(f.doc.createImply(c.implying, c.members, description).isEmpty());
    }
    // An exclusion is refused when it has a single element, the same element twice, or a library
    // track.
    EXPECT_TRUE(f.doc.createExclu({"bass"}, "").isEmpty());
    EXPECT_TRUE(f.doc.createExclu({"bass", "bass"}, "").isEmpty());
    EXPECT_TRUE(f.doc.createExclu({"bass", "library"}, "").isEmpty());
    // After all these refusals only the library group and Band remain, so no refused call left a
    // partial rule behind.
    EXPECT_EQ(f.doc.contraintNames(), (QStringList{KObjFile::ImportAudioGrpName, "Band"}));
}

TEST(FacadeRules, RemovingATrackTakesItsRulesAlong)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums", "voice"});
    // Three rules touch bass from different sides. The fourth names drums and voice as well, so it
    // outlives bass.
    const QString implFrom = f.doc.createImply("bass", {"drums"}, "");
    const QString implTo = f.doc.createImply("voice", {"bass"}, "");
    const QString exclu = f.doc.createExclu({"bass", "voice"}, "");
    const QString kept = f.doc.createExclu({"bass", "drums", "voice"}, "");
    QSignalSpy removed(&f.doc, &KCtrlFile::removedElement);

    ASSERT_TRUE(f.doc.removeElement("bass"));

    QStringList names;
    // Each emission's first argument is the removed name. The track itself comes last, after its
    // rules.
    for (const QList<QVariant>& call : removed)
        names.append(call.at(0).toString());
    EXPECT_EQ(names.last(), "bass");
    for (const QString& gone : {implFrom, implTo, exclu}) {
        EXPECT_TRUE(names.contains(gone)) << gone.toStdString();
        EXPECT_FALSE(f.doc.isElement(gone)) << gone.toStdString();
    }
    // An exclusion that still has two members survives, with only the removed track taken out.
    EXPECT_EQ(f.doc.getSubElt(kept), (QStringList{"drums", "voice"}));
}

TEST(FacadeRules, AlwaysOnTrackTakesNoSelectionRule)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums"});
    QSignalSpy modified(&f.doc, &KCtrlFile::modifiedElement);

    ASSERT_TRUE(f.doc.setEltNotMute("bass", true));
    EXPECT_TRUE(f.doc.isNotMute("bass"));
    EXPECT_EQ(modified.count(), 1);
    // An always-on track cannot join an exclusion, since the exclusion could require it to stop.
    EXPECT_TRUE(f.doc.createExclu({"bass", "drums"}, "").isEmpty());
    // getElementNames does not list the name built from NotMuteGroupPrefix and the track.
    EXPECT_FALSE(f.doc.getElementNames().contains(KObjFile::NotMuteGroupPrefix + "bass"));

    ASSERT_FALSE(f.doc.createImply("drums", {"Band"}, "").isEmpty());
    // Once drums implies something it can no longer be made always on, and the library group never
    // can.
    EXPECT_FALSE(f.doc.setEltNotMute("drums", true)) << "drums implies";
    EXPECT_FALSE(f.doc.setEltNotMute(KObjFile::ImportAudioGrpName, true));

    // Making a group always on sets its minimum play count to one.
    ASSERT_TRUE(f.doc.setEltNotMute("Band", true));
    EXPECT_EQ(f.doc.getGroupMinPlay("Band"), 1);
    ASSERT_TRUE(f.doc.setEltNotMute("bass", false));
    EXPECT_FALSE(f.doc.isNotMute("bass"));
}

TEST(FacadeRules, MixRuleGroupAndItsEquivalence)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums"});

    // The returned name is the given base name with RuleGroupPrefix in front.
    const QString rule = f.doc.createRuleGroup("Soft", {"bass"}, "quiet start");
    ASSERT_EQ(rule, KObjFile::RuleGroupPrefix + "Soft");
    EXPECT_TRUE(f.doc.createRuleGroup(rule, {}, "").isEmpty()) << "taken";
    // The equivalence is named with EquivConstPrefix and the same base name, Soft.
    ASSERT_EQ(f.doc.createEquivConst(rule), KObjFile::EquivConstPrefix + "Soft");
    ASSERT_TRUE(f.doc.addToRuleGroup("drums", rule));
    ASSERT_TRUE(f.doc.addToEquivConst("drums", rule));

    EXPECT_EQ(f.doc.rulesNames(), QStringList{rule});
    EXPECT_EQ(f.doc.getSubElt(rule), (QStringList{"bass", "drums"}));
    EXPECT_EQ(f.doc.getConstraintType(rule), KObjFile::ConstRuleGroup);
    EXPECT_TRUE(f.doc.isUnderEquivConst("drums", rule));
    // An empty rule name asks whether the track is under any equivalence at all.
    EXPECT_TRUE(f.doc.isUnderEquivConst("drums", ""));
    // bass belongs to the rule group but was never added to the equivalence, so being in one does
    // not put a track in the other.
    EXPECT_FALSE(f.doc.isUnderEquivConst("bass", rule));
    EXPECT_EQ(f.doc.getParent("drums"), "Band");

    // A rename must keep RuleGroupPrefix, and the equivalence then answers to the new name.
    EXPECT_FALSE(f.doc.renameElt(rule, "Calm")) << "a rule group keeps its prefix";
    ASSERT_TRUE(f.doc.renameElt(rule, KObjFile::RuleGroupPrefix + "Calm"));
    const QString renamed = KObjFile::RuleGroupPrefix + "Calm";
    EXPECT_TRUE(f.doc.isUnderEquivConst("drums", renamed)) << "the equivalence follows";

    // The rule group and its equivalence are removed separately. After both, drums is under no
    // equivalence.
    ASSERT_TRUE(f.doc.removeConstraint(renamed));
    ASSERT_TRUE(f.doc.removeEquivConst(renamed));
    EXPECT_TRUE(f.doc.rulesNames().isEmpty());
    EXPECT_FALSE(f.doc.isUnderEquivConst("drums", ""));
}

TEST(FacadeRules, StatusFollowsGroupsAndConstraints)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums", "voice"});
    // bass and voice exclude each other, and drums brings voice along.
    f.doc.createExclu({"bass", "voice"}, "");
    f.doc.createImply("drums", {"voice"}, "");
    QSignalSpy status(&f.doc, &KCtrlFile::eltStatusChanged);

    // Starting the group plays only its first track, bass.
    ASSERT_TRUE(f.doc.setEltStatus("Band", true, false));
    EXPECT_EQ(f.doc.getPlayedTracks(), QStringList{"bass"}) << "a group starts its first track";
    EXPECT_TRUE(f.doc.isPlay("Band"));
    // The status signal fires once per call, and its first argument lists the tracks whose status
    // changed.
    ASSERT_EQ(status.count(), 1);
    EXPECT_TRUE(status.at(0).at(0).toStringList().contains("bass"));

    // Starting drums pulls in voice, and voice then stops bass through the exclusion.
    ASSERT_TRUE(f.doc.setEltStatus("drums", true, true));
    EXPECT_EQ(f.doc.getPlayedTracks(), (QStringList{"drums", "voice"}))
        << "drums implies voice, which excludes bass";

    f.doc.resetEltsStatus();
    EXPECT_TRUE(f.doc.getPlayedTracks().isEmpty());
    EXPECT_FALSE(f.doc.isPlay("Band"));
}

TEST(FacadeRules, GroupMaxStopsTheOtherMembers)
{
    FacadeFixture f;
    f.group("Band", {"bass", "drums", "voice"});
    // Band may play at most two. All three are started, then drums is stopped and started again,
    // and restarting it leaves drums and voice playing.
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("Band", 0, 2));
    f.doc.setEltsStatus(true, false);
    ASSERT_EQ(f.doc.getPlayedTracks().size(), 3);

    f.doc.setEltStatus("drums", false, false);
    f.doc.setEltStatus("drums", true, true);

    EXPECT_EQ(f.doc.getPlayedTracks(), (QStringList{"drums", "voice"}));
    // A minimum above the maximum is refused.
    EXPECT_FALSE(f.doc.setGroupMinMaxPlay("Band", 2, 1));
}

TEST(FacadeRules, RangesHoldTheLevels)
{
    FacadeFixture f;
    f.group("Band", {"bass"});
    ASSERT_TRUE(f.doc.setEltLevel("bass", 40));
    ASSERT_TRUE(f.doc.setDefEltLevel("bass", 30));

    // Lowering the maximum to 20 pulls both the current level of 40 and the default of 30 down to
    // it.
    ASSERT_TRUE(f.doc.setEltMaxLevel("bass", 20));
    EXPECT_EQ(f.doc.getElementLevel("bass"), 20);
    EXPECT_EQ(f.doc.getDefEltLevel("bass"), 20);
    // A minimum of 21 would sit above the maximum of 20. -241 is refused as a bound, while -120 is
    // accepted.
    EXPECT_FALSE(f.doc.setEltMinLevel("bass", 21)) << "empty range";
    EXPECT_FALSE(f.doc.setEltMinLevel("bass", -241));
    ASSERT_TRUE(f.doc.setEltMinLevel("bass", -120));
    EXPECT_FALSE(f.doc.setEltLevel("ghost", 0));
    // A level under the minimum is raised to it: -200 becomes -120.
    ASSERT_TRUE(f.doc.setEltLevel("bass", -200));
    EXPECT_EQ(f.doc.getElementLevel("bass"), -120);

    // A pan of 3.0 is held at 1.0.
    ASSERT_TRUE(f.doc.setPan("bass", 3.0));
    EXPECT_DOUBLE_EQ(f.doc.getPan("bass"), 1.0);
    f.doc.setMasterLvl(-30);
    EXPECT_EQ(f.doc.getMasterLvl(), -30);
}

TEST(FacadeRules, MuteAndSoloExcludeEachOther)
{
    FacadeFixture f;
    f.group("Band", {"bass"});
    // Turning solo on clears mute on the same track.
    ASSERT_TRUE(f.doc.setEltMute("bass", true));
    ASSERT_TRUE(f.doc.setEltSolo("bass", true));
    EXPECT_TRUE(f.doc.getEltSolo("bass"));
    EXPECT_FALSE(f.doc.getEltMute("bass"));
    f.doc.resetSoloMute();
    EXPECT_FALSE(f.doc.getEltSolo("bass"));
    EXPECT_FALSE(f.doc.setEltMute("ghost", true));
}
