/*
 * Covers the equalisation curve and the transforms built on it. The curve is a sorted list of
 * frequency and amplitude points, evaluated by interpolation with results below zero cut off, and
 * it can be sampled, copied and duplicated. It also has a recursive lock, so operations work while
 * a caller already holds it. The tests also check the frequency-to-scale mapping and an in-place
 * FFT against a direct DFT. The FFT-based filter made from a curve is checked for block size,
 * output and release of its memory. The Equaliser fixture gives each test a new empty curve and
 * frees it in TearDown.
 */
#include "KEqualization.h"
#include "KMemory.h"
#include "KThread.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct Point {
    double freq, ampl;
};

// Reads every point in index order through the public getters.
std::vector<Point> pointsOf(KEqualization* eq)
{
    std::vector<Point> points;
    for (int i = 0; i < getEqCount(eq); ++i)
        points.push_back({getEqFreq(eq, i), getEqAmpl(eq, i)});
    return points;
}

// Exact comparison: the expected points are the same values that were passed in.
bool operator==(const Point& a, const Point& b)
{
    return a.freq == b.freq && a.ampl == b.ampl;
}

class Equaliser : public ::testing::Test
{
protected:
    // freeEqualization takes the pointer's address and sets it to null.
    void TearDown() override { freeEqualization(&eq); }
    KEqualization* eq = newEqualization();
};

TEST_F(Equaliser, InsertedPointsStaySortedAndMergeByFrequency)
{
    // Points inserted out of order come back sorted by frequency.
    insertEqPoint(eq, 1000, 2.0);
    insertEqPoint(eq, 100, 0.5);
    insertEqPoint(eq, 10000, 1.0);
    EXPECT_EQ(pointsOf(eq), (std::vector<Point>{{100, 0.5}, {1000, 2.0}, {10000, 1.0}}));
    // A second point at 1000 Hz replaces the amplitude of the first instead of adding a point.
    insertEqPoint(eq, 1000, 3.0);
    EXPECT_EQ(pointsOf(eq), (std::vector<Point>{{100, 0.5}, {1000, 3.0}, {10000, 1.0}}));
    EXPECT_EQ(eq->interpol, 2);
}

// setEqPoint takes a frequency, an amplitude and the index of the point to change.
TEST_F(Equaliser, SetPointMovesInPlaceOrReorders)
{
    insertEqPoint(eq, 100, 0.5);
    insertEqPoint(eq, 1000, 2.0);
    insertEqPoint(eq, 5000, 1.0);
    // Moving index 0 from 100 to 200 Hz keeps it below 1000 Hz, so it stays first.
    EXPECT_EQ(setEqPoint(eq, 200, 0.7, 0), 1);
    EXPECT_EQ(pointsOf(eq).front(), (Point{200, 0.7}));
    // At 2000 Hz the point passes its neighbour at 1000 Hz, and the list reorders so 1000 Hz is
    // first.
    EXPECT_EQ(setEqPoint(eq, 2000, 0.9, 0), 1) << "passing its neighbour reorders";
    EXPECT_EQ(pointsOf(eq), (std::vector<Point>{{1000, 2.0}, {2000, 0.9}, {5000, 1.0}}));
    // The point at index 1, now 2000 Hz, moves onto 1000 Hz. It takes that point's place with
    // amplitude 4.0, and the count falls to 2.
    EXPECT_EQ(setEqPoint(eq, 1000, 4.0, 1), 1) << "landing on a neighbour merges into it";
    EXPECT_EQ(pointsOf(eq), (std::vector<Point>{{1000, 4.0}, {5000, 1.0}}));
    // A negative frequency is refused with 0.
    EXPECT_EQ(setEqPoint(eq, -1, 1.0, 0), 0);
    EXPECT_EQ(setEqPoint(eq, 50, 1.5, 99), 1) << "an index outside inserts";
    EXPECT_EQ(getEqCount(eq), 3);
}

TEST_F(Equaliser, RemovalsByFrequencyAndIndex)
{
    insertEqPoint(eq, 100, 0.5);
    insertEqPoint(eq, 1000, 2.0);
    // Removing a frequency that has no point gives 0.
    EXPECT_EQ(removeEqPointFreq(eq, 555), 0);
    EXPECT_EQ(removeEqPointFreq(eq, 100), 1);
    // After one removal only index 0 is left, so index 1 gives 0.
    EXPECT_EQ(removeEqPointAt(eq, 1), 0);
    EXPECT_EQ(removeEqPointAt(eq, 0), 1);
    EXPECT_EQ(getEqCount(eq), 0);
    // With no points left the frequency array is null.
    EXPECT_EQ(eq->freq, nullptr);
}

