// A version's levels and gains: which elements play, the steps a mix
// gives them, and the stereo gain of each playing track.
#include "VersionGains.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qlisten;

namespace
{

Element track(const char* name, double pan = 0.0)
{
    Element element;
    element.name = name;
    element.pan = pan;
    return element;
}

Element group(const char* name, std::vector<std::string> sons, double pan = 0.0,
              bool visible = true)
{
    Element element;
    element.name = name;
    element.isTrack = false;
    element.visible = visible;
    element.sons = std::move(sons);
    element.pan = pan;
    element.min = 0;
    element.max = static_cast<int>(element.sons.size());
    element.levels.stepMin = -100000;
    element.levels.stepMax = 100000;
    return element;
}

// a, b in G1; c and G1 in G2; a hidden exclusion between a and c listed
// before G1 (so a's visible father is G1, its second father); lib in the
// import library.
Piece samplePiece()
{
    Piece piece;
    piece.elements = {track("a", 0.5),
                      track("b"),
                      track("c", -0.25),
                      track("lib"),
                      group("X", {"a", "c"}, 0.0, false),
                      group("G1", {"a", "b"}, -0.5),
                      group("G2", {"c", "G1"}, 0.2),
                      group(IMPORT_GROUP_NAME, {"lib"})};
    piece.elements[4].max = 1;
    piece.index();
    return piece;
}

enum { A, B, C, LIB, X, G1, G2, IMPORT };

} // namespace

TEST(VersionGains, AMixPlaysItsTracksAndTheGroupsAboveThem)
{
    const Piece piece = samplePiece();
    Mix mix;
    mix.tracks = {"lib", "c", "nope", "G1", "a"};
    const VersionLevels version = mixVersion(piece, mix, defaultSteps(piece));
    EXPECT_EQ(version.tracks, (std::vector<int>{A, C, LIB}));
    EXPECT_EQ(version.playing,
              (std::vector<bool>{true, false, true, true, true, true, true, true}));
}

TEST(VersionGains, AMixSetsThePlayingElementsStepsAsTheProgramDoes)
{
    const Piece piece = samplePiece();
    Mix mix;
    mix.tracks = {"a", "c"};
    mix.levels = {{"a", 2.0},
                  {"a", 5.5},  // the last wins: above 4.0, refused
                  {"b", 0.25}, // b does not play: kept
                  {"c", 2.0},
                  {"G1", 0.5}}; // G2 stores none: its default step
    mix.masterLevel = 9.0;
    mix.masterPan = 0.6;
    std::vector<int> before(piece.elements.size(), 12);
    before[A] = 30;
    const VersionLevels version = mixVersion(piece, mix, before);
    EXPECT_EQ(version.steps[A], 30);
    EXPECT_EQ(version.steps[B], 12);
    EXPECT_EQ(version.steps[C], 30);
    EXPECT_EQ(version.steps[G1], -30);
    EXPECT_EQ(version.steps[G2], 0);
    EXPECT_EQ(version.steps[LIB], 12);
    EXPECT_EQ(version.masterStep, 60);

    const VersionGains gains = versionGains(piece, version);
    // a: 2 x 0.5 x 1, its own pan on the left, G1's on the right, G2's on
    // the left again.
    EXPECT_DOUBLE_EQ(gains.tracks[A].left, 0.4);
    EXPECT_DOUBLE_EQ(gains.tracks[A].right, 0.5);
    EXPECT_DOUBLE_EQ(gains.tracks[C].left, 1.6);
    EXPECT_DOUBLE_EQ(gains.tracks[C].right, 1.5);
    EXPECT_EQ(gains.tracks[B].left + gains.tracks[B].right, 0.0);
    EXPECT_DOUBLE_EQ(gains.master.left, 1.6);
    EXPECT_DOUBLE_EQ(gains.master.right, 4.0);

    // The next mix starts from these steps; a group may go above 4.0.
    Mix next;
    next.tracks = {"a", "c", "lib"};
    next.levels = {{"c", 0.0}, {"G2", 8.0}};
    const VersionLevels after = mixVersion(piece, next, version.steps);
    EXPECT_EQ(after.steps[A], 0);
    EXPECT_EQ(after.steps[G2], 90);
    const VersionGains moved = versionGains(piece, after);
    EXPECT_DOUBLE_EQ(moved.tracks[A].left, 3.2);
    EXPECT_DOUBLE_EQ(moved.tracks[A].right, 4.0);
    EXPECT_EQ(moved.tracks[C].left + moved.tracks[C].right, 0.0);     // the floor is silent
    EXPECT_EQ(moved.tracks[LIB].left + moved.tracks[LIB].right, 0.0); // the library never sounds
    EXPECT_EQ(moved.master.left, 1.0);
    EXPECT_EQ(moved.master.right, 1.0);
}

TEST(VersionGains, ASeedVersionPlaysAtTheDefaultSteps)
{
    Piece piece = samplePiece();
    piece.elements[A].levels.defaultStep = 30;
    piece.elements[C].levels.defaultStep = -240;
    const VersionLevels version = defaultVersion(piece, {C, A, C});
    EXPECT_EQ(version.tracks, (std::vector<int>{A, C}));
    EXPECT_EQ(version.masterStep, 0);
    EXPECT_EQ(version.masterPan, 0.0);
    const VersionGains gains = versionGains(piece, version);
    EXPECT_DOUBLE_EQ(gains.tracks[A].left, 0.8);
    EXPECT_DOUBLE_EQ(gains.tracks[A].right, 1.0);
    EXPECT_EQ(gains.tracks[C].left + gains.tracks[C].right, 0.0);
    EXPECT_EQ(gains.master.left, 1.0);
}

TEST(VersionGains, AGraphThatGoesRoundStillEnds)
{
    Piece piece;
    piece.elements = {track("a"), group("G1", {"a", "G2"}), group("G2", {"G1"})};
    piece.elements[1].levels.defaultStep = 1;
    piece.index();
    const VersionLevels version = defaultVersion(piece, {0});
    EXPECT_EQ(version.playing, (std::vector<bool>{true, true, true}));
    const VersionGains gains = versionGains(piece, version);
    EXPECT_TRUE(std::isfinite(gains.tracks[0].left));
    EXPECT_GT(gains.tracks[0].left, 1.0);
}

TEST(VersionGains, OutOfRangeIndicesGiveSilence)
{
    const Piece piece = samplePiece();
    const std::vector<int> steps = defaultSteps(piece);
    const std::vector<int> fathers = piece.visibleFathers();
    for (int index : {-1, 8, 1000, static_cast<int>(G1)}) {
        const StereoGain gain = trackGain(piece, fathers, steps, index);
        EXPECT_EQ(gain.left + gain.right, 0.0) << index;
    }
    EXPECT_EQ(trackGain(piece, fathers, {0, 0}, A).left, 0.0); // steps of another piece
    VersionLevels version = defaultVersion(piece, {A});
    version.tracks.push_back(99);
    EXPECT_EQ(versionGains(piece, version).tracks.size(), piece.elements.size());
}
