/*
 * Exercises the level, mix, pan, mute and solo engine on small documents built with DocBuilder,
 * which adds tracks, groups and constraints and marks elements as playing. Each test starts from a
 * fresh document, drives the public calls and checks stored steps, effective gains, flags and
 * return codes. Levels are integer steps where every 30 steps double the gain. Groups pass their
 * gain, pan, mute and solo down to their sons, and some group states are in turn derived from the
 * sons.
 */
#include "DocBuilder.h"
#include "KLevel.h"
#include "KMix.h"
#include "KMuteSolo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

TEST(Steps, GainsDoubleEveryThirtySteps)
{
    // Gain is 2 to the power step/30; for example -240 gives 2^-8 = 0.00390625.
    const std::pair<int, double> gains[] = {{0, 1.0}, {30, 2.0}, {-30, 0.5}, {60, 4.0},
                                            {-240, 0.00390625}};
    for (auto [step, gain] : gains)
        EXPECT_DOUBLE_EQ(gainOfStep(step), gain) << step;

    // To the nearest step: 30 log2(0.7) = -15.4, 30 log2(1.5) = 17.5.
    const std::pair<double, int> steps[] = {{0.5, -30}, {0.7, -15}, {0.0, -240}, {1.0, 0},
                                            {2.0, 30}, {1.5, 18}};
    // Gain 0.0 maps to -240, the lowest step, instead of failing on a logarithm of zero.
    for (auto [gain, step] : steps)
        EXPECT_EQ(stepOfGain(gain), step) << gain;
}

// A gain as an earlier version wrote it ("%f", six decimals) and as this
// one writes it reads back as the step it came from, for every step.
TEST(Steps, EveryStepSurvivesItsGainWrittenAsText)
{
    // For -240, "%f" prints 0.003906, which is 30 log2(0.003906) = -240.0024 and still rounds back
    // to -240.
    for (int step = QLX_STEP_MIN; step <= QLX_STEP_MAX; ++step) {
        EXPECT_EQ(stepOfGain(gainOfStep(step)), step);
        for (const char* form : {"%f", "%.9f"}) {
            char text[64];
            snprintf(text, sizeof text, form, gainOfStep(step));
            EXPECT_EQ(stepOfGain(std::strtod(text, nullptr)), step) << form << " " << text;
        }
    }
}

TEST(ChangeLevel, TrackStaysWithinItsBoundsGroupDoesNot)
{
    DocBuilder b;
    b.track("A").group("G", {"A"});
    // The track starts at 0, so after this call it stands at 50.
    changeLevel(b.elt("A"), 50);
    ::testing::internal::CaptureStderr();
    // 50 + 20 = 70 is above the track's top bound of 60, so the change is refused, a warning goes
    // to stderr and the step stays 50.
    changeLevel(b.elt("A"), 20);
    std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("!!! WARNING changeLevel (A) : incorrect level value !!!"), std::string::npos);
    EXPECT_NE(warning.find("-240.000 <= (50.000 + 20.000 = 70.000) <= 60.000"), std::string::npos);
    EXPECT_EQ(getLevelStep(b.doc(), "A"), 50);

    // The group accepts the same sum and ends at 70, so groups are not held to the track bound of
    // 60.
    changeLevel(b.elt("G"), 50);
    changeLevel(b.elt("G"), 20);
    EXPECT_EQ(getLevelStep(b.doc(), "G"), 70);
}

TEST(ChangeLevel, GroupFaderScalesEverythingBelowIt)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A"}).group("Top", {"G", "B"});
    changeLevel(b.elt("A"), -30);
    changeLevel(b.elt("Top"), 30);
    // A's own -30 (gain 0.5) times Top's 30 (gain 2.0) gives 1.0; G and B sit at step 0, so they
    // take Top's 2.0 alone.
    EXPECT_DOUBLE_EQ(b.elt("A")->level->effectiveGain, 1.0);
    EXPECT_DOUBLE_EQ(b.elt("B")->level->effectiveGain, 2.0);
    EXPECT_DOUBLE_EQ(b.elt("G")->level->effectiveGain, 2.0);
    EXPECT_EQ(getLevelStep(b.doc(), "A"), -30) << "the sons' own steps stay";
    EXPECT_EQ(getLevelStep(b.doc(), "B"), 0);
}

