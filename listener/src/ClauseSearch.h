// A general clause-learning search over boolean formulas made of clauses and
// weighted "at least" constraints. It knows nothing of tracks or rules:
// RuleModel encodes those as a formula.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace qlisten::clause
{

// --- Literals ---------------------------------------------------------------
//
// A boolean variable v has the literals 2v (true) and 2v + 1 (false).

using Lit = int;

inline Lit posLit(int var)
{
    return 2 * var;
}

inline Lit negLit(int var)
{
    return 2 * var + 1;
}

inline Lit negate(Lit lit)
{
    return lit ^ 1;
}

inline int varOf(Lit lit)
{
    return lit >> 1;
}

// Variable 0 is the constant "true": the literal for whatever never plays
// is its negation, and the formula simplifies it away.
constexpr Lit LIT_TRUE = 0;
constexpr Lit LIT_FALSE = 1;
// --- Formula ----------------------------------------------------------------

// Weighted "at least": the sum of the weights of the true literals reaches
// the bound.
struct PbTerm {
    Lit lit;
    int weight;
};

struct PbConstraint {
    std::vector<PbTerm> terms; // heaviest first
    long long bound = 0;
};

struct Formula {
    int varCount = 1; // the constant
    std::vector<std::vector<Lit>> clauses;
    std::vector<PbConstraint> pbs;

    int newVar() { return varCount++; }

    // Drops the constant false literals, repeated literals and clauses that
    // are true anyway.
    void addClause(std::vector<Lit> lits);
    void addPb(std::vector<PbTerm> terms, long long bound);
};

// --- Search -----------------------------------------------------------------
//
// A conflict-driven clause-learning search over clauses (two watched
// literals) and weighted "at least" constraints (a running slack, explained
// on demand from the trail). Questions are asked under assumptions, so the
// rules can be switched on one by one through their selector variables;
// when the assumptions fail, failedAssumptions() tells which of them were
// needed for the failure.
class Search
{
public:
    explicit Search(const Formula& formula);

    // Sets the value a decision tries first (false when unset).
    void setPolarity(std::function<bool(int var)> polarity) { m_polarity = std::move(polarity); }
    // Sets the starting order of the decisions (higher first).
    void setActivity(int var, double activity);
    // Value of a variable: 1 true, -1 false, 0 not set.
    int value(int var) const { return m_value[var]; }

    // Spends at most *left steps over the calls to solve, a step being a
    // decision (assumptions included) or a conflict: the count goes down as
    // they happen. Null for no limit.
    void setBudget(long long* left) { m_budget = left; }

    // False also when the budget ran out: exhausted() then tells.
    bool solve(const std::vector<Lit>& assumptions);
    bool exhausted() const { return m_exhausted; }
    // After a successful solve.
    bool modelValue(int var) const { return m_model[var] > 0; }
    // After a failed solve: the assumptions that cannot hold together.
    const std::vector<Lit>& failedAssumptions() const { return m_failed; }

private:
    static constexpr int NO_REASON = -1;
    struct Clause {
        std::vector<Lit> lits; // lits[0] is the literal it implied, if any
        // Where the hunt for a new watch goes on: from past the last one
        // found, round to the start, so that a long clause whose literals
        // turn false one by one is not read again from the start each time.
        size_t hunt = 2;
        bool learnt = false;
        bool removed = false;
        double activity = 0.0;
    };

    int litValue(Lit lit) const
    {
        const int v = m_value[varOf(lit)];
        return (lit & 1) ? -v : v;
    }
    int decisionLevel() const { return static_cast<int>(m_trailLim.size()); }
    static int clauseReason(int clause) { return 2 * clause; }
    static int pbReason(int pb) { return 2 * pb + 1; }

    void addClause(const std::vector<Lit>& lits, bool learnt);
    void assign(Lit lit, int reason);
    bool propagatePb(int pb);
    bool propagate();
    void explain(int var, std::vector<Lit>& out) const;
    void analyze(std::vector<Lit>& learnt, int& backLevel);
    void analyzeFinal(Lit failed);
    void newLevel(Lit decided);
    void cancelUntil(int level);
    void bumpVar(int var);
    void bumpClause(int clause);
    void reduceLearnts();
    int pickBranch();

    // Decision order: a binary heap on the activities.
    bool heapBefore(int a, int b) const
    {
        return m_activity[a] > m_activity[b] || (m_activity[a] == m_activity[b] && a < b);
    }
    void heapInsert(int var);
    int heapPop();
    void heapUp(int pos);
    void heapDown(int pos);

    bool m_ok = true;
    std::vector<Clause> m_clauses;
    std::vector<PbConstraint> m_pbs;
    std::vector<long long> m_slack; // per constraint: weight of the non-false terms - bound
    std::vector<std::vector<int>> m_watches; // literal -> clauses to visit when it turns false
    std::vector<std::vector<std::pair<int, int>>> m_pbOcc; // literal -> (constraint, weight)

    std::vector<signed char> m_value;
    std::vector<int> m_level;
    std::vector<int> m_reason;
    std::vector<int> m_trailPos;
    std::vector<Lit> m_trail;
    std::vector<int> m_trailLim;
    std::vector<Lit> m_levelLit; // per level: the literal decided (assumed) there
    size_t m_qhead = 0;
    std::vector<Lit> m_conflict;

    std::vector<double> m_activity;
    double m_varInc = 1.0;
    double m_clauseInc = 1.0;
    std::vector<int> m_heap;
    std::vector<int> m_heapPos; // -1 when out of the heap
    std::vector<char> m_seen;
    size_t m_learntCount = 0;
    double m_maxLearnts = 0.0;

    std::function<bool(int)> m_polarity;
    long long* m_budget = nullptr;
    bool m_exhausted = false;
    std::vector<signed char> m_model;
    std::vector<Lit> m_failed;
};

} // namespace qlisten::clause
