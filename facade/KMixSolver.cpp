/*
 * Bridges the engine document's elements to the listener core's level-law solver. Each element of
 * the KFile is turned into a LawElement indexed by its number, holding its level, play status, mix
 * law and father and son links. A constraint element also records its kind and its implying
 * element. solve() runs qlisten::solveLevels on that array and maps the returned element numbers
 * back to names. The static asserts let laws and constraint kinds pass through as plain integers.
 */
#include "KMixSolver.h"

#include "KElt.h"
#include "KFile.h"
#include "KLevel.h"

#include "LevelLaws.h"
#include "Levels.h"

namespace
{

// The law and constraint codes are copied unconverted into LawElement, so these equalities must
// hold at compile time.
static_assert(QLX_LAW_NONE == qlisten::LAW_NONE && QLX_LAW_TRACK == qlisten::LAW_TRACK &&
                  QLX_LAW_BALANCE == qlisten::LAW_BALANCE && QLX_LAW_EQUIV == qlisten::LAW_EQUIV &&
                  QLX_LAW_UPPER == qlisten::LAW_UPPER,
              "the engine's mix laws are the listener core's");
static_assert(QLX_CONST_IMPL == qlisten::CONST_IMPLICATION &&
                  QLX_CONST_EQUIV == qlisten::CONST_EQUIVALENCE,
              "the engine's constraint kinds are the listener core's");

// NoMixSolver maps to the Alone scope, where only the moved element changes. Any other unlisted
// value maps there too.
qlisten::LawScope scopeOf(TypeMixSolver solver)
{
    switch (solver) {
    case PlayMixSolver:
        return qlisten::LawScope::Playing;
    case EquivMixSolver:
        return qlisten::LawScope::Equivalences;
    case RulesMixSolver:
        return qlisten::LawScope::All;
    case NoMixSolver:
        break;
    }
    return qlisten::LawScope::Alone;
}

// The element's number, -1 for a record that has none.
int numberOf(const KFile* file, const KElt* elt)
{
    // A number is accepted only if the slot at that number holds this very record. A null element,
    // or one not stored at its own number, gives -1.
    return elt && elt->number >= 0 && elt->number < file->eltCount &&
                   file->eltArray[elt->number] == elt
               ? elt->number
               : -1;
}

// The document's elements as the solver sees them, by number; fathers in
// the order the document links them.
std::vector<qlisten::LawElement> lawElements(KFile* file)
{
    // Null slots are kept as entries without a level, so that vector indexes equal element
    // numbers.
    std::vector<qlisten::LawElement> elements(static_cast<size_t>(file->eltCount));
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        qlisten::LawElement& element = elements[static_cast<size_t>(i)];
        if (!elt) {
            element.hasLevel = false;
            continue;
        }
        element.hasLevel = elt->level != nullptr;
        if (elt->level) {
            element.step = elt->level->step;
            element.stepMin = elt->level->stepMin;
            element.stepMax = elt->level->stepMax;
        }
        element.playing = elt->status > 0;
        element.law = elt->mixLaw;
        element.hasLawData = elt->mixLawData != nullptr;
        element.lawData = elt->mixLawData ? *elt->mixLawData : 0.0;
        // Fathers and sons not registered by number are dropped rather than passed as -1.
        for (GSList* f = elt->fathers; f; f = f->next)
            if (const int father = numberOf(file, static_cast<KElt*>(f->data)); father >= 0)
                element.fathers.push_back(father);
        KConstChunk* chunk = constChunkOf(elt);
        if (!chunk)
            continue;
        element.isConstraint = true;
        element.constKind = chunk->kind;
        for (GSList* s = chunk->sons; s; s = s->next)
            if (const int son = numberOf(file, static_cast<KElt*>(s->data)); son >= 0)
                element.sons.push_back(son);
        // An implication stores its implying element's name in params. An unknown name gives
        // implying = -1.
        if (chunk->kind == QLX_CONST_IMPL && chunk->params)
            element.implying =
                numberOf(file, getElt(file, static_cast<const char*>(chunk->params)));
    }
    return elements;
}

} // namespace

int KMixSolver::stepOfGain(double gain)
{
    return qlisten::trackStepOfGain(gain);
}

double KMixSolver::gainOfStep(int step)
{
    return qlisten::heardGainOfStep(step);
}

QList<QPair<QString, int>> KMixSolver::solve(KFile* file, const QString& name, int level,
                                             TypeMixSolver solver)
{
    QList<QPair<QString, int>> changes;
    const QByteArray key = name.toUtf8();
    // A null file, an unknown name and a record without a valid number all give an empty list
    // before the solver runs.
    const int moved = file ? numberOf(file, getElt(file, key.constData())) : -1;
    if (moved < 0)
        return changes;
    for (const auto& [element, step] :
         qlisten::solveLevels(lawElements(file), moved, level, scopeOf(solver)))
        changes.append({QString::fromUtf8(file->eltArray[element]->name), step});
    return changes;
}
