#include "KMixSolver.h"

#include "KElt.h"
#include "KFile.h"
#include "KLevel.h"
#include "Levels.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

struct Range {
    int min;
    int max;
};

Range rangeOf(const KElt* elt)
{
    if (!elt->level)
        return {QLX_STEP_MIN, QLX_STEP_MAX};
    return {std::max<int>(elt->level->stepMin, QLX_STEP_MIN),
            std::min<int>(elt->level->stepMax, QLX_STEP_MAX)};
}

int stepOf(const KElt* elt)
{
    return elt->level ? elt->level->step : 0;
}

// The steps being worked out, starting from the current ones.
class Targets
{
public:
    int get(KElt* elt) const { return m_steps.value(elt, stepOf(elt)); }
    void set(KElt* elt, int step)
    {
        const Range range = rangeOf(elt);
        m_steps.insert(elt, std::clamp(step, range.min, range.max));
    }
    const QMap<KElt*, int>& all() const { return m_steps; }

private:
    QMap<KElt*, int> m_steps;
};

struct Relation {
    KElt* constraint;
    int law; // QLX_LAW_EQUIV, QLX_LAW_BALANCE or QLX_LAW_UPPER
};

bool takesPart(const KElt* elt, TypeMixSolver solver)
{
    return solver != PlayMixSolver || elt->status > 0;
}

// The members of a relation other than the moved element, that take part.
QList<KElt*> othersOf(KElt* constraint, KElt* moved, TypeMixSolver solver)
{
    QList<KElt*> others;
    if (KConstChunk* chunk = constChunkOf(constraint))
        for (GSList* s = chunk->sons; s; s = s->next) {
            auto* son = static_cast<KElt*>(s->data);
            if (son && son != moved && son->level && takesPart(son, solver))
                others.append(son);
        }
    return others;
}

KElt* upperOf(KFile* file, KElt* constraint)
{
    KConstChunk* chunk = constChunkOf(constraint);
    if (!chunk)
        return nullptr;
    if (chunk->kind == QLX_CONST_IMPL)
        return chunk->params ? getElt(file, static_cast<const char*>(chunk->params)) : nullptr;
    return chunk->sons ? static_cast<KElt*>(chunk->sons->data) : nullptr;
}

QList<Relation> relationsOf(KFile* file, KElt* elt, TypeMixSolver solver)
{
    QList<Relation> relations;
    auto consider = [&](KElt* constraint) {
        KConstChunk* chunk = constChunkOf(constraint);
        if (!chunk)
            return;
        if (chunk->kind == QLX_CONST_EQUIV)
            relations.append({constraint, QLX_LAW_EQUIV});
        if (solver == EquivMixSolver)
            return;
        if (constraint->mixLaw == QLX_LAW_EQUIV && chunk->kind != QLX_CONST_EQUIV)
            relations.append({constraint, QLX_LAW_EQUIV});
        else if (constraint->mixLaw == QLX_LAW_BALANCE)
            relations.append({constraint, QLX_LAW_BALANCE});
        else if (constraint->mixLaw == QLX_LAW_UPPER && constraint->mixLawData &&
                 *constraint->mixLawData > 0.0)
            relations.append({constraint, QLX_LAW_UPPER});
    };
    for (GSList* f = elt->fathers; f; f = f->next)
        consider(static_cast<KElt*>(f->data));
    // Implications whose implying element is the moved one.
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* other = file->eltArray[i];
        KConstChunk* chunk = constChunkOf(other);
        if (chunk && chunk->kind == QLX_CONST_IMPL && chunk->params &&
            strcmp(static_cast<const char*>(chunk->params), elt->name) == 0 &&
            !g_slist_find(elt->fathers, other))
            consider(other);
    }
    return relations;
}

