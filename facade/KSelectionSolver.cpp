#include "KSelectionSolver.h"

#include "KObjFile.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{

// --- Literals ---------------------------------------------------------------
//
// A boolean variable v has the literals 2v (true) and 2v + 1 (false).

using Lit = int;

Lit posLit(int var)
{
    return 2 * var;
}

Lit negLit(int var)
{
    return 2 * var + 1;
}

Lit negate(Lit lit)
{
    return lit ^ 1;
}

int varOf(Lit lit)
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
    void addClause(std::vector<Lit> lits)
    {
        std::sort(lits.begin(), lits.end());
        lits.erase(std::unique(lits.begin(), lits.end()), lits.end());
        std::vector<Lit> kept;
        for (size_t i = 0; i < lits.size(); ++i) {
            if (lits[i] == LIT_TRUE || (i + 1 < lits.size() && lits[i + 1] == negate(lits[i])))
                return;
            if (lits[i] != LIT_FALSE)
                kept.push_back(lits[i]);
        }
        clauses.push_back(std::move(kept));
    }

    void addPb(std::vector<PbTerm> terms, long long bound)
    {
        PbConstraint pb;
        for (const PbTerm& t : terms) {
            if (t.lit == LIT_TRUE)
                bound -= t.weight;
            else if (t.lit != LIT_FALSE && t.weight > 0)
                pb.terms.push_back(t);
        }
        if (bound <= 0)
            return;
        long long total = 0;
        for (const PbTerm& t : pb.terms)
            total += t.weight;
        if (total < bound) {
            clauses.emplace_back(); // never true: the empty clause
            return;
        }
        std::stable_sort(pb.terms.begin(), pb.terms.end(),
                         [](const PbTerm& a, const PbTerm& b) { return a.weight > b.weight; });
        pb.bound = bound;
        pbs.push_back(std::move(pb));
    }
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

    bool solve(const std::vector<Lit>& assumptions);
    // After a successful solve.
    bool modelValue(int var) const { return m_model[var] > 0; }
    // After a failed solve: the assumptions that cannot hold together.
    const std::vector<Lit>& failedAssumptions() const { return m_failed; }

private:
    static constexpr int NO_REASON = -1;
    struct Clause {
        std::vector<Lit> lits; // lits[0] is the literal it implied, if any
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
    std::vector<signed char> m_model;
    std::vector<Lit> m_failed;
};

Search::Search(const Formula& formula)
    : m_pbs(formula.pbs), m_slack(formula.pbs.size()),
      m_watches(2 * static_cast<size_t>(formula.varCount)),
      m_pbOcc(2 * static_cast<size_t>(formula.varCount)), m_value(formula.varCount, 0),
      m_level(formula.varCount, 0), m_reason(formula.varCount, NO_REASON),
      m_trailPos(formula.varCount, 0), m_activity(formula.varCount, 0.0),
      m_heapPos(formula.varCount, -1), m_seen(formula.varCount, 0)
{
    for (int v = 0; v < formula.varCount; ++v)
        heapInsert(v);
    for (size_t p = 0; p < m_pbs.size(); ++p) {
        long long total = 0;
        for (const PbTerm& t : m_pbs[p].terms) {
            m_pbOcc[t.lit].emplace_back(static_cast<int>(p), t.weight);
            total += t.weight;
        }
        m_slack[p] = total - m_pbs[p].bound;
    }
    assign(LIT_TRUE, NO_REASON);
    for (const std::vector<Lit>& c : formula.clauses)
        addClause(c, false);
    for (size_t p = 0; m_ok && p < m_pbs.size(); ++p)
        m_ok = propagatePb(static_cast<int>(p));
    m_ok = m_ok && propagate();
    m_maxLearnts = std::max(2000.0, static_cast<double>(m_clauses.size()) / 2.0);
}

void Search::setActivity(int var, double activity)
{
    m_activity[var] = activity;
    if (m_heapPos[var] >= 0) {
        heapUp(m_heapPos[var]);
        heapDown(m_heapPos[var]);
    }
}

void Search::addClause(const std::vector<Lit>& lits, bool learnt)
{
    if (!m_ok)
        return;
    if (lits.empty()) {
        m_ok = false;
        return;
    }
    if (lits.size() == 1) {
        // Only at level 0: original units, and learnt units after going back there.
        const int v = litValue(lits[0]);
        if (v < 0)
            m_ok = false;
        else if (v == 0)
            assign(lits[0], NO_REASON);
        return;
    }
    const int index = static_cast<int>(m_clauses.size());
    m_clauses.push_back({lits, learnt, false, 0.0});
    m_watches[lits[0]].push_back(index);
    m_watches[lits[1]].push_back(index);
    if (learnt) {
        ++m_learntCount;
        bumpClause(index);
        assign(lits[0], clauseReason(index));
    }
}

