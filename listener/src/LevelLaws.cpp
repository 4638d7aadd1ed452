/*
 * Works out new level steps for a graph of tracks and constraints when one element is moved, so
 * that the constraints around it still hold. lawElements flattens a Piece into LawElement records
 * keyed by index, and solveLevels checks the indices and runs a Solver. The Solver keeps proposed
 * steps in Targets, each clamped to its element's range. It applies, in order, the equivalences,
 * the balances and then the upper laws of the moved element's father constraints and of the
 * implications the moved element implies. It returns only the elements whose step ends up
 * different, the moved one first.
 */
#include "LevelLaws.h"

#include "Levels.h"

#include <algorithm>
#include <map>

namespace qlisten
{

namespace
{

struct Range {
    int min;
    int max;
};

Range rangeOf(const LawElement& element)
{
    // An element without a level is given the whole step range.
    if (!element.hasLevel)
        return {STEP_MIN, STEP_MAX};
    return {std::max(element.stepMin, STEP_MIN), std::min(element.stepMax, STEP_MAX)};
}

int stepOf(const LawElement& element)
{
    return element.hasLevel ? element.step : 0;
}

// Into [min, max]; a range whose bounds cross gives its maximum, as the
// program's level ranges always have.
int clampToRange(long long step, Range range)
{
    // With min 10 and max 5, step 0 first rises to 10 and then falls to 5.
    return static_cast<int>(std::min<long long>(std::max<long long>(step, range.min), range.max));
}

// The steps being worked out, starting from the current ones. Steps are
// added and subtracted in 64 bits: a constraint's step has no bound.
class Targets
{
public:
    explicit Targets(const std::vector<LawElement>& elements) : m_elements(elements) {}
    // An element not yet set reads as its current step, so untouched elements count at their
    // present level.
    int get(int e) const
    {
        const auto it = m_steps.find(e);
        return it == m_steps.end() ? stepOf(m_elements[e]) : it->second;
    }
    void set(int e, long long step) { m_steps[e] = clampToRange(step, rangeOf(m_elements[e])); }
    // The map keeps index order, so changes other than the moved element's come out by ascending
    // index.
    const std::map<int, int>& all() const { return m_steps; }

private:
    const std::vector<LawElement>& m_elements;
    std::map<int, int> m_steps;
};

struct Relation {
    int constraint;
    int law; // LAW_EQUIV, LAW_BALANCE or LAW_UPPER
};

class Solver
{
public:
    Solver(const std::vector<LawElement>& elements, int moved, LawScope scope)
        : m_elements(elements), m_moved(moved), m_scope(scope), m_targets(elements)
    {
    }

    std::vector<std::pair<int, int>> solve(int step)
    {
        // The requested step is clamped to the moved element's range first; with LawScope::Alone
        // nothing else moves.
        m_targets.set(m_moved, step);
        if (m_scope != LawScope::Alone) {
            const std::vector<Relation> relations = relationsOfMoved();
            applyEquivalences(relations);
            for (const Relation& relation : relations)
                if (relation.law == LAW_BALANCE)
                    applyBalance(relation.constraint);
            for (const Relation& relation : relations)
                if (relation.law == LAW_UPPER)
                    applyUpper(relation.constraint);
        }
        std::vector<std::pair<int, int>> changes;
        // Elements that end at their present step are not reported, including the moved one when a
        // law undoes the move.
        if (m_targets.get(m_moved) != stepOf(m_elements[m_moved]))
            changes.emplace_back(m_moved, m_targets.get(m_moved));
        for (const auto& [element, target] : m_targets.all())
            if (element != m_moved && target != stepOf(m_elements[element]))
                changes.emplace_back(element, target);
        return changes;
    }

private:
    // In the Playing scope only playing elements are moved or counted by the laws; the other
    // scopes include all.
    bool takesPart(int e) const { return m_scope != LawScope::Playing || m_elements[e].playing; }

    bool isConstraint(int e) const { return m_elements[e].isConstraint; }

    // The members of a relation other than the moved element, that take part.
    std::vector<int> othersOf(int constraint) const
    {
        std::vector<int> others;
        if (isConstraint(constraint))
            for (int son : m_elements[constraint].sons)
                if (son != m_moved && m_elements[son].hasLevel && takesPart(son))
                    others.push_back(son);
        return others;
    }

