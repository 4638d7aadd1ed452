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
// -240 silence, see KLevel.h). The relations of an element (equivalences,
// balances, uppers) and how they act are the listener core's level laws
// (listener/src/LevelLaws.h): this class hands the document's elements to
// that solver, so that the desk and a listener move levels alike.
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