void Search::assign(Lit lit, int reason)
{
    const int var = varOf(lit);
    m_value[var] = (lit & 1) ? -1 : 1;
    m_level[var] = decisionLevel();
    m_reason[var] = reason;
    m_trailPos[var] = static_cast<int>(m_trail.size());
    m_trail.push_back(lit);
    // The slack follows every assignment at once; the constraints look at
    // it when the queue reaches the literal.
    for (const auto& [pb, weight] : m_pbOcc[negate(lit)])
        m_slack[pb] -= weight;
}

bool Search::propagatePb(int pb)
{
    const long long slack = m_slack[pb];
    const PbConstraint& c = m_pbs[pb];
    if (slack < 0) {
        m_conflict.clear();
        for (const PbTerm& t : c.terms)
            if (litValue(t.lit) < 0)
                m_conflict.push_back(t.lit);
        return false;
    }
    for (const PbTerm& t : c.terms) {
        if (t.weight <= slack)
            break;
        if (litValue(t.lit) == 0)
            assign(t.lit, pbReason(pb));
    }
    return true;
}

bool Search::propagate()
{
    while (m_qhead < m_trail.size()) {
        const Lit falseLit = negate(m_trail[m_qhead++]);
        std::vector<int>& ws = m_watches[falseLit];
        size_t i = 0;
        size_t j = 0;
        while (i < ws.size()) {
            const int index = ws[i++];
            Clause& c = m_clauses[index];
            if (c.removed)
                continue;
            if (c.lits[0] == falseLit)
                std::swap(c.lits[0], c.lits[1]);
            if (litValue(c.lits[0]) > 0) {
                ws[j++] = index;
                continue;
            }
            bool moved = false;
            for (size_t k = 2; k < c.lits.size(); ++k) {
                if (litValue(c.lits[k]) >= 0) {
                    std::swap(c.lits[1], c.lits[k]);
                    m_watches[c.lits[1]].push_back(index);
                    moved = true;
                    break;
                }
            }
            if (moved)
                continue;
            ws[j++] = index;
            if (litValue(c.lits[0]) < 0) {
                while (i < ws.size())
                    ws[j++] = ws[i++];
                ws.resize(j);
                m_conflict = c.lits;
                return false;
            }
            assign(c.lits[0], clauseReason(index));
        }
        ws.resize(j);
        for (const auto& occurrence : m_pbOcc[falseLit])
            if (!propagatePb(occurrence.first))
                return false;
    }
    return true;
}

// The false literals that forced the variable's value.
void Search::explain(int var, std::vector<Lit>& out) const
{
    out.clear();
    const int reason = m_reason[var];
    if (reason == NO_REASON)
        return;
    if ((reason & 1) == 0) {
        const Clause& c = m_clauses[reason / 2];
        out.assign(c.lits.begin() + 1, c.lits.end());
        return;
    }
    for (const PbTerm& t : m_pbs[reason / 2].terms)
        if (litValue(t.lit) < 0 && m_trailPos[varOf(t.lit)] < m_trailPos[var])
            out.push_back(t.lit);
}

void Search::analyze(std::vector<Lit>& learnt, int& backLevel)
{
    learnt.assign(1, 0);
    std::vector<Lit> lits = m_conflict;
    std::vector<int> toClear;
    int pathCount = 0;
    Lit p = -1;
    int index = static_cast<int>(m_trail.size()) - 1;
    for (;;) {
        for (Lit q : lits) {
            const int v = varOf(q);
            if (m_seen[v] || m_level[v] == 0)
                continue;
            m_seen[v] = 1;
            toClear.push_back(v);
            bumpVar(v);
            if (m_level[v] >= decisionLevel())
                ++pathCount;
            else
                learnt.push_back(q);
        }
        while (!m_seen[varOf(m_trail[index])])
            --index;
        p = m_trail[index--];
        m_seen[varOf(p)] = 0;
        if (--pathCount == 0)
            break;
        const int reason = m_reason[varOf(p)];
        if ((reason & 1) == 0 && reason != NO_REASON)
            bumpClause(reason / 2);
        explain(varOf(p), lits);
    }
    learnt[0] = negate(p);

    // Leave out the literals that the others imply directly.
    std::vector<Lit> reason;
    size_t kept = 1;
    for (size_t i = 1; i < learnt.size(); ++i) {
        const int v = varOf(learnt[i]);
        bool redundant = m_reason[v] != NO_REASON;
        if (redundant) {
            explain(v, reason);
            for (Lit q : reason)
                if (!m_seen[varOf(q)] && m_level[varOf(q)] > 0) {
                    redundant = false;
                    break;
                }
        }
        if (!redundant)
            learnt[kept++] = learnt[i];
    }
    learnt.resize(kept);
    for (int v : toClear)
        m_seen[v] = 0;

    backLevel = 0;
    if (learnt.size() > 1) {
        size_t highest = 1;
        for (size_t i = 2; i < learnt.size(); ++i)
            if (m_level[varOf(learnt[i])] > m_level[varOf(learnt[highest])])
                highest = i;
        std::swap(learnt[1], learnt[highest]);
        backLevel = m_level[varOf(learnt[1])];
    }
}