TEST_F(Equaliser, EvaluationHitsPointsAndNeverGoesNegative)
{
    EXPECT_EQ(evalEq(eq, 440), 1.0) << "an empty curve is flat";
    insertEqPoint(eq, 1000, 0.25);
    EXPECT_EQ(evalEq(eq, 20), 0.25) << "one point is a constant";
    insertEqPoint(eq, 100, 1.0);
    insertEqPoint(eq, 1200, 4.0);
    insertEqPoint(eq, 1400, 0.0);
    insertEqPoint(eq, 20000, 0.0);
    // The curve passes through its points: 0.25 at 1000 Hz and 4.0 at 1200 Hz.
    EXPECT_EQ(evalEq(eq, 1000), 0.25);
    EXPECT_EQ(evalEq(eq, 1200), 4.0);
    double lowest = 1.0;
    // A sweep in 7 Hz steps up to 22000 Hz crosses the steep drop from 4.0 at 1200 Hz to 0.0 at
    // 1400 Hz.
    for (double f = 0; f <= 22000; f += 7)
        lowest = std::min(lowest, evalEq(eq, f));
    EXPECT_EQ(lowest, 0.0) << "the spline's dips are cut at zero";
    // A negative frequency evaluates the same as 0 Hz.
    EXPECT_EQ(evalEq(eq, -50), evalEq(eq, 0));
}

TEST_F(Equaliser, SamplingSpreadsPointsEvenly)
{
    insertEqPoint(eq, 100, 0.5);
    insertEqPoint(eq, 1000, 2.0);
    // Three points spread from 0 to 20000 Hz are 10000 Hz apart: (20000 - 0) / (3 - 1).
    KEqualization* sampled = sampleEq(eq, 0, 20000, 3);
    ASSERT_NE(sampled, nullptr);
    EXPECT_EQ(getEqFreq(sampled, 0), 0.0);
    EXPECT_EQ(getEqFreq(sampled, 1), 10000.0);
    EXPECT_EQ(getEqFreq(sampled, 2), 20000.0);
    // A sampled amplitude is the source curve evaluated at that frequency.
    EXPECT_EQ(getEqAmpl(sampled, 0), evalEq(eq, 0));
    freeEqualization(&sampled);
    // A range whose start exceeds its end, a negative start or a count of 0 gives null.
    EXPECT_EQ(sampleEq(eq, 10, 5, 3), nullptr);
    EXPECT_EQ(sampleEq(eq, -1, 5, 3), nullptr);
    EXPECT_EQ(sampleEq(eq, 0, 5, 0), nullptr);
}

TEST(FrequencyScale, LinearBelow500LogAbove)
{
    // Below 500 Hz the scale runs at 1 per 100 Hz, so 250 Hz is 2.5. Above 500 Hz it adds 4 per
    // octave: 1000 Hz is 5 + 4 = 9, 2000 Hz is 13, and 16000 Hz, three octaves further, is 25.
    const std::pair<double, double> cases[] = {{0, 0}, {250, 2.5}, {500, 5}, {1000, 9},
                                               {2000, 13}, {16000, 25}};
    for (auto [freq, scale] : cases) {
        EXPECT_DOUBLE_EQ(freqToScale(freq), scale) << freq;
        // scaleToFreq inverts freqToScale on each case.
        EXPECT_NEAR(scaleToFreq(scale), freq, 1e-9) << scale;
    }
}

TEST(Copies, DupAndCopyTakeEveryPoint)
{
    double f[] = {100, 1000, 8000}, a[] = {0.5, 2.0, 1.0};
    KEqualization* source = newEqualizationFrom(f, a, 3);
    source->interpol = 3;
    KEqualization* dup = dupEqualization(source);
    // The target starts with one point and must end with all three of the source's, plus its
    // interpol value.
    KEqualization* target = newEqualizationFrom(f, a, 1);
    // copyEqualization returns its second argument, the source.
    EXPECT_EQ(copyEqualization(target, source), source);
    EXPECT_EQ(pointsOf(dup), pointsOf(source));
    EXPECT_EQ(pointsOf(target), pointsOf(source));
    EXPECT_EQ(target->interpol, 3);
    freeEqualization(&source);
    freeEqualization(&dup);
    freeEqualization(&target);
    EXPECT_EQ(target, nullptr);
}

TEST(Locking, OperationsNestUnderTheRecordsOwnLock)
{
    KEqualization* eq = newEqualization();
    // The test holds the curve's own lock while calling operations that take the same lock.
    ASSERT_TRUE(KMUTEX_LOCK(eq->lock));
    EXPECT_EQ(insertEqPoint(eq, 440, 2.0), 1) << "the lock is recursive";
    EXPECT_EQ(setEqPoint(eq, 880, 1.0, 0), 1);
    EXPECT_TRUE(KMUTEX_UNLOCK(eq->lock));
    freeEqualization(&eq);
}