struct RangeCase {
    const char* element;
    int min, max, result;
};

TEST(LevelRange, RefusalsFollowTheBounds)
{
    DocBuilder b;
    b.track("A").group("G", {"A"});
    // Expected codes are 1 for success and -1 for an unknown element; the table ties -3, -4 and -2
    // to each kind of bad bound.
    const RangeCase cases[] = {
        {"A", -250, QLX_RANGE_UNCHANGED, -3}, {"A", 10, 0, -4},
        {"A", -100, 70, -4},                  {"A", QLX_RANGE_UNCHANGED, 61, -2},
        {"A", QLX_RANGE_UNCHANGED, QLX_RANGE_UNCHANGED, -2},
        {"G", -400, 100, 1},                  {"A", -120, 30, 1},
        {"Z", 0, 0, -1},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(setLevelRange(b.doc(), c.element, c.min, c.max), c.result)
            << c.element << " " << c.min << " " << c.max;
    EXPECT_EQ(getMinStep(b.doc(), "A"), -120);
    EXPECT_EQ(getMaxStep(b.doc(), "A"), 30);
    // QLX_RANGE_UNCHANGED keeps the minimum at -120 while the maximum moves from 30 to 40.
    EXPECT_EQ(setLevelRange(b.doc(), "A", QLX_RANGE_UNCHANGED, 40), 1);
    EXPECT_EQ(getMinStep(b.doc(), "A"), -120);
    EXPECT_EQ(getMaxStep(b.doc(), "A"), 40);
}

TEST(MixLaws, AcceptanceDependsOnTheKind)
{
    DocBuilder b;
    b.track("A").track("B").track("C");
    // The two-track group accepts BALANCE and the one-track group refuses it; the result codes are
    // 1 for accepted, 0 for refused and -1 for an unknown name.
    b.group("Pair", {"A", "B"}, 0, 2).group("Solo", {"C"}, 0, 1);
    b.constraint(QLX_CONST_EQUIV, "E", {"A", "B"}).implication("I", "A", {"C"});
    struct { const char* name; int law; int result; } cases[] = {
        {"A", QLX_LAW_TRACK, 1},   {"A", QLX_LAW_BALANCE, 0}, {"A", QLX_LAW_NONE, 1},
        {"Pair", QLX_LAW_BALANCE, 1}, {"Solo", QLX_LAW_BALANCE, 0}, {"E", QLX_LAW_UPPER, 1},
        {"E", QLX_LAW_BALANCE, 0}, {"I", QLX_LAW_EQUIV, 0},   {"I", QLX_LAW_UPPER, 1},
        {"Z", QLX_LAW_NONE, -1},
    };
    for (auto& c : cases)
        EXPECT_EQ(setMixLaw(b.doc(), c.name, c.law, nullptr), c.result) << c.name << " " << c.law;
    char text[32];
    double coefficient = 1.25;
    // mixLawText fills the caller's buffer and returns it; an unknown law code gives "unknown
    // law".
    EXPECT_STREQ(mixLawText(QLX_LAW_UPPER, &coefficient, text, sizeof text), "UPPER (1.25)");
    EXPECT_STREQ(mixLawText(99, nullptr, text, sizeof text), "unknown law");
}

TEST(MixLevels, PlayingElementsTakeTheStoredGainOrTheirDefault)
{
    DocBuilder b;
    b.track("A").track("B").track("C").group("G", {"A", "B", "C"});
    b.play("A").play("B").play("C");
    setDefaultStep(b.elt("C"), -60);
    // The mix holds gains by element name and applyMixLevels turns each into a step: 0.5 gives
    // -30, 0.0 gives -240 and 2.0 gives 30.
    KMix* mix = newMixNamed("Verse");
    setMixEltLevel(mix, "A", 0.5);
    setMixEltLevel(mix, "B", 0.0);
    setMixEltLevel(mix, "G", 2.0);
    ASSERT_EQ(applyMixLevels(b.doc(), mix), 1);
    EXPECT_EQ(getLevelStep(b.doc(), "A"), -30);
    EXPECT_EQ(getLevelStep(b.doc(), "B"), -240);
    EXPECT_EQ(getLevelStep(b.doc(), "C"), -60) << "no stored level: its default step";
    EXPECT_EQ(getLevelStep(b.doc(), "G"), 30);
    // A's effective gain is its own 0.5 times G's 2.0.
    EXPECT_DOUBLE_EQ(b.elt("A")->level->effectiveGain, 1.0);
    // A null mix is rejected with -101 and no levels change.
    EXPECT_EQ(applyMixLevels(b.doc(), nullptr), -101);
    freeMix(mix);
}

TEST(Pan, AttenuationsMultiplyUpTheTree)
{
    DocBuilder b;
    b.track("A").group("G", {"A"}).exclusion("X", {"A"});
    // Pans are attenuations that multiply down from G to A, giving 0.5 on each channel; pans
    // outside -1 to 1 are clamped.
    setEltPan(b.elt("A"), 0.5);
    setEltPan(b.elt("G"), -0.5);
    setEltPan(b.elt("X"), 3.0);
    EXPECT_EQ(b.elt("X")->pan, 1.0) << "pans are clamped";
    double gains[2] = {1.0, 1.0};
    ASSERT_EQ(getPanGains(b.elt("A"), gains), 1);
    EXPECT_DOUBLE_EQ(gains[0], 0.5);
    EXPECT_DOUBLE_EQ(gains[1], 0.5);
    EXPECT_EQ(getPanGains(b.elt("X"), gains), 0) << "hidden constraints have no pan";

    // The master pan clamps the same way, and a null document reports a master level of 1.0.
    setMasterPan(b.doc(), -7.0);
    EXPECT_EQ(getMasterPan(b.doc()), -1.0);
    setMasterLevel(b.doc(), 0.25);
    EXPECT_EQ(getMasterLevel(b.doc()), 0.25);
    EXPECT_EQ(getMasterLevel(nullptr), 1.0);
}

TEST(Solo, OnlyPlayingSonDrivesItsGroup)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"}).group("Top", {"G"});
    b.play("A");
    // Soloing the only playing son also solos G and Top, so three elements count as soloed;
    // unsoloing A clears all three.
    setEltSolo(b.doc(), "A", 1);
    EXPECT_EQ(getEltSolo(b.doc(), "G"), 1);
    EXPECT_EQ(getEltSolo(b.doc(), "Top"), 1);
    EXPECT_EQ(b.doc()->soloCount, 3);
    setEltSolo(b.doc(), "A", 0);
    EXPECT_EQ(getEltSolo(b.doc(), "G"), 0);
    EXPECT_EQ(getEltSolo(b.doc(), "Top"), 0);
    EXPECT_EQ(b.doc()->soloCount, 0);
}