// The assumption `failed` is false: which assumptions forced that.
void Search::analyzeFinal(Lit failed)
{
    m_failed.assign(1, failed);
    const int start = varOf(failed);
    if (m_level[start] == 0)
        return;
    m_seen[start] = 1;
    std::vector<Lit> reason;
    for (int i = static_cast<int>(m_trail.size()) - 1; i >= m_trailLim[0]; --i) {
        const int v = varOf(m_trail[i]);
        if (!m_seen[v])
            continue;
        if (m_reason[v] == NO_REASON) {
            // Below the assumptions' levels every decision is an assumption.
            m_failed.push_back(m_trail[i]);
        } else {
            explain(v, reason);
            for (Lit q : reason)
                if (m_level[varOf(q)] > 0)
                    m_seen[varOf(q)] = 1;
        }
        m_seen[v] = 0;
    }
    m_seen[start] = 0;
}

void Search::newLevel(Lit decided)
{
    m_trailLim.push_back(static_cast<int>(m_trail.size()));
    m_levelLit.push_back(decided);
}

void Search::cancelUntil(int level)
{
    if (decisionLevel() <= level)
        return;
    for (int i = static_cast<int>(m_trail.size()) - 1; i >= m_trailLim[level]; --i) {
        const Lit lit = m_trail[i];
        const int var = varOf(lit);
        for (const auto& [pb, weight] : m_pbOcc[negate(lit)])
            m_slack[pb] += weight;
        m_value[var] = 0;
        m_reason[var] = NO_REASON;
        heapInsert(var);
    }
    m_trail.resize(m_trailLim[level]);
    m_trailLim.resize(level);
    m_levelLit.resize(level);
    m_qhead = m_trail.size();
}

void Search::bumpVar(int var)
{
    m_activity[var] += m_varInc;
    if (m_activity[var] > 1e100) {
        for (double& a : m_activity)
            a *= 1e-100;
        m_varInc *= 1e-100;
    }
    if (m_heapPos[var] >= 0)
        heapUp(m_heapPos[var]);
}

void Search::bumpClause(int clause)
{
    Clause& c = m_clauses[clause];
    if (!c.learnt)
        return;
    c.activity += m_clauseInc;
    if (c.activity > 1e20) {
        for (Clause& other : m_clauses)
            if (other.learnt)
                other.activity *= 1e-20;
        m_clauseInc *= 1e-20;
    }
}

// Forgets the less useful half of the learnt clauses (not the ones that
// explain a current value).
void Search::reduceLearnts()
{
    std::vector<int> candidates;
    for (size_t i = 0; i < m_clauses.size(); ++i) {
        const Clause& c = m_clauses[i];
        if (!c.learnt || c.removed || c.lits.size() <= 2)
            continue;
        const int v = varOf(c.lits[0]);
        if (litValue(c.lits[0]) > 0 && m_reason[v] == clauseReason(static_cast<int>(i)))
            continue;
        candidates.push_back(static_cast<int>(i));
    }
    std::sort(candidates.begin(), candidates.end(),
              [this](int a, int b) { return m_clauses[a].activity < m_clauses[b].activity; });
    for (size_t i = 0; i < candidates.size() / 2; ++i) {
        Clause& c = m_clauses[candidates[i]];
        c.removed = true;
        c.lits.clear();
        c.lits.shrink_to_fit();
        --m_learntCount;
    }
    m_maxLearnts *= 1.1;
}

int Search::pickBranch()
{
    while (!m_heap.empty()) {
        const int var = heapPop();
        if (m_value[var] == 0)
            return var;
    }
    return -1;
}

// The restart sequence 1, 1, 2, 1, 1, 2, 4, ...
double luby(int x)
{
    int size = 1;
    int seq = 0;
    while (size < x + 1) {
        ++seq;
        size = 2 * size + 1;
    }
    while (size - 1 != x) {
        size = (size - 1) >> 1;
        --seq;
        x = x % size;
    }
    return std::pow(2.0, seq);
}

