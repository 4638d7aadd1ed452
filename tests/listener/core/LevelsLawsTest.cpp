// The mix laws acting on levels: what moves with an element whose level is
// set, on a group G of the tracks a, b and c.
#include "LevelLaws.h"
#include "Levels.h"

#include <gtest/gtest.h>

#include <map>

using namespace qlisten;

namespace
{

// These are indices into the element vector: tracks A, B and C at 0 to 2, and their group G at 3.
enum { A, B, C, G };

using Moves = std::vector<std::pair<int, int>>;

// Each track has G as its only father and plays; only LAW_UPPER marks its coefficient as law data.
std::vector<LawElement> groupOfThree(int law, double coefficient = 1.0)
{
    std::vector<LawElement> elements(4);
    for (int track : {A, B, C}) {
        elements[track].law = LAW_TRACK;
        elements[track].fathers = {G};
        elements[track].playing = true;
    }
    elements[G].isConstraint = true;
    elements[G].sons = {A, B, C};
    elements[G].law = law;
    elements[G].lawData = coefficient;
    elements[G].hasLawData = law == LAW_UPPER;
    elements[G].playing = true;
    return elements;
}

// An equivalence constraint over a and b, numbered after G.
void addEquivalence(std::vector<LawElement>& elements)
{
    // After the push, the new constraint's index is the vector size minus one, 4 here, and it is
    // recorded as a father of A and B.
    LawElement equivalence;
    equivalence.isConstraint = true;
    equivalence.constKind = CONST_EQUIVALENCE;
    equivalence.sons = {A, B};
    elements.push_back(equivalence);
    elements[A].fathers.push_back(static_cast<int>(elements.size()) - 1);
    elements[B].fathers.push_back(static_cast<int>(elements.size()) - 1);
}

// Sums the heard gains of the three tracks, taking each step from the moves where one is given and
// otherwise from the element.
double heardSum(const std::vector<LawElement>& elements, const Moves& moves)
{
    std::map<int, int> steps;
    for (int track : {A, B, C})
        steps[track] = elements[track].step;
    for (const auto& [element, step] : moves)
        steps[element] = step;
    return heardGainOfStep(steps[A]) + heardGainOfStep(steps[B]) + heardGainOfStep(steps[C]);
}

} // namespace

TEST(LevelsLaws, EachLawMovesWhatItPromises)
{
    struct Case {
        const char* what;
        std::vector<LawElement> elements;
        int moved;
        int step;
        LawScope scope;
        Moves expected;
    };
    std::vector<Case> cases;
    // The Alone scope moves only the element asked for.
    cases.push_back({"alone", groupOfThree(LAW_EQUIV), A, 10, LawScope::Alone, {{A, 10}}});
    cases.push_back({"equivalent members follow",
                     groupOfThree(LAW_EQUIV),
                     A,
                     10,
                     LawScope::All,
                     {{A, 10}, {B, 10}, {C, 10}}});
    {
        auto elements = groupOfThree(LAW_EQUIV);
        // C can go no higher than 5, so a request of 10 brings all three to 5.
        elements[C].stepMax = 5;
        cases.push_back({"a member's range shortens the move for all",
                         elements,
                         A,
                         10,
                         LawScope::All,
                         {{A, 5}, {B, 5}, {C, 5}}});
        // These are the same elements with B silenced; the Playing scope leaves B out, and C's
        // limit of 5 still holds.
        elements[B].playing = false;
        cases.push_back({"a member that does not play stays",
                         elements,
                         A,
                         10,
                         LawScope::Playing,
                         {{A, 5}, {C, 5}}});
    }
    // G's equivalence law is not an equivalence constraint, so this scope moves A alone.
    cases.push_back({"a group's law is no equivalence constraint",
                     groupOfThree(LAW_EQUIV),
                     A,
                     10,
                     LawScope::Equivalences,
                     {{A, 10}}});
    {
        auto elements = groupOfThree(LAW_NONE);
        addEquivalence(elements);
        cases.push_back({"an equivalence constraint acts alone",
                         elements,
                         B,
                         -20,
                         LawScope::Equivalences,
                         {{B, -20}, {A, -20}}});
    }
    // A rises by 30, and B and C each fall by 30 from 0.
    cases.push_back({"balance makes room",
                     groupOfThree(LAW_BALANCE),
                     A,
                     30,
                     LawScope::All,
                     {{A, 30}, {B, -30}, {C, -30}}});
    // With coefficient 2 the upper element A leads the others by 30 steps, so moving B to its
    // current step 0 sets A to 30.
    cases.push_back({"any move of a member restores the upper's lead",
                     groupOfThree(LAW_UPPER, 2.0),
                     B,
                     0,
                     LawScope::All,
                     {{A, 30}}});
    {
        auto elements = groupOfThree(LAW_UPPER, 2.0);
        // B raised to 10 pushes A to 40; A lowered to -10 drags B and C down to -40.
        cases.push_back({"upper pushed up", elements, B, 10, LawScope::All, {{B, 10}, {A, 40}}});
        cases.push_back(
            {"upper pushes down", elements, A, -10, LawScope::All, {{A, -10}, {B, -40}, {C, -40}}});
        elements[A].stepMax = 20;
        // A, capped at 20, can only lead to 20, so B is held back to -10 instead of 10.
        cases.push_back(
            {"upper held by its range", elements, B, 10, LawScope::All, {{B, -10}, {A, 20}}});
    }
    {
        auto elements = groupOfThree(LAW_NONE);
        elements[A].stepMin = 50;
        elements[A].stepMax = 20;
        // With the minimum 50 above the maximum 20, any request lands on 20.
        cases.push_back(
            {"a crossed range gives its maximum", elements, A, -100, LawScope::All, {{A, 20}}});
        elements[A].stepMin = -500;
        elements[A].stepMax = 500;
        // Asking for 400 within a range of ±500 gives 60, the bound set by the track range.
        cases.push_back({"every range lies within the track range",
                         elements,
                         A,
                         400,
                         LawScope::All,
                         {{A, 60}}});
    }
    {
        // a implies c with a coefficient of 4: a stays 60 steps above c.
        auto elements = groupOfThree(LAW_NONE);
        LawElement implication;
        implication.isConstraint = true;
        implication.constKind = CONST_IMPLICATION;
        implication.implying = A;
        implication.sons = {C};
        implication.law = LAW_UPPER;
        implication.lawData = 4.0;
        implication.hasLawData = true;
        elements.push_back(implication);
        // Index 4 is the implication just appended.
        elements[C].fathers.push_back(4);
        cases.push_back({"the implying element is the upper one",
                         elements,
                         A,
                         -20,
                         LawScope::All,
                         {{A, -20}, {C, -80}}});
    }
    for (const Case& c : cases)
        EXPECT_EQ(solveLevels(c.elements, c.moved, c.step, c.scope), c.expected) << c.what;
}

