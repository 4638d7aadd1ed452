/*
 * Builds simplified formulas and searches them by conflict-driven clause learning. Search copies a
 * Formula, watches two literals per clause and tracks each constraint through a running slack that
 * assign() and cancelUntil() keep current. solve() places each assumption on its own level,
 * decides the rest from an activity heap, and on conflict learns a clause, backjumps and lets that
 * clause assert its first literal. Restarts follow the Luby sequence, and the least active half of
 * the learnt clauses that are not reasons is forgotten when their count passes a growing limit.
 */
#include "ClauseSearch.h"

#include <algorithm>
#include <cmath>

namespace qlisten::clause
{

namespace
{

// The restart sequence 1, 1, 2, 1, 1, 2, 4, ...
double luby(int x)
{
    // Finds the smallest complete block, of size 2^(seq+1) - 1, that holds index x, then narrows
    // to the sub-block with x until x is a block's last place, worth 2^seq. E.g. x = 2: size 3,
    // seq 1, and 2 is last, giving 2.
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
    return std::ldexp(1.0, seq);
}

} // namespace

void Formula::addClause(std::vector<Lit> lits)
{
    // Sorting puts 2v and 2v + 1 next to each other, so a literal together with its negation is
    // found among neighbours.
    std::sort(lits.begin(), lits.end());
    lits.erase(std::unique(lits.begin(), lits.end()), lits.end());
    std::vector<Lit> kept;
    for (size_t i = 0; i < lits.size(); ++i) {
        if (lits[i] == LIT_TRUE || (i + 1 < lits.size() && lits[i + 1] == negate(lits[i])))
            return;
        // All-false or empty input leaves kept empty, and the empty clause makes the formula
        // unsatisfiable.
        if (lits[i] != LIT_FALSE)
            kept.push_back(lits[i]);
    }
    clauses.push_back(std::move(kept));
}

void Formula::addPb(std::vector<PbTerm> terms, long long bound)
{
    PbConstraint pb;
    for (const PbTerm& t : terms) {
        // E.g. {a:3, TRUE:2, b:1} with bound 4 becomes {a:3, b:1} with bound 2. Constant false
        // terms and non-positive weights can never help.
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
    // Heaviest first lets propagatePb stop at the first light term; equal weights keep their input
    // order.
    std::stable_sort(pb.terms.begin(), pb.terms.end(),
                     [](const PbTerm& a, const PbTerm& b) { return a.weight > b.weight; });
    pb.bound = bound;
    pbs.push_back(std::move(pb));
}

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
        // No term is false yet, so the slack is the total weight minus the bound.
        m_slack[p] = total - m_pbs[p].bound;
    }
    // Variable 0 is true at level 0 before any clause or constraint reads it.
    assign(LIT_TRUE, NO_REASON);
    for (const std::vector<Lit>& c : formula.clauses)
        addClause(c, false);
    // A constraint can force or fail before any of its literals is assigned, so each is checked
    // once.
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
        // A unit already false makes the search unsatisfiable; one already true needs nothing.
        if (v < 0)
            m_ok = false;
        else if (v == 0)
            assign(lits[0], NO_REASON);
        return;
    }
    const int index = static_cast<int>(m_clauses.size());
    m_clauses.push_back({lits, 2, learnt, false, 0.0});
    m_watches[lits[0]].push_back(index);
    m_watches[lits[1]].push_back(index);
    // After the backjump lits[0] is unset and every other literal is false, with lits[1] the
    // latest of them, so the clause asserts lits[0] at once.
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
    // Negative slack means the bound is out of reach even if every unset term turns true; the
    // false terms form the conflict.
    if (slack < 0) {
        m_conflict.clear();
        for (const PbTerm& t : c.terms)
            if (litValue(t.lit) < 0)
                m_conflict.push_back(t.lit);
        return false;
    }
    // An unset term heavier than the slack must be true, or the slack would drop below zero. E.g.
    // weights 5, 3, 1, bound 6, none false: slack 3 forces the 5, and the scan stops at the 3.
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
        // Each trail literal is processed once: first the clauses watching its negation, then the
        // constraints holding its negation, whose slack assign already lowered.
        const Lit falseLit = negate(m_trail[m_qhead++]);
        std::vector<int>& ws = m_watches[falseLit];
        size_t i = 0;
        size_t j = 0;
        while (i < ws.size()) {
            const int index = ws[i++];
            Clause& c = m_clauses[index];
            // A forgotten clause leaves this watch list by not being copied to j.
            if (c.removed)
                continue;
            // The false watch is kept at lits[1], so lits[0] is the literal forced if no
            // replacement turns up.
            if (c.lits[0] == falseLit)
                std::swap(c.lits[0], c.lits[1]);
            if (litValue(c.lits[0]) > 0) {
                ws[j++] = index;
                continue;
            }
            bool moved = false;
            const size_t size = c.lits.size();
            // Checks each of the size - 2 unwatched literals once, from hunt round to 2. The first
            // non-false one replaces lits[1], and the clause moves to that literal's watch list.
            for (size_t left = size - 2, k = c.hunt < size ? c.hunt : 2; left > 0; --left) {
                if (litValue(c.lits[k]) >= 0) {
                    std::swap(c.lits[1], c.lits[k]);
                    m_watches[c.lits[1]].push_back(index);
                    c.hunt = k + 1;
                    moved = true;
                    break;
                }
                k = k + 1 < size ? k + 1 : 2;
            }
            if (moved)
                continue;
            ws[j++] = index;
            // No replacement was found. This is a conflict if lits[0] is false too, with the
            // unvisited watches kept; otherwise lits[0] is forced.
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
    // Reasons are tagged by parity: clause c as 2c and constraint p as 2p + 1. NO_REASON is -1,
    // which is odd too, hence the check above.
    if ((reason & 1) == 0) {
        const Clause& c = m_clauses[reason / 2];
        out.assign(c.lits.begin() + 1, c.lits.end());
        return;
    }
    // Only false terms assigned before var count, as only they had lowered the slack when var was
    // forced.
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
        // Literals at the current level add to pathCount. Older ones, already false, go straight
        // into the clause, and level-0 ones are left out as always false.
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
        // Finds the latest marked trail variable. When pathCount drops to zero it is the first
        // unique implication point, whose negation leads the clause; otherwise its reason is
        // resolved in next.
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
        // A literal is implied by the rest when all its reason literals are at level 0 or still
        // marked, that is in the clause. Literals without a reason are kept.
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
        // The highest level among the rest goes to learnt[1] to be watched and sets the backjump
        // level; a single literal backjumps to 0.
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
    // Walks back to the start of level 1, following reasons from the failed literal, and records
    // each reason-free variable it reaches by its true literal.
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
    if (m_budget)
        --*m_budget;
    m_trailLim.push_back(static_cast<int>(m_trail.size()));
    m_levelLit.push_back(decided);
}