bool Search::solve(const std::vector<Lit>& assumptions)
{
    m_failed.clear();
    m_model.clear();
    if (!m_ok)
        return false;
    // The levels of the previous call that assumed the same first
    // assumptions still stand: the questions of a repair or of a clash hunt
    // differ only at their end.
    size_t same = 0;
    while (same < m_levelLit.size() && same < assumptions.size() &&
           m_levelLit[same] == assumptions[same])
        ++same;
    cancelUntil(static_cast<int>(same));
    int restarts = 0;
    long long conflictsLeft = static_cast<long long>(100 * luby(restarts));
    std::vector<Lit> learnt;
    for (;;) {
        if (!propagate()) {
            if (decisionLevel() == 0) {
                m_ok = false;
                return false;
            }
            int backLevel = 0;
            analyze(learnt, backLevel);
            cancelUntil(backLevel);
            addClause(learnt, true);
            if (!m_ok)
                return false;
            m_varInc /= 0.95;
            m_clauseInc /= 0.999;
            --conflictsLeft;
            continue;
        }
        if (conflictsLeft <= 0) {
            cancelUntil(0);
            conflictsLeft = static_cast<long long>(100 * luby(++restarts));
            continue;
        }
        if (static_cast<double>(m_learntCount) >= m_maxLearnts)
            reduceLearnts();

        Lit next = -1;
        while (decisionLevel() < static_cast<int>(assumptions.size())) {
            const Lit p = assumptions[decisionLevel()];
            if (litValue(p) > 0) {
                newLevel(p);
            } else if (litValue(p) < 0) {
                analyzeFinal(p);
                return false;
            } else {
                next = p;
                break;
            }
        }
        if (next < 0) {
            const int var = pickBranch();
            if (var < 0) {
                m_model = m_value;
                return true;
            }
            next = (m_polarity && m_polarity(var)) ? posLit(var) : negLit(var);
        }
        newLevel(next);
        assign(next, NO_REASON);
    }
}

void Search::heapInsert(int var)
{
    if (m_heapPos[var] >= 0)
        return;
    m_heapPos[var] = static_cast<int>(m_heap.size());
    m_heap.push_back(var);
    heapUp(m_heapPos[var]);
}

int Search::heapPop()
{
    const int top = m_heap.front();
    m_heap.front() = m_heap.back();
    m_heapPos[m_heap.front()] = 0;
    m_heap.pop_back();
    m_heapPos[top] = -1;
    if (!m_heap.empty())
        heapDown(0);
    return top;
}

void Search::heapUp(int pos)
{
    const int var = m_heap[pos];
    while (pos > 0) {
        const int parent = (pos - 1) / 2;
        if (!heapBefore(var, m_heap[parent]))
            break;
        m_heap[pos] = m_heap[parent];
        m_heapPos[m_heap[pos]] = pos;
        pos = parent;
    }
    m_heap[pos] = var;
    m_heapPos[var] = pos;
}

void Search::heapDown(int pos)
{
    const int var = m_heap[pos];
    const int size = static_cast<int>(m_heap.size());
    for (;;) {
        int child = 2 * pos + 1;
        if (child >= size)
            break;
        if (child + 1 < size && heapBefore(m_heap[child + 1], m_heap[child]))
            ++child;
        if (!heapBefore(m_heap[child], var))
            break;
        m_heap[pos] = m_heap[child];
        m_heapPos[m_heap[pos]] = pos;
        pos = child;
    }
    m_heap[pos] = var;
    m_heapPos[var] = pos;
}

} // namespace

// --- The snapshot of the rules ------------------------------------------------

struct KSelectionSolver::Model {
    enum RuleKind { GroupRule, AlwaysOnTrack, Implication, Exclusion };
    static constexpr int SILENT = -1; // an element that never plays

    struct Rule {
        QString name;
        RuleKind kind;
        int group = SILENT;        // GroupRule
        int implying = SILENT;     // Implication
        std::vector<int> elements; // tracks kept on, implied elements, exclusive elements
    };

    // Elements: the structure tracks (0 .. trackCount - 1), then the
    // structure groups, each in element-number order.
    QStringList names;
    int trackCount = 0;
    QHash<QString, int> index;
    std::vector<std::vector<int>> members; // per element; empty for a track
    std::vector<std::vector<int>> parents; // groups holding the element
    std::vector<int> minPlay, maxPlay;     // per element; groups only
    std::vector<int> depth;                // 0 at the top
    std::vector<int> bottomUp;             // groups, members before their group
    std::vector<char> alwaysOn;            // group with min >= 1, or "always on" track
    std::vector<Rule> rules;

    Formula formula;
    int nonEmptyVar = 0;            // assumed: some track plays
    std::vector<Lit> ruleSelectors; // per rule: assumed to switch it on

    Model(const KObjFile& document, const QList<ProposedRule>& proposed,
          const QStringList& setAside);

    bool isGroup(int e) const { return e >= trackCount; }
    static int varOfElement(int e) { return e + 1; }
    bool isElementVar(int var) const { return var >= 1 && var <= static_cast<int>(names.size()); }
    Lit playLit(int e) const { return e == SILENT ? LIT_FALSE : posLit(varOfElement(e)); }
    int elementOf(const QString& name) const { return index.value(name, SILENT); }

    void readElements(const KObjFile& document);
    void readRules(const KObjFile& document, const QStringList& setAside);
    void addProposed(const ProposedRule& proposed);
    void encode();
    // The selectors of the rules that belong to the structure alone.
    std::vector<Lit> structureSelectors() const;
    // Which elements play when these tracks do.
    std::vector<char> playing(const std::vector<char>& tracks) const;
    bool breaks(const Rule& rule, const std::vector<char>& plays) const;