TEST(Solo, SoloingAGroupSolosItsSonsAndUnmutesIt)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"});
    b.play("A").play("B");
    // Soloing a muted group clears its mute and solos both playing sons, so soloCount is 3 (G, A
    // and B).
    setEltMute(b.doc(), "G", 1);
    setEltSolo(b.doc(), "G", 1);
    EXPECT_EQ(getEltMute(b.doc(), "G"), 0);
    EXPECT_EQ(getEltSolo(b.doc(), "A"), 1);
    EXPECT_EQ(getEltSolo(b.doc(), "B"), 1);
    EXPECT_EQ(b.doc()->soloCount, 3);
    setEltSolo(b.doc(), "G", 0);
    EXPECT_EQ(b.doc()->soloCount, 0);
    EXPECT_EQ(getEltSolo(b.doc(), "A"), 0);
}

TEST(Mute, GroupMutesItsSonsAndFollowsThem)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"});
    b.play("A").play("B");
    // A group mute is pushed to its sons, and afterwards the group's mute follows them: unmuted
    // once any playing son is audible, muted again when all are muted.
    setEltMute(b.doc(), "G", 1);
    EXPECT_EQ(getEltMute(b.doc(), "A"), 1);
    EXPECT_EQ(getEltMute(b.doc(), "B"), 1);
    setEltMute(b.doc(), "A", 0);
    EXPECT_EQ(getEltMute(b.doc(), "G"), 0) << "one son audible again";
    setEltMute(b.doc(), "A", 1);
    EXPECT_EQ(getEltMute(b.doc(), "G"), 1) << "all playing sons muted";
    EXPECT_EQ(isEltMuted(b.elt("B")), 1);
}

