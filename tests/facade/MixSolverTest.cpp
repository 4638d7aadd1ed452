// The level solver behind KCtrlFile::setElementLevel.
#include "FacadeFixture.h"

#include "KMixSolver.h"

#include <QMap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{

struct SolverCase {
    const char* what;
    // 22, 21 and 23 are the laws the case labels name EQUIV, BALANCE and UPPER. 0 leaves the group
    // without a law.
    int law;          // on the group "G" of a, b, c (0: none)
    double coef;      // for law 23
    bool equivalence; // a and b in an equivalence constraint
    TypeMixSolver solver;
    // Elements set playing before the move, used by the PlayMixSolver case.
    QStringList playing;
    // Applied with setEltMinLevel before the move. Each call must succeed.
    QMap<QString, int> minimum; // range floors
    QMap<QString, int> maximum; // range ceilings
    QString moved;
    int level;
    // Only the names listed here are checked. levels() always lists all three.
    QMap<QString, int> expected; // levels of a, b, c afterwards
};

// Found by gtest when it prints a parameter, so a failure shows the case label instead of the raw
// struct bytes.
void PrintTo(const SolverCase& c, std::ostream* os)
{
    *os << c.what;
}

QMap<QString, int> levels(int a, int b, int c)
{
    return {{"a", a}, {"b", b}, {"c", c}};
}

class MixSolverTable : public ::testing::TestWithParam<SolverCase>
{
};

} // namespace

// Builds group G of a, b and c, then applies the case's law, equivalence, ranges and playing state
// in that order. It then makes a single move and checks each expected level.
TEST_P(MixSolverTable, MovesWhatTheLawPromises)
{
    const SolverCase& c = GetParam();
    FacadeFixture f;
    f.group("G", {"a", "b", "c"});
    if (c.law) {
        ASSERT_TRUE(f.doc.setMixLaw("G", c.law, c.coef));
    }
    // Puts a and b in rule group R and adds an equivalence constraint on both, leaving c outside.
    if (c.equivalence) {
        const QString rule = f.doc.createRuleGroup("R", {"a", "b"}, "");
        f.doc.createEquivConst(rule);
        f.doc.addToEquivConst("a", rule);
        f.doc.addToEquivConst("b", rule);
    }
    for (auto it = c.minimum.cbegin(); it != c.minimum.cend(); ++it)
        ASSERT_TRUE(f.doc.setEltMinLevel(it.key(), it.value()));
    for (auto it = c.maximum.cbegin(); it != c.maximum.cend(); ++it)
        ASSERT_TRUE(f.doc.setEltMaxLevel(it.key(), it.value()));
    for (const QString& name : c.playing)
        f.doc.setEltStatus(name, true, false);
    QSignalSpy changed(&f.doc, &KCtrlFile::levelChanged);

    // With false as the last argument only the current levels move. DefaultLevelsFollowWhenAsked
    // shows that true moves the defaults.
    ASSERT_TRUE(f.doc.setElementLevel(c.moved, c.level, c.solver, false));

    for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
        EXPECT_EQ(f.doc.getElementLevel(it.key()), it.value()) << it.key().toStdString();
    // When the move emits levelChanged once, the first name in the signal's list is the element
    // that was moved.
    if (changed.count() == 1) {
        EXPECT_EQ(changed.at(0).at(0).toStringList().value(0), c.moved);
    }
}

