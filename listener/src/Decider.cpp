/*
 * Settles values through one clause::Search. begin sets the assumptions, and each decide adds one
 * literal fixing an element and keeps it for every later call, so decisions build on one another.
 * solve refreshes m_witness from each satisfying model, and decide skips the search when that
 * witness already agrees with the wish. A shared SearchBudget supplies the step count, and once
 * the search reports exhaustion the Decider stays exhausted.
 */
#include "Decider.h"

#include "Solver.h"

namespace qlisten
{

using namespace clause;

Decider::Decider(const RuleModel& model, const Formula& formula, SearchBudget* budget)
    : m_model(model), m_budget(budget), m_search(formula), m_witness(model.elementCount(), 0),
      m_decided(model.elementCount(), -1)
{
    if (budget && budget->steps >= 0)
        m_search.setBudget(&budget->steps);
}

bool Decider::solve()
{
    if (m_search.solve(m_assumptions)) {
        for (int e = 0; e < m_model.elementCount(); ++e)
            m_witness[e] = m_search.modelValue(RuleModel::varOfElement(e));
        return true;
    }
    if (m_search.exhausted()) {
        m_exhausted = true;
        if (m_budget)
            m_budget->exhausted = true;
    }
    return false;
}

bool Decider::begin(std::vector<Lit> assumptions)
{
    m_assumptions = std::move(assumptions);
    m_decided.assign(m_decided.size(), -1);
    return !m_exhausted && solve();
}

bool Decider::decide(int e, bool wish)
{
    if (m_exhausted)
        return wish;
    const Lit lit = wish ? m_model.playLit(e) : negate(m_model.playLit(e));
    m_assumptions.push_back(lit);
    // The last selection found answers when it agrees.
    if (static_cast<bool>(m_witness[e]) != wish && !solve()) {
        m_assumptions.back() = negate(lit); // the last selection agrees with that
        wish = !wish;
    }
    m_decided[e] = wish ? 1 : 0;
    return wish;
}

} // namespace qlisten
