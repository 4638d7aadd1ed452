// Steps, gains, the pan law and the master gains of the listener core. The
// expected values are those the authoring program gave before its
// arithmetic moved into the core: the program and the listener must keep
// turning a piece's levels into the same gains.
#include "Levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qlisten;

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
} // namespace

TEST(LevelsSteps, GainsOfStepsAreThoseTheProgramGave)
{
    const struct {
        int step;
        double gain;
    } cases[] = {
        {-100000, 0.0}, // underflows
        {-241, 0.0038170311266962735},
        {-240, 0.00390625},
        {-239, 0.0039975542656124014},
        {-31, 0.48857998421712295},
        {-30, 0.5},
        {-1, 0.97715996843424591},
        {0, 1.0},
        {1, 1.023373891996775},
        {15, 1.4142135623730951},
        {30, 2.0},
        {59, 3.9086398737369836},
        {60, 4.0},
        {61, 4.093495567987099},
        {1000, 10822639409.680946},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gainOfStep(c.step), c.gain) << c.step;
        EXPECT_EQ(heardGainOfStep(c.step), c.step <= STEP_MIN ? 0.0 : c.gain) << c.step;
    }
}

TEST(LevelsSteps, StepsOfGainsAreThoseTheProgramGave)
{
    const struct {
        double gain;
        int step;      // stepOfGain
        int trackStep; // trackStepOfGain
    } cases[] = {
        {0.0, -240, -240},
        {-0.0, -240, -240},
        {-1.0, 0, -240}, // no step stands for it
        {1e-300, -29897, -240},
        {0.00390625, -240, -240},
        {0.0039, -240, -240},
        {0.5, -30, -30},
        {0.7, -15, -15},
        {0.9885, -1, -1},
        {1.0, 0, 0},
        {1.0116, 0, 0},
        {1.5, 18, 18},
        {2.0, 30, 30},
        {4.0, 60, 60},
        {4.1, 61, 60},
        {1e300, 29897, 60},
        {Inf, 0, -240},
        {-Inf, 0, -240},
        {NaN, 0, -240},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepOfGain(c.gain), c.step) << c.gain;
        EXPECT_EQ(trackStepOfGain(c.gain), c.trackStep) << c.gain;
    }
}

TEST(LevelsSteps, EveryStepComesBackFromItsGain)
{
    for (int step = -2000; step <= 2000; ++step)
        ASSERT_EQ(stepOfGain(gainOfStep(step)), step);
    for (int step = STEP_MIN + 1; step <= STEP_MAX; ++step)
        ASSERT_EQ(trackStepOfGain(heardGainOfStep(step)), step);
}

TEST(LevelsSteps, AStoredGainBecomesAStepOrTheDefault)
{
    const struct {
        double stored;
        int step;
        bool trackTakesIt;
    } cases[] = {
        {-1.0, 7, true}, // none stored: the default step
        {-0.5, 7, true},          {0.0, -240, true},
        {1e-9, 7, true}, // below the floor: the default step
        {0.00390625, -240, true}, {0.5, -30, true},
        {4.0, 60, true},          {5.5, 74, false}, // above the track range: a track keeps its step
        {NaN, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepOfStoredGain(c.stored, 7), c.step) << c.stored;
        EXPECT_EQ(isTrackStep(c.step), c.trackTakesIt) << c.stored;
    }
}

TEST(LevelsPan, EachPanAttenuatesOneSide)
{
    const struct {
        double pans[3]; // an element and its ancestors
        double left;
        double right;
    } cases[] = {
        {{0.0, 0.0, 0.0}, 1.0, 1.0},   {{0.5, 0.0, 0.0}, 0.5, 1.0}, {{-0.25, 0.0, 0.0}, 1.0, 0.75},
        {{0.5, -0.5, 0.5}, 0.25, 0.5}, {{1.0, 0.0, 0.0}, 0.0, 1.0}, {{NaN, -1.0, 0.0}, 1.0, 0.0},
    };
    for (const auto& c : cases) {
        double gains[2] = {1.0, 1.0};
        for (double pan : c.pans)
            applyPan(pan, gains);
        EXPECT_EQ(gains[0], c.left) << c.pans[0];
        EXPECT_EQ(gains[1], c.right) << c.pans[0];
    }
}

TEST(LevelsMaster, StepAndPanAreClampedAndTheFloorIsSilent)
{
    const struct {
        int step;
        double pan;
        double left;
        double right;
    } cases[] = {
        {0, 0.0, 1.0, 1.0},
        {30, -0.5, 2.0, 1.0},
        {-30, 0.5, 0.25, 0.5},
        {100, 2.0, 0.0, 4.0}, // step 60, pan 1
        {61, -1.5, 4.0, 0.0}, // step 60, pan -1
        {-240, 0.0, 0.0, 0.0},
        {-300, -0.33, 0.0, 0.0},
        {-239, 0.0, 0.0039975542656124014, 0.0039975542656124014},
        {29, NaN, 1.9543199368684918, 1.9543199368684918},
    };
    for (const auto& c : cases) {
        double gains[2];
        masterGains(c.step, c.pan, gains);
        EXPECT_EQ(gains[0], c.left) << c.step << " " << c.pan;
        EXPECT_EQ(gains[1], c.right) << c.step << " " << c.pan;
    }
}
