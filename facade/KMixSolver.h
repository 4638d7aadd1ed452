#pragma once

#include "QuelmOLibGlobal.h"

#include <QList>
#include <QPair>
#include <QString>

struct KFile;

// Which relations act when the author moves one element's level
// (KCtrlFile::setElementLevel).
enum TypeMixSolver {
    // The element alone moves.
    NoMixSolver = 0,
    // Every relation of the element acts, among the elements that play now:
    // elements that do not play neither move nor count in a balance. The mix
    // desk uses it while a mix is previewed.
    PlayMixSolver = 1,
    // Only the equivalence constraints act, among all elements.
    EquivMixSolver = 2,
    // Every relation of the element acts, among all elements, playing or
    // not. The mix-rules desk uses it.
    RulesMixSolver = 3,
};

// The level solver. Levels are steps of the engine's scale (gain 2^(step/30),
// -240 silence, see KLevel.h).
//
// The relations of an element E are the constraints E is a son of, and the
// implications whose implying element is E:
//
// - Equivalence (a constraint of kind 14, or any constraint carrying mix
//   law 22 EQUIV): the other members move by the same number of steps as E,
//   so equivalent elements keep their distances. The move is shortened so
//   that every member stays within its level range: the members always move
//   by exactly the same amount.
// - Balance (mix law 21 BALANCE on a group): the group's summed gain, the
//   sum of its members' linear gains (silence counting 0), stays what it
//   was. The other members are scaled by one common factor to make room for
//   E's new gain; when they are silent they share the room equally. E cannot
//   take more than the whole sum. Members held at a range bound, and the
//   rounding to whole steps, can leave the sum slightly off.
// - Upper (mix law 23 UPPER with coefficient c > 0, on a group, an
//   implication or an equivalence): the upper element U (the implying
//   element of an implication, else the first member) stays at or above c
//   times the gain of each other member, that is at least round(30 log2 c)
//   steps above it. Moving U down pushes the others down; moving another
//   member up pushes U up. When the pushed element is held by its range, E
//   stops where the relation still holds.
//
// The relations are applied in that order (equivalences, balances, uppers).
// Only the relations of the element the author moves act: an element moved
// by a relation does not pass the move on. E's own level is first clamped
// to its range.
class QUELMOLIB_EXPORT KMixSolver
{
public:
    // The new levels when the element `name` is asked to take `level`: pairs
    // (element name, new step) for every element whose step changes, the
    // element itself first, then the others in element-number order. Empty
    // for an unknown element or when nothing moves.
    static QList<QPair<QString, int>> solve(KFile* file, const QString& name, int level,
                                            TypeMixSolver solver);

    // Step nearest to a linear gain: -240 for 0 or less, within [-240, 60].
    static int stepOfGain(double gain);
    // Linear gain of a step; the floor -240 counts as silence (0.0).
    static double gainOfStep(int step);

private:
    KMixSolver() = delete;
};
