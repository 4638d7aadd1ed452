// Making selections: the repair that grants wishes in order (settle) and
// the random draw of a version. How a seed draws its version is part of the
// file format's meaning; the help page "Versions and seeds" writes it down
// and must change with it.
#include "Solver.h"

#include "Decider.h"
#include "Random.h"

#include <algorithm>
#include <functional>

namespace qlisten
{

using namespace clause;

namespace
{

// What a random draw aims at: the members each group would play and the
// elements at the top that would play; `plays` follows those choices from
// the top down.
struct Target {
    std::vector<char> chosen;
    std::vector<char> plays;
};

// Draws, in this order: for the elements at the top (in the model's order)
// between 1 and all of them, then for each group (in that order) between
// max(min, 1) and max of its members. choose() marks the "always on"
// elements of the pool first, then draws how many more and which.
Target drawTarget(const RuleModel& model, Rng& rng)
{
    const int count = model.elementCount();
    Target target{std::vector<char>(count, 0), std::vector<char>(count, 0)};
    std::vector<char>& chosen = target.chosen;
    auto choose = [&](const std::vector<int>& pool, int low, int high) {
        std::vector<int> free;
        int forced = 0;
        for (int e : pool) {
            if (model.alwaysOn(e)) {
                chosen[e] = 1;
                ++forced;
            } else {
                free.push_back(e);
            }
        }
        high = std::min(high, static_cast<int>(pool.size()));
        low = std::min(std::max(low, forced), high);
        const int total =
            high > low ? low + static_cast<int>(rng.bounded(static_cast<uint32_t>(high - low + 1)))
                       : high;
        const int take = std::min(total - forced, static_cast<int>(free.size()));
        for (int i = 0; i < take; ++i) {
            const auto left = static_cast<uint32_t>(free.size() - i);
            std::swap(free[i], free[i + rng.bounded(left)]);
            chosen[free[i]] = 1;
        }
    };
    std::vector<int> top;
    for (int e = 0; e < count; ++e)
        if (model.parents(e).empty())
            top.push_back(e);
    choose(top, 1, static_cast<int>(top.size()));
    for (int g = model.trackCount(); g < count; ++g)
        choose(model.members(g), std::max(model.minPlay(g), 1), model.maxPlay(g));
    for (int e : top)
        target.plays[e] = chosen[e];
    const std::vector<int>& bottomUp = model.bottomUp();
    for (auto g = bottomUp.rbegin(); g != bottomUp.rend(); ++g)
        for (int m : model.members(*g))
            target.plays[m] = target.plays[m] || (target.plays[*g] && chosen[m]);
    return target;
}

// The order in which a random draw settles the elements: by depth from the
// top, and within a depth in a shuffled model order (Fisher-Yates: for
// i = 0 .. n - 2, swap place i with place i + bounded(n - i)).
std::vector<int> drawOrder(const RuleModel& model, Rng& rng)
{
    std::vector<std::vector<int>> byDepth;
    for (int e = 0; e < model.elementCount(); ++e) {
        const auto d = static_cast<size_t>(model.depth(e));
        if (byDepth.size() <= d)
            byDepth.resize(d + 1);
        byDepth[d].push_back(e);
    }
    std::vector<int> order;
    order.reserve(model.elementCount());
    for (std::vector<int>& level : byDepth) {
        const size_t n = level.size();
        for (size_t i = 0; i + 1 < n; ++i)
            std::swap(level[i], level[i + rng.bounded(static_cast<uint32_t>(n - i))]);
        order.insert(order.end(), level.begin(), level.end());
    }
    return order;
}

// The search tries the elements in the order given and the values wished
// first, so that the selections it finds already grant most wishes: fewer
// searches, the same outcome.
void guide(Search& search, const std::vector<int>& order)
{
    for (size_t i = 0; i < order.size(); ++i)
        search.setActivity(RuleModel::varOfElement(order[i]),
                           static_cast<double>(order.size() - i));
}

std::vector<std::string> playingTracks(const RuleModel& model, const std::vector<char>& plays)
{
    std::vector<std::string> tracks;
    for (int t = 0; t < model.trackCount(); ++t)
        if (plays[t])
            tracks.push_back(model.name(t));
    return tracks;
}

// After the wishes: every track not named stays off when it can, from the
// last to the first.
void settleTheRest(const RuleModel& model, Decider& decider)
{
    for (int t = model.trackCount() - 1; t >= 0 && !decider.exhausted(); --t)
        if (decider.decided(t) < 0)
            decider.decide(t, false);
}

} // namespace

bool Solver::settle(const std::vector<State>& fixed, const std::vector<State>& wishes,
                    std::vector<char>& plays, SearchBudget* budget, const Nearness* near) const
{
    const int count = m_model.elementCount();
    const Formula formula = formulaWithin(near);
    Decider decider(m_model, formula, budget);
    std::vector<char> wished(count, 0);
    std::vector<int> order;
    for (const State& w : wishes)
        if (w.element >= 0 && w.element < count && !wished[w.element]) {
            wished[w.element] = w.plays ? 2 : 1;
            order.push_back(w.element);
        }
    guide(decider.search(), order);
    decider.search().setPolarity([&](int var) {
        const int e = var - RuleModel::varOfElement(0);
        return e >= 0 && e < count && wished[e] == 2;
    });

    std::vector<Lit> assumptions;
    for (const State& s : fixed)
        assumptions.push_back(s.plays ? m_model.playLit(s.element)
                                      : negate(m_model.playLit(s.element)));
    assumptions.insert(assumptions.end(), m_model.ruleSelectors().begin(),
                       m_model.ruleSelectors().end());
    if (!decider.begin(std::move(assumptions)))
        return false;
    for (const State& w : wishes)
        if (w.element >= 0 && w.element < count && decider.decided(w.element) < 0)
            decider.decide(w.element, w.plays);
    settleTheRest(m_model, decider);
    plays = decider.selection();
    return !decider.exhausted();
}

bool Solver::draw(Rng& rng, std::vector<std::string>& tracks,
                  const std::vector<std::string>& preferred, SearchBudget* budget) const
{
    tracks.clear();
    const int count = m_model.elementCount();

    // A repair: the wanted tracks, most wanted first, each once.
    std::vector<State> wishes;
    for (const std::string& name : preferred)
        if (const int e = m_model.elementOf(name); e != RuleModel::SILENT && !m_model.isGroup(e))
            wishes.push_back({e, true});
    if (!wishes.empty()) {
        std::vector<char> plays;
        if (!settle({}, wishes, plays, budget))
            return false;
        const bool keptOne = std::any_of(wishes.begin(), wishes.end(),
                                         [&](const State& w) { return plays[w.element]; });
        if (keptOne) {
            tracks = playingTracks(m_model, plays);
            return true;
        }
    }

    const Target target = drawTarget(m_model, rng);
    const std::vector<int> order = drawOrder(m_model, rng);
    Decider decider(m_model, m_model.formula(), budget);
    guide(decider.search(), order);
    // An element follows its group's choice once a group holding it is
    // settled to play; with every group holding it settled off it stays off;
    // otherwise (at the top, or a group above still open) it follows the
    // target.
    auto wish = [&](int e, const std::function<int(int)>& valueOf) {
        bool open = m_model.parents(e).empty();
        for (int p : m_model.parents(e)) {
            const int v = valueOf(p);
            if (v > 0)
                return static_cast<bool>(target.chosen[e]);
            open = open || v == 0;
        }
        return open && target.plays[e];
    };
    Search& search = decider.search();
    search.setPolarity([&](int var) {
        const int e = var - RuleModel::varOfElement(0);
        if (e < 0 || e >= count)
            return false;
        return wish(e, [&](int p) { return search.value(RuleModel::varOfElement(p)); });
    });

    // Some track plays, when the rules allow it.
    std::vector<Lit> assumptions = m_model.ruleSelectors();
    assumptions.push_back(m_model.nonEmptyLit());
    if (!decider.begin(assumptions)) {
        if (decider.exhausted())
            return false;
        assumptions.pop_back();
        if (!decider.begin(assumptions))
            return false;
    }
    for (int e : order)
        decider.decide(e, wish(e, [&](int p) {
                           const int d = decider.decided(p);
                           return d < 0 ? 0 : (d > 0 ? 1 : -1);
                       }));
    if (decider.exhausted())
        return false;
    tracks = playingTracks(m_model, decider.selection());
    return true;
}

bool drawVersion(const Solver& solver, uint32_t seed, std::vector<std::string>& tracks,
                 SearchBudget* budget)
{
    Rng rng(seed);
    return solver.draw(rng, tracks, {}, budget);
}

} // namespace qlisten