    // The upper member of a relation is the implying element of an implication, else the first
    // son; -1 when there is none.
    int upperOf(int constraint) const
    {
        const LawElement& element = m_elements[constraint];
        if (!element.isConstraint)
            return -1;
        if (element.constKind == CONST_IMPLICATION)
            return element.implying;
        return element.sons.empty() ? -1 : element.sons.front();
    }

    std::vector<Relation> relationsOfMoved() const
    {
        std::vector<Relation> relations;
        const auto consider = [&](int constraint) {
            const LawElement& element = m_elements[constraint];
            if (!element.isConstraint)
                return;
            // An equivalence-kind constraint always joins as an equivalence. In the Equivalences
            // scope that is all; otherwise its law may add a second relation of another kind, and
            // an upper law needs positive lawData.
            if (element.constKind == CONST_EQUIVALENCE)
                relations.push_back({constraint, LAW_EQUIV});
            if (m_scope == LawScope::Equivalences)
                return;
            if (element.law == LAW_EQUIV && element.constKind != CONST_EQUIVALENCE)
                relations.push_back({constraint, LAW_EQUIV});
            else if (element.law == LAW_BALANCE)
                relations.push_back({constraint, LAW_BALANCE});
            else if (element.law == LAW_UPPER && element.hasLawData && element.lawData > 0.0)
                relations.push_back({constraint, LAW_UPPER});
        };
        const std::vector<int>& fathers = m_elements[m_moved].fathers;
        for (int father : fathers)
            consider(father);
        // Implications whose implying element is the moved one.
        for (size_t i = 0; i < m_elements.size(); ++i) {
            const LawElement& other = m_elements[i];
            const int index = static_cast<int>(i);
            // A constraint already met as a father is skipped, so it is not considered twice.
            if (other.isConstraint && other.constKind == CONST_IMPLICATION &&
                other.implying == m_moved &&
                std::find(fathers.begin(), fathers.end(), index) == fathers.end())
                consider(index);
        }
        return relations;
    }

    void applyEquivalences(const std::vector<Relation>& relations)
    {
        // The members of every equivalence are pooled, each once, and all of them move by one
        // shared delta.
        std::vector<int> members;
        for (const Relation& relation : relations)
            if (relation.law == LAW_EQUIV)
                for (int other : othersOf(relation.constraint))
                    if (std::find(members.begin(), members.end(), other) == members.end())
                        members.push_back(other);
        const long long current = stepOf(m_elements[m_moved]);
        long long delta = m_targets.get(m_moved) - current;
        for (int member : members) {
            const Range range = rangeOf(m_elements[member]);
            const long long step = m_targets.get(member);
            // The delta shrinks so that no member leaves its range. Moving from 10 to 16 (delta 6)
            // with a member at 20 whose maximum is 23 leaves delta 3, so the moved element goes to
            // 13 and the member to 23. A member already past its range in the direction of the
            // move stops the move at 0.
            if (delta > 0)
                delta = std::min(delta, std::max(0LL, range.max - step));
            else
                delta = std::max(delta, std::min(0LL, range.min - step));
        }
        // The moved element is set from its current step, not from its clamped target, so a
        // shrunken delta also shrinks its own move.
        m_targets.set(m_moved, current + delta);
        for (int member : members)
            m_targets.set(member, m_targets.get(member) + delta);
    }

    void applyBalance(int constraint)
    {
        const std::vector<int> others = othersOf(constraint);
        if (others.empty())
            return;
        // The sum kept is the others' heard gains as currently targeted, plus the moved element's
        // gain before the move.
        double othersSum = 0.0;
        for (int other : others)
            othersSum += heardGainOfStep(m_targets.get(other));
        const double total = othersSum + heardGainOfStep(stepOf(m_elements[m_moved]));
        double movedGain = heardGainOfStep(m_targets.get(m_moved));
        if (movedGain > total) {
            // E cannot take more than the whole sum.
            int step = trackStepOfGain(total);
            // trackStepOfGain may land on a step whose gain is still above the total, so the step
            // is lowered until it is not, stopping at STEP_MIN.
            while (step > STEP_MIN && heardGainOfStep(step) > total)
                --step;
            m_targets.set(m_moved, step);
            movedGain = heardGainOfStep(m_targets.get(m_moved));
        }
        // The room left is shared among the others in proportion to their gains. With others at
        // 0.2 and 0.6 and the moved element going from 0.2 to 0.4, the total stays 1.0 and the
        // room of 0.6 gives 0.15 and 0.45 before conversion back to steps. When the others are all
        // silent, they share it equally.
        const double room = std::max(0.0, total - movedGain);
        for (int other : others) {
            double gain;
            if (othersSum > 0.0)
                gain = heardGainOfStep(m_targets.get(other)) * room / othersSum;
            else
                gain = room / static_cast<double>(others.size());
            m_targets.set(other, trackStepOfGain(gain));
        }
    }

