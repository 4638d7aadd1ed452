// The generator behind seeds: fixed draws, so that no change of compiler,
// library or platform can change what a seed means.
#include "Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using qlisten::Rng;

namespace
{

std::vector<uint32_t> firstDraws(Rng rng, int count)
{
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(rng.next());
    return draws;
}

} // namespace

// The reference PCG32 demonstration (pcg32_srandom_r(42, 54)) prints these.
TEST(Random, IsThePcg32OfTheReference)
{
    EXPECT_EQ(firstDraws(Rng::withSequence(42, 54), 6),
              (std::vector<uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b,
                                     0xcbed606e}));
}

TEST(Random, SeedsGiveTheirFixedDraws)
{
    const struct {
        uint32_t seed;
        std::vector<uint32_t> draws;
    } cases[] = {
        {0, {3894649422u, 2055130073u, 2315086854u, 2925816488u, 3443325253u}},
        {1, {1412771199u, 1791099446u, 124312908u, 1968572995u, 1080415314u}},
        {12345, {1411482639u, 3165192603u, 3360792183u, 2433038347u, 628889468u}},
        {0xffffffffu, {1690806306u, 1175666736u, 601713809u, 1455133790u, 2659000460u}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(firstDraws(Rng(c.seed), 5), c.draws);
        EXPECT_EQ(firstDraws(Rng(c.seed), 5),
                  firstDraws(Rng::withSequence(c.seed, 721347520444481703ULL), 5));
    }
}

// Rng(7) draws 0x4be788d7, 0xfa6ac9dc, 0x68ef91ea, 0xe32a3f28, ...: bounded(1)
// is 0 whatever it draws; bounded(2) takes the top bit of 0xfa6ac9dc (1);
// bounded(3) is 0x68ef91ea * 3 >> 32 = 1; bounded(6) is 0xe32a3f28 * 6 >> 32
// = 5. The two largest bounds reject draws on the way: the eight answers
// take ten draws.
TEST(Random, BoundedTakesTheTopOfTheProductAndRejectsTheBias)
{
    Rng rng(7);
    std::vector<uint32_t> answers;
    for (uint32_t n : {1u, 2u, 3u, 6u, 10u, 1000u, 0x80000001u, 0xffffffffu})
        answers.push_back(rng.bounded(n));
    EXPECT_EQ(answers, (std::vector<uint32_t>{0, 1, 1, 5, 1, 547, 2090128850u, 3984462377u}));
    EXPECT_EQ(rng.next(), 2383150488u);
    Rng eleventh(7);
    for (int i = 0; i < 10; ++i)
        eleventh.next();
    EXPECT_EQ(eleventh.next(), 2383150488u) << "the eight answers took ten draws";

    Rng none(7);
    EXPECT_EQ(none.bounded(0), 0u);
    EXPECT_EQ(none.next(), 0x4be788d7u) << "bounded(0) draws nothing";
}

// unit() of Rng(9): (0xca754749 << 32 | 0x11ca5888) >> 11, over 2^53.
TEST(Random, UnitTakesFiftyThreeBitsOfTwoDraws)
{
    Rng rng(9);
    EXPECT_EQ(rng.unit(), 0.7908520272629088);
    EXPECT_EQ(rng.unit(), 0.8677820632728631);
    EXPECT_EQ(rng.unit(), 0.17403202495083314);
    EXPECT_EQ(Rng(9).unit(), static_cast<double>((0xca754749ULL << 32 | 0x11ca5888ULL) >> 11) /
                                 9007199254740992.0);
}