TEST(LevelsLaws, ABalanceKeepsTheGroupsSum)
{
    // The requested steps run from -240 to 60, with B and C off zero at -12 and 5.
    for (int step : {-240, -100, -7, 13, 30, 47, 60}) {
        auto elements = groupOfThree(LAW_BALANCE);
        elements[B].step = -12;
        elements[C].step = 5;
        const double before = heardSum(elements, {});
        const Moves moves = solveLevels(elements, A, step, LawScope::All);
        // The sum of heard gains after the moves stays within 5% of its value before.
        EXPECT_NEAR(heardSum(elements, moves), before, 0.05 * before) << step;
    }
}

TEST(LevelsLaws, APieceBindsItsEquivalentElements)
{
    Piece piece;
    Element a;
    a.name = "a";
    Element b = a;
    b.name = "b";
    Element equivalence;
    equivalence.name = "__EquivConst__1";
    equivalence.isTrack = false;
    equivalence.visible = false;
    equivalence.constKind = CONST_EQUIVALENCE;
    equivalence.sons = {"a", "b"};
    piece.elements = {a, b, equivalence};
    piece.index();
    // The steps are 0 for a, -30 for b and 0 for the equivalence; moving a from 0 to 12 moves b by
    // the same 12, to -18.
    const auto elements = lawElements(piece, {0, -30, 0}, {true, true, true});
    EXPECT_EQ(solveLevels(elements, 0, 12, LawScope::Playing), (Moves{{0, 12}, {1, -18}}));
    // With b not playing, only a moves.
    const auto quiet = lawElements(piece, {0, -30, 0}, {true, false, true});
    EXPECT_EQ(solveLevels(quiet, 0, 12, LawScope::Playing), (Moves{{0, 12}}));
}

TEST(LevelsLaws, ADamagedGraphMovesNothing)
{
    auto elements = groupOfThree(LAW_EQUIV);
    // A son index of 17 points past the four elements, and nothing moves.
    elements[G].sons.push_back(17);
    EXPECT_TRUE(solveLevels(elements, A, 10, LawScope::All).empty());
    // A moved index of 9 or -1 lies outside the elements, and nothing moves.
    EXPECT_TRUE(solveLevels(groupOfThree(LAW_EQUIV), 9, 10, LawScope::All).empty());
    EXPECT_TRUE(solveLevels(groupOfThree(LAW_EQUIV), -1, 10, LawScope::All).empty());
}