// Worked BALANCE numbers, taken from the labels: level 30 is gain 2 and -30 is gain 0.5, so
// raising a to 30 leaves b and c at -30 and keeps the sum at 3. Dropping b to -240 leaves about
// 1.5 each for a and c, which is level 18. Under UPPER with coefficient 2, a stays 30 steps above
// the others: a at 10 puts b and c at -20, b at 20 lifts a to 50, and a's ceiling of 40 holds b at
// 10.
INSTANTIATE_TEST_SUITE_P(
    Laws, MixSolverTable,
    ::testing::Values(SolverCase{"no solver moves the element alone",
                                 22,
                                 0,
                                 false,
                                 NoMixSolver,
                                 {},
                                 {},
                                 {},
                                 "a",
                                 -30,
                                 levels(-30, 0, 0)},
                      SolverCase{"the level is clamped to the range",
                                 0,
                                 0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {{"a", -20}},
                                 {},
                                 "a",
                                 -50,
                                 levels(-20, 0, 0)},
                      SolverCase{"EQUIV moves every member alike",
                                 22,
                                 0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {},
                                 {},
                                 "a",
                                 -30,
                                 levels(-30, -30, -30)},
                      SolverCase{"EQUIV stops where a member's range ends",
                                 22,
                                 0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {{"b", -10}},
                                 {},
                                 "a",
                                 -30,
                                 levels(-10, -10, -10)},
                      SolverCase{"BALANCE keeps the summed gain (1+1+1 = 2+0.5+0.5)",
                                 21,
                                 0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {},
                                 {},
                                 "a",
                                 30,
                                 levels(30, -30, -30)},
                      SolverCase{"BALANCE scales the others by one factor",
                                 21,
                                 0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {},
                                 {},
                                 "b",
                                 -240,
                                 levels(18, -240, 18)},
                      SolverCase{"UPPER 2: lowering the upper pushes the others down",
                                 23,
                                 2.0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {},
                                 {},
                                 "a",
                                 10,
                                 levels(10, -20, -20)},
                      SolverCase{"UPPER 2: raising another pushes the upper up",
                                 23,
                                 2.0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {},
                                 {},
                                 "b",
                                 20,
                                 levels(50, 20, 0)},
                      SolverCase{"UPPER 2: the upper's ceiling holds the other back",
                                 23,
                                 2.0,
                                 false,
                                 RulesMixSolver,
                                 {},
                                 {},
                                 {{"a", 40}},
                                 "b",
                                 20,
                                 levels(40, 10, 0)},
                      SolverCase{"while playing only playing members move",
                                 22,
                                 0,
                                 false,
                                 PlayMixSolver,
                                 {"a", "b"},
                                 {},
                                 {},
                                 "a",
                                 -30,
                                 levels(-30, -30, 0)},
                      SolverCase{"an equivalence constraint links its members",
                                 0,
                                 0,
                                 true,
                                 RulesMixSolver,
                                 {},
                                 {},
                                 {},
                                 "a",
                                 20,
                                 levels(20, 20, 0)},
                      SolverCase{"the equivalence solver ignores group laws",
                                 21,
                                 0,
                                 true,
                                 EquivMixSolver,
                                 {},
                                 {},
                                 {},
                                 "a",
                                 20,
                                 levels(20, 20, 0)}),
    [](const ::testing::TestParamInfo<SolverCase>& info) {
        // Test names allow only letters, digits and underscores, and the labels contain spaces, so
        // cases are named by their index.
        return "Case" + std::to_string(info.index);
    });

// Asking a for 60 cannot keep the summed gain of 3, so a is held below 60 while b and c give up
// what they can.
TEST(FacadeMixSolver, BalanceHoldsTheSumWhenTheMoverAsksForMore)
{
    FacadeFixture f;
    f.group("G", {"a", "b", "c"});
    ASSERT_TRUE(f.doc.setMixLaw("G", 21));

    f.doc.setElementLevel("a", 60, RulesMixSolver, false);

    double sum = 0.0;
    for (const char* name : {"a", "b", "c"})
        sum += KMixSolver::gainOfStep(f.doc.getElementLevel(name));
    // gainOfStep turns each level into a gain. Their sum must stay near 3, the total of three
    // members at level 0.
    EXPECT_NEAR(sum, 3.0, 0.1);
    EXPECT_LT(f.doc.getElementLevel("a"), 60);
}

TEST(FacadeMixSolver, DefaultLevelsFollowWhenAsked)
{
    FacadeFixture f;
    f.group("G", {"a", "b"});
    ASSERT_TRUE(f.doc.setMixLaw("G", 22));
    QSignalSpy changed(&f.doc, &KCtrlFile::levelChanged);

    // With true, the default levels follow under the EQUIV law: b takes -15 too. One levelChanged
    // signal lists both names.
    ASSERT_TRUE(f.doc.setElementLevel("a", -15, RulesMixSolver, true));

    EXPECT_EQ(f.doc.getDefEltLevel("a"), -15);
    EXPECT_EQ(f.doc.getDefEltLevel("b"), -15);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toStringList(), (QStringList{"a", "b"}));
    // An unknown element is refused.
    EXPECT_FALSE(f.doc.setElementLevel("ghost", 0, RulesMixSolver, true));
}

TEST(FacadeMixSolver, LawsFollowTheEngineRules)
{
    FacadeFixture f;
    f.group("G", {"a", "b"});
    f.group("Solo", {"c"});
    const QString imply = f.doc.createImply("a", {"b"}, "");

    // A group whose maximum play count is below 2 cannot take law 21.
    EXPECT_FALSE(f.doc.setMixLaw("Solo", 21)) << "max play count below 2";
    EXPECT_FALSE(f.doc.setMixLaw(imply, 21));
    // The imply rule refuses law 21 and law 23 with coefficient 0, and accepts law 23 with 1.5,
    // which getMixLawCoefficient then returns.
    EXPECT_FALSE(f.doc.setMixLaw(imply, 23, 0.0));
    ASSERT_TRUE(f.doc.setMixLaw(imply, 23, 1.5));
    EXPECT_DOUBLE_EQ(f.doc.getMixLawCoefficient(imply), 1.5);
    EXPECT_FALSE(f.doc.setMixLaw("a", 21)) << "tracks keep their own law";
}
