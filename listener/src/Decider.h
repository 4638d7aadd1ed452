// Settles a selection one element at a time: each element takes the value
// wished for it when some selection honouring the assumptions and every
// value settled before allows it, else the other value. The outcome depends
// only on the rules and on the order and values of the wishes, never on how
// the search finds its selections: this is what lets a seed or a listener's
// choice mean the same selection to every player.
#pragma once

#include "ClauseSearch.h"
#include "RuleModel.h"

#include <vector>

namespace qlisten
{

struct SearchBudget;

class Decider
{
public:
    // The formula is the model's, or one with more constraints.
    Decider(const RuleModel& model, const clause::Formula& formula, SearchBudget* budget);

    // The search, for its decision order and preferred values: they make
    // the work shorter and change nothing of the outcome.
    clause::Search& search() { return m_search; }

    // Starts again from these assumptions (the rule selectors and any fixed
    // states); false when no selection honours them, or when the budget ran
    // out (exhausted()).
    bool begin(std::vector<clause::Lit> assumptions);
    // The value element e takes, as above. Once the budget has run out the
    // answers mean nothing.
    bool decide(int e, bool wish);
    // -1 not decided yet, 0 off, 1 on.
    int decided(int e) const { return m_decided[e]; }
    // A selection that honours the assumptions and every decision so far:
    // one flag per element.
    const std::vector<char>& selection() const { return m_witness; }
    bool exhausted() const { return m_exhausted; }

private:
    bool solve();

    const RuleModel& m_model;
    SearchBudget* m_budget;
    clause::Search m_search;
    std::vector<clause::Lit> m_assumptions;
    std::vector<char> m_witness;
    std::vector<signed char> m_decided;
    bool m_exhausted = false;
};

} // namespace qlisten