    // What a random draw aims at: the members each group would play (a
    // random count within its counts, "always on" members first) and the
    // elements at the top that would play; `plays` follows those choices
    // from the top down.
    struct Target {
        std::vector<char> chosen;
        std::vector<char> plays;
    };
    Target drawTarget(QRandomGenerator& random) const;
};

KSelectionSolver::Model::Model(const KObjFile& document, const QList<ProposedRule>& proposed,
                               const QStringList& setAside)
{
    readElements(document);
    readRules(document, setAside);
    for (const ProposedRule& rule : proposed)
        addProposed(rule);
    encode();
}

void KSelectionSolver::Model::addProposed(const ProposedRule& proposed)
{
    Rule rule{proposed.name,
              proposed.kind == ProposedRule::Exclusion ? Exclusion : Implication,
              SILENT,
              elementOf(proposed.implying),
              {}};
    for (const QString& name : proposed.elements)
        rule.elements.push_back(elementOf(name));
    rules.push_back(std::move(rule));
}

std::vector<Lit> KSelectionSolver::Model::structureSelectors() const
{
    std::vector<Lit> selectors;
    for (size_t r = 0; r < rules.size(); ++r)
        if (rules[r].kind == GroupRule || rules[r].kind == AlwaysOnTrack)
            selectors.push_back(ruleSelectors[r]);
    return selectors;
}

void KSelectionSolver::Model::readElements(const KObjFile& document)
{
    QStringList groups;
    for (const QString& name : document.getElementNames()) {
        if (document.getEltDepth(name) < 0)
            continue; // the library's tracks
        if (document.isTrack(name))
            names.append(name);
        else
            groups.append(name);
    }
    trackCount = static_cast<int>(names.size());
    names += groups;
    const int count = static_cast<int>(names.size());
    for (int e = 0; e < count; ++e)
        index.insert(names[e], e);
    members.resize(count);
    parents.resize(count);
    minPlay.assign(count, 0);
    maxPlay.assign(count, 0);
    depth.assign(count, 0);
    alwaysOn.assign(count, 0);
    for (int g = trackCount; g < count; ++g) {
        for (const QString& member : document.getSubElt(names[g]))
            if (const int m = elementOf(member); m != SILENT)
                members[g].push_back(m); // members that never play count for nothing
        minPlay[g] = document.getGroupMinPlay(names[g]);
        maxPlay[g] = document.getGroupMaxPlay(names[g]);
        alwaysOn[g] = minPlay[g] >= 1;
    }

    // A group cannot hold itself, even through others: a membership that
    // would close a loop is dropped, so that playing always comes from a
    // track. Walking in element-number order also lists the groups bottom up.
    std::vector<char> state(count, 0); // 0 new, 1 on the path, 2 done
    std::function<void(int)> visit = [&](int g) {
        state[g] = 1;
        std::vector<int> kept;
        for (int m : members[g]) {
            if (state[m] == 1)
                continue;
            kept.push_back(m);
            if (isGroup(m) && state[m] == 0)
                visit(m);
        }
        members[g] = std::move(kept);
        state[g] = 2;
        bottomUp.push_back(g);
    };
    for (int g = trackCount; g < count; ++g)
        if (state[g] == 0)
            visit(g);
    for (int g = trackCount; g < count; ++g)
        for (int m : members[g])
            parents[m].push_back(g);

    // Depths from the top down (the shallowest way in).
    std::vector<int> todo;
    depth.assign(count, -1);
    for (int e = 0; e < count; ++e)
        if (parents[e].empty()) {
            depth[e] = 0;
            todo.push_back(e);
        }
    for (size_t i = 0; i < todo.size(); ++i)
        for (int m : members[todo[i]])
            if (depth[m] < 0) {
                depth[m] = depth[todo[i]] + 1;
                todo.push_back(m);
            }
    for (int& d : depth)
        d = std::max(d, 0);
}

void KSelectionSolver::Model::readRules(const KObjFile& document, const QStringList& setAside)
{
    auto elementsOf = [this](const QStringList& list) {
        std::vector<int> found;
        for (const QString& name : list)
            found.push_back(elementOf(name));
        return found;
    };
    for (const QString& name : document.contraintNames()) {
        if (setAside.contains(name))
            continue;
        Rule rule;
        switch (document.getConstraintType(name)) {
        case KObjFile::ConstGroup:
            if (elementOf(name) == SILENT)
                continue;
            rule = {name, GroupRule, elementOf(name), SILENT, {}};
            break;
        case KObjFile::ConstNotMute:
            rule = {name.mid(KObjFile::NotMuteGroupPrefix.size()), AlwaysOnTrack, SILENT, SILENT,
                    elementsOf(document.getSubElt(name))};
            for (int t : rule.elements)
                if (t != SILENT)
                    alwaysOn[t] = 1;
            break;
        case KObjFile::ConstImply:
            rule = {name, Implication, SILENT, elementOf(document.getImplying(name)),
                    elementsOf(document.getSubElt(name))};
            break;
        case KObjFile::ConstExclu:
            rule = {name, Exclusion, SILENT, SILENT, elementsOf(document.getSubElt(name))};
            break;
        default:
            continue;
        }
        rules.push_back(std::move(rule));
    }
}