TEST(Mute, UnmutingAGroupWithNothingPlayingSticks)
{
    DocBuilder b;
    // A is not playing, so G has no playing son to follow and its unmute stands.
    b.track("A").group("G", {"A"});
    setEltMute(b.doc(), "G", 1);
    setEltMute(b.doc(), "G", 0);
    EXPECT_EQ(getEltMute(b.doc(), "G"), 0);
    EXPECT_EQ(getEltMute(b.doc(), "A"), 0);
}

TEST(EffectiveState, OwnFlagWinsElseTheFathersCounts)
{
    DocBuilder b;
    b.track("A").track("B").group("G", {"A", "B"});
    // These flags are set directly, skipping propagation: A has no flag of its own and inherits
    // G's mute, while B's own solo makes it count as unmuted.
    b.elt("G")->mute = 1;
    b.elt("B")->solo = 1;
    EXPECT_EQ(isEltMuted(b.elt("A")), 1);
    EXPECT_EQ(isEltMuted(b.elt("B")), 0);
    EXPECT_EQ(isEltSoloed(b.elt("B")), 1);
    EXPECT_EQ(isEltSoloed(b.elt("A")), 0);
}

TEST(Audible, SoloAndMuteDecide)
{
    DocBuilder b;
    b.track("A").track("B").track("C");
    b.play("A").play("B");
    // Only elements that are playing can be audible; once anything is soloed, unsoloed elements
    // fall silent even when unmuted.
    EXPECT_EQ(isEltAudible(b.doc(), b.elt("C")), 0) << "never selected";
    EXPECT_EQ(isEltAudible(b.doc(), b.elt("A")), 1);
    setEltMute(b.doc(), "A", 1);
    EXPECT_EQ(isEltAudible(b.doc(), b.elt("A")), 0);
    setEltSolo(b.doc(), "B", 1);
    EXPECT_EQ(isEltAudible(b.doc(), b.elt("B")), 1);
    setEltMute(b.doc(), "A", 0);
    EXPECT_EQ(isEltAudible(b.doc(), b.elt("A")), 0) << "something else is soloed";
    clearMuteSolo(b.doc());
    EXPECT_EQ(b.doc()->soloCount, 0);
    EXPECT_EQ(isEltAudible(b.doc(), b.elt("A")), 1);
}

TEST(SoloTracks, SoloedTracksFirstThenThoseBelowSoloedGroups)
{
    DocBuilder b;
    b.track("A").track("B").track("C").group("G", {"A", "B"});
    b.play("A").play("B").play("C");
    setEltMute(b.doc(), "B", 1);
    // C is listed first as a directly soloed track, then A from below soloed G; B is left out
    // because it is muted.
    b.elt("G")->solo = 1; // a soloed group with a muted son
    b.elt("C")->solo = 1;
    int count = 0;
    KTrackChunk** tracks = getSoloTracks(b.doc(), &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(tracks[0], trackChunkOf(b.elt("C")));
    EXPECT_EQ(tracks[1], trackChunkOf(b.elt("A")));
    // The caller owns the returned array and frees it with qlx_free.
    qlx_free(tracks);

    clearMuteSolo(b.doc());
    // With nothing soloed the list is null and the count is set to 0.
    EXPECT_EQ(getSoloTracks(b.doc(), &count), nullptr);
    EXPECT_EQ(count, 0);
}

} // namespace
