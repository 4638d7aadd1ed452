// The mix laws acting on levels: when one element's level moves, the
// elements it is bound to move with it. The program's desk and a listener
// who sets a level share this solver.
//
// The relations of an element E are the constraints E is a son of, taken
// in the order its fathers are given, and the implications whose implying
// element is E:
//
// - Equivalence (an equivalence constraint, or any constraint carrying the
//   law LAW_EQUIV): the other members move by the same number of steps as
//   E, so equivalent elements keep their distances. The move is shortened
//   so that every member stays within its level range: the members always
//   move by exactly the same amount.
// - Balance (LAW_BALANCE on a group): the group's summed gain, the sum of
//   its members' heard gains, stays what it was. The other members are
//   scaled by one common factor to make room for E's new gain; when they
//   are silent they share the room equally. E cannot take more than the
//   whole sum. Members held at a range bound, and the rounding to whole
//   steps, can leave the sum slightly off.
// - Upper (LAW_UPPER with coefficient c > 0, on a group, an implication or
//   an equivalence): the upper element U (the implying element of an
//   implication, else the first member) stays at or above c times the gain
//   of each other member, that is at least round(30 log2 c) steps above
//   it. Moving U down pushes the others down; moving another member up
//   pushes U up. When the pushed element is held by its range, E stops
//   where the relation still holds.
//
// The relations are applied in that order (equivalences, balances,
// uppers). Only the relations of the element that moves act: an element
// moved by a relation does not pass the move on. Every step is first
// clamped to its element's range, itself within [STEP_MIN, STEP_MAX].
#pragma once

#include "Piece.h"

#include <utility>
#include <vector>

namespace qlisten
{

// Mix-law codes, as the engine numbers them.
constexpr int LAW_NONE = 0;
constexpr int LAW_TRACK = 10;
constexpr int LAW_BALANCE = 21;
constexpr int LAW_EQUIV = 22;
constexpr int LAW_UPPER = 23;

// Which relations act.
enum class LawScope {
    Alone,        // the element alone moves
    Playing,      // every relation, among the playing elements: the others neither move nor count
    Equivalences, // only the equivalence constraints, among all elements
    All,          // every relation, among all elements, playing or not
};

// An element as the solver sees it; the solver's input is every element,
// by element number.
struct LawElement {
    int step = 0;
    int stepMin = STEP_MIN;
    int stepMax = STEP_MAX;
    bool hasLevel = true; // an element without a level record takes no part
    bool playing = false;
    bool isConstraint = false;
    int constKind = CONST_GROUP;
    int law = LAW_NONE;
    double lawData = 0.0; // LAW_UPPER's coefficient
    bool hasLawData = false;
    int implying = -1;        // implications: the implying element, -1 none
    std::vector<int> sons;    // constraints: in order
    std::vector<int> fathers; // the constraints listing it as a son, in the document's order
};

// The elements of a piece as the solver sees them, every one at its step
// (steps[i]) and playing as `playing` says; laws as the piece carries them
// (its equivalence constraints: a description carries no other law).
std::vector<LawElement> lawElements(const Piece& piece, const std::vector<int>& steps,
                                    const std::vector<bool>& playing);

// The new steps when the element `moved` is asked to take `step`: pairs
// (element, new step) for every element whose step changes, the moved
// element first, then the others in element-number order. Empty for an
// unknown element or when nothing moves.
std::vector<std::pair<int, int>> solveLevels(const std::vector<LawElement>& elements, int moved,
                                             int step, LawScope scope);

} // namespace qlisten