// The rules as a formula: one variable per element ("it plays"), one selector
// per rule, and a selector for "something plays".
void KSelectionSolver::Model::encode()
{
    Formula& f = formula;
    const int count = static_cast<int>(names.size());
    for (int e = 0; e < count; ++e)
        f.newVar();

    // A group plays exactly when one of its members does.
    for (int g = trackCount; g < count; ++g) {
        std::vector<Lit> some{negate(playLit(g))};
        for (int m : members[g]) {
            f.addClause({negate(playLit(m)), playLit(g)});
            some.push_back(playLit(m));
        }
        f.addClause(some);
    }

    for (const Rule& rule : rules) {
        const Lit off = negLit(f.newVar()); // true when the rule is set aside
        ruleSelectors.push_back(negate(off));
        switch (rule.kind) {
        case GroupRule: {
            const int g = rule.group;
            const Lit plays = playLit(g);
            const int n = static_cast<int>(members[g].size());
            const int low = std::max(minPlay[g], 1);
            const int high = maxPlay[g];
            if (low > 1) {
                // Playing, at least `low` members play.
                std::vector<PbTerm> terms{{off, low}, {negate(plays), low}};
                for (int m : members[g])
                    terms.push_back({playLit(m), 1});
                f.addPb(std::move(terms), low);
            }
            if (high <= 0) {
                f.addClause({off, negate(plays)});
            } else if (high < n) {
                // At most `high` members play (none plays when the group does not).
                std::vector<PbTerm> terms{{off, n - high}};
                for (int m : members[g])
                    terms.push_back({negate(playLit(m)), 1});
                f.addPb(std::move(terms), n - high);
            }
            if (minPlay[g] >= 1) {
                if (parents[g].empty())
                    f.addClause({off, plays});
                for (int p : parents[g])
                    f.addClause({off, negate(playLit(p)), plays});
            }
            break;
        }
        case AlwaysOnTrack:
            for (int t : rule.elements)
                f.addClause({off, playLit(t)});
            break;
        case Implication:
            for (int e : rule.elements)
                f.addClause({off, negate(playLit(rule.implying)), playLit(e)});
            break;
        case Exclusion: {
            const int n = static_cast<int>(rule.elements.size());
            if (n < 2)
                break;
            std::vector<PbTerm> terms{{off, n - 1}};
            for (int e : rule.elements)
                terms.push_back({negate(playLit(e)), 1});
            f.addPb(std::move(terms), n - 1);
            break;
        }
        }
    }

    nonEmptyVar = f.newVar();
    std::vector<Lit> some{negLit(nonEmptyVar)};
    for (int t = 0; t < trackCount; ++t)
        some.push_back(playLit(t));
    f.addClause(some);
}

std::vector<char> KSelectionSolver::Model::playing(const std::vector<char>& tracks) const
{
    std::vector<char> plays(tracks);
    plays.resize(names.size(), 0);
    for (int g : bottomUp)
        for (int m : members[g])
            if (plays[m]) {
                plays[g] = 1;
                break;
            }
    return plays;
}

bool KSelectionSolver::Model::breaks(const Rule& rule, const std::vector<char>& plays) const
{
    auto play = [&plays](int e) { return e != SILENT && plays[e]; };
    switch (rule.kind) {
    case GroupRule: {
        const int g = rule.group;
        if (!play(g)) {
            if (minPlay[g] < 1)
                return false;
            if (parents[g].empty())
                return true;
            return std::any_of(parents[g].begin(), parents[g].end(), play);
        }
        const auto n = std::count_if(members[g].begin(), members[g].end(), play);
        return n < std::max(minPlay[g], 1) || n > maxPlay[g];
    }
    case AlwaysOnTrack:
        return !std::all_of(rule.elements.begin(), rule.elements.end(), play);
    case Implication:
        return play(rule.implying) &&
               !std::all_of(rule.elements.begin(), rule.elements.end(), play);
    case Exclusion:
        return std::count_if(rule.elements.begin(), rule.elements.end(), play) > 1;
    }
    return false;
}

