#include "Solver.h"

#include <algorithm>

namespace qlisten
{

using namespace clause;

namespace
{

// A search that spends the question's budget, if any.
struct BudgetedSearch {
    Search search;
    SearchBudget* budget;

    BudgetedSearch(const Formula& formula, SearchBudget* budget) : search(formula), budget(budget)
    {
        if (budget && budget->steps >= 0)
            search.setBudget(&budget->steps);
    }
    bool solve(const std::vector<Lit>& assumptions)
    {
        if (search.solve(assumptions))
            return true;
        if (search.exhausted() && budget)
            budget->exhausted = true;
        return false;
    }
    // After a failed solve: true when the budget, not the rules, stopped it.
    bool stopped() const { return search.exhausted(); }
};

std::vector<Lit> litsOf(const RuleModel& model, const std::vector<Solver::State>& states)
{
    std::vector<Lit> lits;
    for (const Solver::State& s : states)
        lits.push_back(s.plays ? model.playLit(s.element) : negate(model.playLit(s.element)));
    return lits;
}

// With the fixed assumptions and the rule selectors failing together: a
// smallest set of rules (indices) that fails with the fixed assumptions.
// Starts from the rules the failure needed, then drops every rule without
// which the rest still fails; a failure without the rule may need even
// fewer rules, which are then all that is kept. Empty when the budget ran
// out.
std::vector<int> smallestClash(const RuleModel& model, BudgetedSearch& s,
                               const std::vector<Lit>& fixed)
{
    const std::vector<Lit>& selectors = model.ruleSelectors();
    auto rulesOf = [&selectors](const std::vector<Lit>& failed, const std::vector<int>& among) {
        std::vector<int> kept;
        for (int r : among)
            if (std::find(failed.begin(), failed.end(), selectors[r]) != failed.end())
                kept.push_back(r);
        return kept;
    };
    std::vector<int> all(selectors.size());
    for (size_t r = 0; r < all.size(); ++r)
        all[r] = static_cast<int>(r);
    std::vector<int> clash = rulesOf(s.search.failedAssumptions(), all);
    size_t next = 0;
    while (next < clash.size()) {
        std::vector<int> others;
        std::vector<Lit> assumptions = fixed;
        for (size_t i = 0; i < clash.size(); ++i)
            if (i != next) {
                others.push_back(clash[i]);
                assumptions.push_back(selectors[clash[i]]);
            }
        if (s.solve(assumptions)) {
            ++next; // needed
        } else if (s.stopped()) {
            return {};
        } else {
            // The rules before `next` are needed, so the smaller failure keeps them.
            clash = rulesOf(s.search.failedAssumptions(), others);
        }
    }
    return clash;
}

// The elements whose play literal cannot take the value `plays` under the
// selectors. A selection found on the way answers for every element it
// already gives that value.
std::vector<char> forcedElements(const RuleModel& model, BudgetedSearch& s,
                                 const std::vector<Lit>& selectors, bool plays)
{
    const int count = model.elementCount();
    std::vector<char> forced(count, 0);
    std::vector<char> known(count, 0);
    std::vector<Lit> assumptions = selectors;
    for (int e = 0; e < count; ++e) {
        if (known[e])
            continue;
        const Lit wanted = plays ? model.playLit(e) : negate(model.playLit(e));
        assumptions.push_back(wanted);
        if (s.solve(assumptions)) {
            for (int other = e; other < count; ++other)
                if (s.search.modelValue(RuleModel::varOfElement(other)) == plays)
                    known[other] = 1;
        } else if (s.stopped()) {
            return std::vector<char>(count, 0);
        } else {
            forced[e] = 1;
        }
        assumptions.pop_back();
    }
    return forced;
}

} // namespace

Solver::Solver(const RuleInput& input) : m_model(input) {}

bool Solver::isSatisfiable(SearchBudget* budget) const
{
    BudgetedSearch s(m_model.formula(), budget);
    return s.solve(m_model.ruleSelectors());
}

bool Solver::isSatisfiableWith(const std::vector<std::string>& rules, SearchBudget* budget) const
{
    std::vector<Lit> selectors;
    for (size_t r = 0; r < m_model.rules().size(); ++r)
        if (std::find(rules.begin(), rules.end(), m_model.rules()[r].name) != rules.end())
            selectors.push_back(m_model.ruleSelectors()[r]);
    BudgetedSearch s(m_model.formula(), budget);
    return s.solve(selectors);
}

std::vector<std::string> Solver::conflictingRules(SearchBudget* budget) const
{
    std::vector<int> clash;
    if (satisfiableUnder({}, &clash, budget))
        return {};
    std::vector<std::string> names;
    for (int r : clash)
        names.push_back(m_model.rules()[r].name);
    return names;
}

Formula Solver::formulaWithin(const Nearness* near) const
{
    Formula formula = m_model.formula();
    if (!near)
        return formula;
    // Of the tracks counted, all but `most` at least play as in `from`.
    std::vector<PbTerm> same;
    for (int t = 0; t < m_model.trackCount() && t < static_cast<int>(near->from.size()); ++t)
        if (near->from[t] >= 0)
            same.push_back({near->from[t] ? m_model.playLit(t) : negate(m_model.playLit(t)), 1});
    const auto counted = static_cast<long long>(same.size());
    formula.addPb(std::move(same), counted - near->most);
    return formula;
}

bool Solver::satisfiableUnder(const std::vector<State>& fixed, std::vector<int>* clash,
                              SearchBudget* budget, const Nearness* near) const
{
    if (clash)
        clash->clear();
    BudgetedSearch s(near ? formulaWithin(near) : m_model.formula(), budget);
    const std::vector<Lit> fixedLits = litsOf(m_model, fixed);
    std::vector<Lit> assumptions = fixedLits;
    assumptions.insert(assumptions.end(), m_model.ruleSelectors().begin(),
                       m_model.ruleSelectors().end());
    if (s.solve(assumptions))
        return true;
    if (clash && !s.stopped())
        *clash = smallestClash(m_model, s, fixedLits);
    return false;
}

std::vector<std::string> Solver::neverPlaying(SearchBudget* budget) const
{
    BudgetedSearch s(m_model.formula(), budget);
    if (!s.solve(m_model.ruleSelectors()))
        return {};
    const std::vector<char> never = forcedElements(m_model, s, m_model.ruleSelectors(), true);
    std::vector<std::string> names;
    for (int e = 0; e < m_model.elementCount(); ++e)
        if (never[e])
            names.push_back(m_model.name(e));
    return names;
}

std::vector<std::string> Solver::alwaysPlaying(SearchBudget* budget) const
{
    BudgetedSearch s(m_model.formula(), budget);
    if (!s.solve(m_model.ruleSelectors()))
        return {};
    const std::vector<char> always = forcedElements(m_model, s, m_model.ruleSelectors(), false);
    const std::vector<char> byStructure =
        forcedElements(m_model, s, m_model.structureSelectors(), false);
    std::vector<std::string> names;
    for (int e = 0; e < m_model.elementCount(); ++e)
        if (always[e] && !byStructure[e])
            names.push_back(m_model.name(e));
    return names;
}

std::vector<std::string> Solver::violatedRules(const std::vector<std::string>& playingTracks) const
{
    std::vector<char> tracks(m_model.trackCount(), 0);
    for (const std::string& name : playingTracks)
        if (const int e = m_model.elementOf(name); e != RuleModel::SILENT && !m_model.isGroup(e))
            tracks[e] = 1;
    const std::vector<char> plays = m_model.playing(tracks);
    std::vector<std::string> broken;
    for (const RuleModel::Rule& rule : m_model.rules())
        if (m_model.breaks(rule, plays))
            broken.push_back(rule.name);
    return broken;
}

} // namespace qlisten
