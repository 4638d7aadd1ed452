#include "KSelectionSolver.h"

#include "internal/KSelectionModel.h"

#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <vector>

using namespace KClause;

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