void applyEquivalences(const QList<Relation>& relations, KElt* moved, int wanted,
                       TypeMixSolver solver, Targets& targets)
{
    QList<KElt*> members;
    for (const Relation& relation : relations)
        if (relation.law == QLX_LAW_EQUIV)
            for (KElt* other : othersOf(relation.constraint, moved, solver))
                if (!members.contains(other))
                    members.append(other);
    int delta = wanted - stepOf(moved);
    for (KElt* member : members) {
        const Range range = rangeOf(member);
        const int step = targets.get(member);
        if (delta > 0)
            delta = std::min(delta, std::max(0, range.max - step));
        else
            delta = std::max(delta, std::min(0, range.min - step));
    }
    targets.set(moved, stepOf(moved) + delta);
    for (KElt* member : members)
        targets.set(member, targets.get(member) + delta);
}

void applyBalance(KElt* constraint, KElt* moved, TypeMixSolver solver, Targets& targets)
{
    const QList<KElt*> others = othersOf(constraint, moved, solver);
    if (others.isEmpty())
        return;
    double othersSum = 0.0;
    for (KElt* other : others)
        othersSum += KMixSolver::gainOfStep(targets.get(other));
    const double total = othersSum + KMixSolver::gainOfStep(stepOf(moved));
    double movedGain = KMixSolver::gainOfStep(targets.get(moved));
    if (movedGain > total) {
        // E cannot take more than the whole sum.
        int step = KMixSolver::stepOfGain(total);
        while (step > QLX_STEP_MIN && KMixSolver::gainOfStep(step) > total)
            --step;
        targets.set(moved, step);
        movedGain = KMixSolver::gainOfStep(targets.get(moved));
    }
    const double room = std::max(0.0, total - movedGain);
    for (KElt* other : others) {
        double gain;
        if (othersSum > 0.0)
            gain = KMixSolver::gainOfStep(targets.get(other)) * room / othersSum;
        else
            gain = room / others.size();
        targets.set(other, KMixSolver::stepOfGain(gain));
    }
}

void applyUpper(KFile* file, KElt* constraint, KElt* moved, TypeMixSolver solver, Targets& targets)
{
    KElt* upper = upperOf(file, constraint);
    if (!upper || !upper->level)
        return;
    const int distance = static_cast<int>(std::lround(30.0 * std::log2(*constraint->mixLawData)));
    if (moved == upper) {
        for (KElt* other : othersOf(constraint, upper, solver)) {
            if (targets.get(other) > targets.get(upper) - distance)
                targets.set(other, targets.get(upper) - distance);
            if (targets.get(other) > targets.get(upper) - distance)
                targets.set(upper, targets.get(other) + distance);
        }
        return;
    }
    if (!takesPart(upper, solver))
        return;
    if (targets.get(upper) < targets.get(moved) + distance)
        targets.set(upper, targets.get(moved) + distance);
    if (targets.get(upper) < targets.get(moved) + distance)
        targets.set(moved, targets.get(upper) - distance);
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
    KElt* moved = file ? getElt(file, key.constData()) : nullptr;
    if (!moved || !moved->level)
        return changes;
    Targets targets;
    targets.set(moved, level);
    if (solver != NoMixSolver) {
        const QList<Relation> relations = relationsOf(file, moved, solver);
        applyEquivalences(relations, moved, targets.get(moved), solver, targets);
        for (const Relation& relation : relations)
            if (relation.law == QLX_LAW_BALANCE)
                applyBalance(relation.constraint, moved, solver, targets);
        for (const Relation& relation : relations)
            if (relation.law == QLX_LAW_UPPER)
                applyUpper(file, relation.constraint, moved, solver, targets);
    }
    if (targets.get(moved) != stepOf(moved))
        changes.append({QString::fromUtf8(moved->name), targets.get(moved)});
    QList<KElt*> others = targets.all().keys();
    std::sort(others.begin(), others.end(),
              [](const KElt* a, const KElt* b) { return a->number < b->number; });
    for (KElt* other : others)
        if (other != moved && targets.get(other) != stepOf(other))
            changes.append({QString::fromUtf8(other->name), targets.get(other)});
    return changes;
}