KSelectionSolver::Model::Target KSelectionSolver::Model::drawTarget(QRandomGenerator& random) const
{
    const int count = static_cast<int>(names.size());
    Target target{std::vector<char>(count, 0), std::vector<char>(count, 0)};
    std::vector<char>& chosen = target.chosen;
    auto choose = [&](const std::vector<int>& pool, int low, int high) {
        std::vector<int> free;
        int forced = 0;
        for (int e : pool) {
            if (alwaysOn[e]) {
                chosen[e] = 1;
                ++forced;
            } else {
                free.push_back(e);
            }
        }
        high = std::min<int>(high, static_cast<int>(pool.size()));
        low = std::min(std::max(low, forced), high);
        const int take =
            (high > low ? low + static_cast<int>(random.bounded(high - low + 1)) : high) - forced;
        for (int i = 0; i < take && i < static_cast<int>(free.size()); ++i) {
            std::swap(free[i], free[i + random.bounded(static_cast<int>(free.size()) - i)]);
            chosen[free[i]] = 1;
        }
    };
    std::vector<int> top;
    for (int e = 0; e < count; ++e)
        if (parents[e].empty())
            top.push_back(e);
    choose(top, 1, static_cast<int>(top.size()));
    for (int g = trackCount; g < count; ++g)
        choose(members[g], std::max(minPlay[g], 1), maxPlay[g]);
    for (int e : top)
        target.plays[e] = chosen[e];
    for (auto g = bottomUp.rbegin(); g != bottomUp.rend(); ++g)
        for (int m : members[*g])
            target.plays[m] = target.plays[m] || (target.plays[*g] && chosen[m]);
    return target;
}

// --- Public -------------------------------------------------------------------

KSelectionSolver::KSelectionSolver(const KObjFile& document)
    : m_model(std::make_shared<const Model>(document, QList<ProposedRule>(), QStringList()))
{
}

KSelectionSolver::KSelectionSolver(const KObjFile& document, const QList<ProposedRule>& proposed,
                                   const QStringList& setAside)
    : m_model(std::make_shared<const Model>(document, proposed, setAside))
{
}

KSelectionSolver::~KSelectionSolver() = default;
KSelectionSolver::KSelectionSolver(const KSelectionSolver&) = default;
KSelectionSolver& KSelectionSolver::operator=(const KSelectionSolver&) = default;

bool KSelectionSolver::isSatisfiable() const
{
    Search search(m_model->formula);
    return search.solve(m_model->ruleSelectors);
}

bool KSelectionSolver::isSatisfiableWith(const QStringList& rules) const
{
    std::vector<Lit> selectors;
    for (size_t r = 0; r < m_model->rules.size(); ++r)
        if (rules.contains(m_model->rules[r].name))
            selectors.push_back(m_model->ruleSelectors[r]);
    Search search(m_model->formula);
    return search.solve(selectors);
}

QStringList KSelectionSolver::conflictingRules() const
{
    const Model& model = *m_model;
    Search search(model.formula);
    if (search.solve(model.ruleSelectors))
        return {};

    // Start from the rules the failure needed, then drop every rule without
    // which the rest still fails; a failure without the rule may need even
    // fewer rules, which are then all that is kept.
    auto rulesOf = [&model](const std::vector<Lit>& failed, const std::vector<int>& among) {
        std::vector<int> kept;
        for (int r : among)
            if (std::find(failed.begin(), failed.end(), model.ruleSelectors[r]) != failed.end())
                kept.push_back(r);
        return kept;
    };
    std::vector<int> all(model.rules.size());
    for (size_t r = 0; r < all.size(); ++r)
        all[r] = static_cast<int>(r);
    std::vector<int> core = rulesOf(search.failedAssumptions(), all);
    size_t next = 0;
    while (next < core.size()) {
        std::vector<int> others;
        std::vector<Lit> selectors;
        for (size_t i = 0; i < core.size(); ++i)
            if (i != next) {
                others.push_back(core[i]);
                selectors.push_back(model.ruleSelectors[core[i]]);
            }
        if (search.solve(selectors)) {
            ++next; // needed
        } else {
            // The rules before `next` are needed, so the smaller failure keeps them.
            core = rulesOf(search.failedAssumptions(), others);
        }
    }
    QStringList names;
    for (int r : core)
        names.append(model.rules[r].name);
    return names;
}

namespace
{

// The elements whose play literal cannot take the value `plays` under the
// selectors. A model found on the way answers for every element it already
// gives that value.
std::vector<char> forcedElements(Search& search, const std::vector<Lit>& selectors, int count,
                                 bool plays, const std::function<Lit(int)>& playLit)
{
    std::vector<char> forced(count, 0);
    std::vector<char> known(count, 0);
    std::vector<Lit> assumptions = selectors;
    for (int e = 0; e < count; ++e) {
        if (known[e])
            continue;
        const Lit wanted = plays ? playLit(e) : negate(playLit(e));
        assumptions.push_back(wanted);
        if (search.solve(assumptions)) {
            for (int other = e; other < count; ++other)
                if (search.modelValue(varOf(playLit(other))) == plays)
                    known[other] = 1;
        } else {
            forced[e] = 1;
        }
        assumptions.pop_back();
    }
    return forced;
}

} // namespace