    void applyUpper(int constraint)
    {
        const int upper = upperOf(constraint);
        if (upper < 0 || !m_elements[upper].hasLevel)
            return;
        // lawData becomes a distance in steps through stepOfGain; the upper member must stay at
        // least that many steps above each other member.
        const long long distance = stepOfGain(m_elements[constraint].lawData);
        const auto at = [&](int e) -> long long { return m_targets.get(e); };
        // When the upper member is moved, each other member is pushed down to upper - distance. If
        // its range stops it higher, the upper member is raised back to keep the distance, and
        // later members are checked against that new value.
        if (m_moved == upper) {
            for (int other : othersOf(constraint)) {
                if (at(other) > at(upper) - distance)
                    m_targets.set(other, at(upper) - distance);
                if (at(other) > at(upper) - distance)
                    m_targets.set(upper, at(other) + distance);
            }
            return;
        }
        // An upper member outside the scope is left as it is, and then the moved element is not
        // held back either.
        if (!takesPart(upper))
            return;
        // When a lower member is moved, the upper one is raised to moved + distance; if its range
        // caps it, the moved element is pulled down instead. With distance 3, upper at 10 and the
        // moved element going to 9, upper becomes 12; with a maximum of 11 it stops at 11 and the
        // moved element drops to 8.
        if (at(upper) < at(m_moved) + distance)
            m_targets.set(upper, at(m_moved) + distance);
        if (at(upper) < at(m_moved) + distance)
            m_targets.set(m_moved, at(upper) - distance);
    }

    const std::vector<LawElement>& m_elements;
    int m_moved;
    LawScope m_scope;
    Targets m_targets;
};

// A graph read from a file names only elements it has: anything else is
// left out rather than followed.
bool isElement(const std::vector<LawElement>& elements, int index)
{
    return index >= 0 && static_cast<size_t>(index) < elements.size();
}

bool wellFormed(const std::vector<LawElement>& elements)
{
    // Every index the Solver follows is checked here or in solveLevels: the moved element, sons,
    // fathers and implying elements. An implying value of -1 stands for none and is accepted.
    for (const LawElement& element : elements) {
        if (element.implying != -1 && !isElement(elements, element.implying))
            return false;
        for (int son : element.sons)
            if (!isElement(elements, son))
                return false;
        for (int father : element.fathers)
            if (!isElement(elements, father))
                return false;
    }
    return true;
}

} // namespace

std::vector<LawElement> lawElements(const Piece& piece, const std::vector<int>& steps,
                                    const std::vector<bool>& playing)
{
    const std::vector<std::vector<int>> fathers = piece.fathers();
    std::vector<LawElement> elements(piece.elements.size());
    for (size_t i = 0; i < piece.elements.size(); ++i) {
        const Element& source = piece.elements[i];
        LawElement& element = elements[i];
        // Missing entries in steps take the element's default step, and missing playing flags read
        // as not playing.
        element.step = i < steps.size() ? steps[i] : source.levels.defaultStep;
        element.stepMin = source.levels.stepMin;
        element.stepMax = source.levels.stepMax;
        element.playing = i < playing.size() && playing[i];
        element.isConstraint = !source.isTrack;
        element.constKind = source.constKind;
        element.law = source.isTrack ? LAW_TRACK : LAW_NONE;
        element.fathers = fathers[i];
        if (element.isConstraint) {
            // Sons are named in the piece, and names without an element are dropped.
            for (const std::string& son : source.sons)
                if (const int index = piece.elementIndex(son); index >= 0)
                    element.sons.push_back(index);
            if (source.constKind == CONST_IMPLICATION)
                element.implying = piece.elementIndex(source.implying);
        }
    }
    return elements;
}

std::vector<std::pair<int, int>> solveLevels(const std::vector<LawElement>& elements, int moved,
                                             int step, LawScope scope)
{
    // No changes are returned when the moved index is out of range, the element has no level, or
    // any index in the graph is out of range.
    if (!isElement(elements, moved) || !elements[moved].hasLevel || !wellFormed(elements))
        return {};
    // Each pair is an element index and its new step.
    return Solver(elements, moved, scope).solve(step);
}

} // namespace qlisten