void Search::cancelUntil(int level)
{
    if (decisionLevel() <= level)
        return;
    // Each undone literal gives back the slack it took and returns to the heap to be decided
    // again.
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
    // Rescaling everything together keeps the order and avoids overflow. The increment grows with
    // each conflict, so this point is reached.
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
        // Binary clauses stay, and so does the reason of a current value, since explain reads a
        // reason's literals.
        if (!c.learnt || c.removed || c.lits.size() <= 2)
            continue;
        const int v = varOf(c.lits[0]);
        if (litValue(c.lits[0]) > 0 && m_reason[v] == clauseReason(static_cast<int>(i)))
            continue;
        candidates.push_back(static_cast<int>(i));
    }
    // Ties go by position, so that every library forgets the same clauses.
    std::sort(candidates.begin(), candidates.end(), [this](int a, int b) {
        return m_clauses[a].activity < m_clauses[b].activity ||
               (m_clauses[a].activity == m_clauses[b].activity && a < b);
    });
    for (size_t i = 0; i < candidates.size() / 2; ++i) {
        Clause& c = m_clauses[candidates[i]];
        c.removed = true;
        // The clause keeps its index, so reason indices stay valid; its watches disappear lazily
        // in propagate.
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

bool Search::solve(const std::vector<Lit>& assumptions)
{
    m_failed.clear();
    m_model.clear();
    m_exhausted = false;
    // m_ok is false once unsatisfiability was proved without assumptions, so every later call
    // fails at once.
    if (!m_ok)
        return false;
    // The levels of the previous call that assumed the same first
    // assumptions still stand: the questions of a repair or of a clash hunt
    // differ only at their end.
    size_t same = 0;
    while (same < m_levelLit.size() && same < assumptions.size() &&
           m_levelLit[same] == assumptions[same])
        ++same;
    // E.g. kept levels [a, b, c] with assumptions [a, b, d] keep two levels and undo from the
    // third.
    cancelUntil(static_cast<int>(same));
    int restarts = 0;
    // Conflicts allowed per restart are 100 times the Luby value, so 100, 100, 200, 100, 100, 200,
    // 400 and so on.
    long long conflictsLeft = static_cast<long long>(100 * luby(restarts));
    std::vector<Lit> learnt;
    for (;;) {
        if (!propagate()) {
            // No level to undo means the conflict holds under any assumption.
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
            if (m_budget)
                --*m_budget;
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
        if (m_budget && *m_budget < 0) {
            m_exhausted = true;
            return false;
        }

        Lit next = -1;
        // Each assumption gets its own level even when already true, so level i + 1 belongs to
        // assumption i. The prefix reuse above and analyzeFinal rely on this.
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
    // With one element in the heap, front is top, so the later -1 must come after this write.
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

} // namespace qlisten::clause