QStringList KSelectionSolver::neverPlaying() const
{
    const Model& model = *m_model;
    Search search(model.formula);
    if (!search.solve(model.ruleSelectors))
        return {};
    const int count = static_cast<int>(model.names.size());
    const std::vector<char> never = forcedElements(search, model.ruleSelectors, count, true,
                                                   [&model](int e) { return model.playLit(e); });
    QStringList names;
    for (int e = 0; e < count; ++e)
        if (never[e])
            names.append(model.names[e]);
    return names;
}

QStringList KSelectionSolver::alwaysPlaying() const
{
    const Model& model = *m_model;
    Search search(model.formula);
    if (!search.solve(model.ruleSelectors))
        return {};
    const int count = static_cast<int>(model.names.size());
    auto playLit = [&model](int e) { return model.playLit(e); };
    const std::vector<char> always =
        forcedElements(search, model.ruleSelectors, count, false, playLit);
    const std::vector<char> byStructure =
        forcedElements(search, model.structureSelectors(), count, false, playLit);
    QStringList names;
    for (int e = 0; e < count; ++e)
        if (always[e] && !byStructure[e])
            names.append(model.names[e]);
    return names;
}

QStringList KSelectionSolver::violatedRules(const QStringList& playingTracks) const
{
    const Model& model = *m_model;
    std::vector<char> tracks(model.trackCount, 0);
    for (const QString& name : playingTracks)
        if (const int e = model.elementOf(name); e != Model::SILENT && !model.isGroup(e))
            tracks[e] = 1;
    const std::vector<char> plays = model.playing(tracks);
    QStringList broken;
    for (const Model::Rule& rule : model.rules)
        if (model.breaks(rule, plays))
            broken.append(rule.name);
    return broken;
}

bool KSelectionSolver::draw(QRandomGenerator& random, QStringList& tracks,
                            const QStringList& preferred) const
{
    const Model& model = *m_model;
    const int count = static_cast<int>(model.names.size());
    tracks.clear();

    // The wanted tracks, most wanted first, each once.
    std::vector<int> wanted;
    std::vector<char> isWanted(count, 0);
    for (const QString& name : preferred)
        if (const int e = model.elementOf(name);
            e != Model::SILENT && !model.isGroup(e) && !isWanted[e]) {
            wanted.push_back(e);
            isWanted[e] = 1;
        }

    const Model::Target target = model.drawTarget(random);

    Search search(model.formula);
    bool repair = !wanted.empty();
    // Decisions go from the top down, in a random order within a depth;
    // a member follows its group's choice once the group's fate is known.
    int deepest = 0;
    for (int d : model.depth)
        deepest = std::max(d, deepest);
    for (int e = 0; e < count; ++e)
        search.setActivity(Model::varOfElement(e),
                           (deepest - model.depth[e]) + 0.9 * random.generateDouble());
    // A repair decides the wanted tracks first, most wanted first, so that
    // the selections found on the way keep what the order asks for.
    for (size_t i = 0; i < wanted.size(); ++i)
        search.setActivity(Model::varOfElement(wanted[i]),
                           deepest + 1.0 + static_cast<double>(wanted.size() - i));
    search.setPolarity([&](int var) {
        const int e = var - Model::varOfElement(0);
        if (e < 0 || e >= count)
            return false;
        if (repair)
            return static_cast<bool>(isWanted[e]);
        bool open = model.parents[e].empty();
        for (int p : model.parents[e]) {
            const int v = search.value(Model::varOfElement(p));
            if (v > 0)
                return static_cast<bool>(target.chosen[e]);
            open = open || v == 0;
        }
        return open && target.plays[e];
    });

    std::vector<Lit> assumptions = model.ruleSelectors;
    std::vector<char> selection;
    auto keepModel = [&] {
        selection.assign(count, 0);
        for (int e = 0; e < count; ++e)
            selection[e] = search.modelValue(Model::varOfElement(e));
    };
    bool found = false;
    if (repair) {
        // Each wanted track in turn, kept when it can play with the ones
        // kept before it; a selection found on the way answers for the
        // tracks it already plays.
        for (int e : wanted) {
            if (found && selection[e]) {
                assumptions.push_back(model.playLit(e));
                continue;
            }
            assumptions.push_back(model.playLit(e));
            if (search.solve(assumptions)) {
                found = true;
                keepModel();
                continue;
            }
            assumptions.pop_back();
            const std::vector<Lit>& failed = search.failedAssumptions();
            if (std::none_of(failed.begin(), failed.end(),
                             [&](Lit lit) { return model.isElementVar(varOf(lit)); }))
                return false; // the rules alone fail
        }
        repair = found;
    }
    if (!found) {
        assumptions.push_back(posLit(model.nonEmptyVar));
        if (search.solve(assumptions)) {
            found = true;
        } else {
            assumptions.pop_back();
            found = search.solve(assumptions);
        }
        if (!found)
            return false;
        keepModel();
    }
    for (int t = 0; t < model.trackCount; ++t)
        if (selection[t])
            tracks.append(model.names[t]);
    return true;
}