// The transform against a direct DFT on random input.
class FftSize : public ::testing::TestWithParam<int> {};

TEST_P(FftSize, MatchesTheDirectTransform)
{
    const int n = GetParam();
    // Seeding with n makes each size's input repeatable.
    std::mt19937 random(n);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<KComplex> data(n);
    for (KComplex& c : data)
        c = {value(random), value(random)};
    std::vector<KComplex> input = data;
    ASSERT_EQ(fftInPlace(data.data(), n), 1);

    double worst = 0, scale = 0;
    // Checking every 8th bin keeps the direct sum affordable at 4096.
    for (int k = 0; k < n; k += (n > 256 ? 8 : 1)) {
        double re = 0, im = 0;
        for (int j = 0; j < n; ++j) {
            // The reference is the forward transform, with the negative exponent e^(-2πikj/n).
            double angle = -2.0 * M_PI * k * j / n;
            re += input[j].re * std::cos(angle) - input[j].im * std::sin(angle);
            im += input[j].re * std::sin(angle) + input[j].im * std::cos(angle);
        }
        worst = std::max(worst, std::hypot(data[k].re - re, data[k].im - im));
        scale = std::max(scale, std::hypot(re, im));
    }
    // Measuring the error against the largest bin magnitude keeps the bound independent of the
    // input's scale.
    EXPECT_LT(worst / scale, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, FftSize, ::testing::Values(4, 8, 16, 64, 256, 1024, 4096));

TEST(Fft, RefusesSizesThatAreNotPowersOfTwo)
{
    KComplex data[12] = {};
    // 12 is not a power of two.
    EXPECT_EQ(fftInPlace(data, 12), -101);
    // 2 is refused as well; 4 is the smallest size shown to work.
    EXPECT_EQ(fftInPlace(data, 2), -101);
}

TEST(Filter, FlatCurveReturnsTheWindowedBlock)
{
    KEqualization* flat = newEqualization();
    const int n = 512;
    KEqFilter* filter = newEqFilter(flat, n, 44100.0);
    ASSERT_NE(filter, nullptr);
    // Bin width is the rate over the 2n-sample block: 44100 / 1024 ≈ 43.07, which reads as 43.
    EXPECT_EQ(filter->binWidth, 43);
    EXPECT_EQ(filter->blockSize, 2 * n);
    std::vector<double> block(2 * n);
    for (int i = 0; i < 2 * n; ++i)
        block[i] = std::sin(i * 0.05) + 0.3 * std::cos(i * 0.9);
    std::vector<double> original = block;
    ASSERT_EQ(applyEqFilter(block.data(), filter), 1);
    for (int i = 0; i < 2 * n; ++i)
        EXPECT_NEAR(block[i], i < n / 2 ? original[i] : 0.0, 1e-9) << i;
    freeEqFilter(&filter);
    freeEqualization(&flat);
    EXPECT_EQ(filter, nullptr);
}

TEST(Filter, SilencedCurveRemovesTheTone)
{
    double f[] = {0, 22050}, a[] = {0.0, 0.0};
    KEqualization* mute = newEqualizationFrom(f, a, 2);
    KEqFilter* filter = newEqFilter(mute, 256, 44100.0);
    ASSERT_NE(filter, nullptr);
    std::vector<double> block(512);
    for (int i = 0; i < 512; ++i)
        block[i] = std::sin(2 * M_PI * 1000.0 * i / 44100.0);
    applyEqFilter(block.data(), filter);
    double energy = 0;
    for (double v : block)
        energy += v * v;
    // Only the untouched DC and Nyquist bins remain: far below the input's ~64.
    EXPECT_LT(energy, 1.0);
    freeEqFilter(&filter);
    freeEqualization(&mute);
    // With the curve already freed to null and 300 as the size, newEqFilter gives null.
    EXPECT_EQ(newEqFilter(mute, 300, 44100.0), nullptr);
}

TEST(Filter, FreesEverythingItMade)
{
    KMemoryCounters before = getMemoryCounters();
    KEqualization* eq = newEqualization();
    insertEqPoint(eq, 1000, 2.0);
    KEqFilter* filter = newEqFilter(eq, 1024, 48000.0);
    freeEqFilter(&filter);
    freeEqualization(&eq);
    KMemoryCounters after = getMemoryCounters();
    // Making and freeing the filter and its curve leaves the allocation balance as it was.
    EXPECT_EQ(after.allocations - after.releases, before.allocations - before.releases);
}

} // namespace
