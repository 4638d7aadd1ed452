/*
 * Builds the solver's model of a document. Elements are numbered tracks first, then groups, and
 * each group gets its members, parents, play bounds and depth. The model takes the document's
 * rules, minus those set aside, plus the proposed ones. encode turns all of this into a formula
 * with one variable per element, plus one selector per rule that can switch the rule off. playing
 * and breaks check a given choice of tracks directly, without the formula. drawTarget draws a
 * random choice shaped by the group bounds. The constructor's order is needed: rules use element
 * numbers from readElements, and encode needs both.
 */
#include "internal/KSelectionModel.h"

#include "KObjFile.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace KClause;

KSelectionSolver::Model::Model(const KObjFile& document, const QList<ProposedRule>& proposed,
                               const QStringList& setAside)
{
    readElements(document);
    readRules(document, setAside);
    // Proposed rules follow the document's rules, so their selectors come last in ruleSelectors.
    for (const ProposedRule& rule : proposed)
        addProposed(rule);
    encode();
}

void KSelectionSolver::Model::addProposed(const ProposedRule& proposed)
{
    // Any proposal that is not an exclusion becomes an implication.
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
    // Group rules and always-on-track rules form the structure. Implications and exclusions are
    // left out.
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
    // Tracks take numbers 0 to trackCount-1 and groups follow. Every loop starting at trackCount
    // therefore visits only groups.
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
        // A group with a minimum of one or more is always on, and drawTarget then forces it.
        alwaysOn[g] = minPlay[g] >= 1;
    }

    // A group cannot hold itself, even through others: a membership that
    // would close a loop is dropped, so that playing always comes from a
    // track. Walking in element-number order also lists the groups bottom up.
    std::vector<char> state(count, 0); // 0 new, 1 on the path, 2 done
    // For example, if A holds B and B holds A, visiting A enters B. B finds A on the path and
    // drops it, so A keeps B but B no longer holds A. A group is pushed to bottomUp after its
    // members, so every group follows each group it holds.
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
    // Parents come from the pruned memberships, so the parent links have no loop either.
    for (int g = trackCount; g < count; ++g)
        for (int m : members[g])
            parents[m].push_back(g);

    // Depths from the top down (the shallowest way in).
    std::vector<int> todo;
    // A breadth-first walk from the elements no group holds. For example, a track held by a top
    // group and also by a group inside it gets depth 1.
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
    // A name elementOf cannot place comes through as SILENT.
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
            // A group rule whose name has no element is skipped.
            if (elementOf(name) == SILENT)
                continue;
            rule = {name, GroupRule, elementOf(name), SILENT, {}};
            break;
        case KObjFile::ConstNotMute:
            // The rule's name is the constraint name without its prefix. Every track it names is
            // marked always on, which drawTarget uses.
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
    // One variable is made per element, in element order, before any selector is made.
    Formula& f = formula;
    const int count = static_cast<int>(names.size());
    for (int e = 0; e < count; ++e)
        f.newVar();

    // A group plays exactly when one of its members does.
    for (int g = trackCount; g < count; ++g) {
        // One clause per member makes the group play when that member plays. The clause (not g or
        // m1 or m2 ...) makes a playing group need a playing member. A group without members gets
        // the clause (not g), so it never plays.
        std::vector<Lit> some{negate(playLit(g))};
        for (int m : members[g]) {
            f.addClause({negate(playLit(m)), playLit(g)});
            some.push_back(playLit(m));
        }
        f.addClause(some);
    }

    for (const Rule& rule : rules) {
        // Every clause of the rule holds through off when the selector is false. Assuming the
        // selector true enforces the rule. ruleSelectors[r] belongs to rules[r].
        const Lit off = negLit(f.newVar()); // true when the rule is set aside
        ruleSelectors.push_back(negate(off));
        switch (rule.kind) {
        case GroupRule: {
            const int g = rule.group;
            const Lit plays = playLit(g);
            const int n = static_cast<int>(members[g].size());
            const int low = std::max(minPlay[g], 1);
            const int high = maxPlay[g];
            // For example, with minimum 2 and four members the constraint is 2·off + 2·(not plays)
            // + members ≥ 2. A rule set aside or a silent group satisfies it alone. Otherwise two
            // members must play.
            if (low > 1) {
                // Playing, at least `low` members play.
                std::vector<PbTerm> terms{{off, low}, {negate(plays), low}};
                for (int m : members[g])
                    terms.push_back({playLit(m), 1});
                f.addPb(std::move(terms), low);
            }
            // A maximum of 0 forbids the group from playing. A maximum at or above the member
            // count needs no bound. For example, maximum 1 with three members gives 2·off + silent
            // members ≥ 2, so at most one member plays.
            if (high <= 0) {
                f.addClause({off, negate(plays)});
            } else if (high < n) {
                // At most `high` members play (none plays when the group does not).
                std::vector<PbTerm> terms{{off, n - high}};
                for (int m : members[g])
                    terms.push_back({negate(playLit(m)), 1});
                f.addPb(std::move(terms), n - high);
            }
            // A required group must play whenever one of its parents plays. At top level, it must
            // always play.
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
            // With fewer than two elements, an exclusion holds anyway. Otherwise, for example with
            // three elements, 2·off + silent elements ≥ 2 lets at most one play.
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

    // Setting nonEmptyVar true forces at least one track to play. Left free, it constrains
    // nothing.
    nonEmptyVar = f.newVar();
    std::vector<Lit> some{negLit(nonEmptyVar)};
    for (int t = 0; t < trackCount; ++t)
        some.push_back(playLit(t));
    f.addClause(some);
}

std::vector<char> KSelectionSolver::Model::playing(const std::vector<char>& tracks) const
{
    // The given tracks fill the first entries and groups start silent. Walking bottomUp, a group
    // plays once any member plays. Inner groups are settled first because they come earlier in
    // bottomUp.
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
        // A silent group breaks its rule only when it is required and either sits at top level or
        // has a playing parent. This matches the clauses from encode.
        if (!play(g)) {
            if (minPlay[g] < 1)
                return false;
            if (parents[g].empty())
                return true;
            return std::any_of(parents[g].begin(), parents[g].end(), play);
        }
        const auto n = std::count_if(members[g].begin(), members[g].end(), play);
        // For example, minimum 0 and maximum 2 with three playing members breaks the rule, because
        // 3 > 2.
        return n < std::max(minPlay[g], 1) || n > maxPlay[g];
    }
    case AlwaysOnTrack:
        return !std::all_of(rule.elements.begin(), rule.elements.end(), play);
    case Implication:
        return play(rule.implying) &&
               !std::all_of(rule.elements.begin(), rule.elements.end(), play);
    case Exclusion:
        // An exclusion is broken as soon as two of its elements play.
        return std::count_if(rule.elements.begin(), rule.elements.end(), play) > 1;
    }
    return false;
}

KSelectionSolver::Model::Target KSelectionSolver::Model::drawTarget(QRandomGenerator& random) const
{
    const int count = static_cast<int>(names.size());
    Target target{std::vector<char>(count, 0), std::vector<char>(count, 0)};
    std::vector<char>& chosen = target.chosen;
    // Always-on elements of the pool are chosen first. The total is drawn between low and high,
    // with low raised to the forced count and high capped at the pool size. The forced elements
    // are then taken off that total, and the rest are picked by a partial Fisher–Yates shuffle.
    // For example, a pool of 4 with one forced element, low 1 and high 3 draws 1 to 3, so 0 to 2
    // free elements are picked.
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
    // At least one top element is chosen. Each group then chooses among its members whether or not
    // the group ends up playing.
    choose(top, 1, static_cast<int>(top.size()));
    for (int g = trackCount; g < count; ++g)
        choose(members[g], std::max(minPlay[g], 1), maxPlay[g]);
    // A member plays only when it was chosen and some group holding it plays. Walking bottomUp in
    // reverse settles outer groups before inner ones.
    for (int e : top)
        target.plays[e] = chosen[e];
    for (auto g = bottomUp.rbegin(); g != bottomUp.rend(); ++g)
        for (int m : members[*g])
            target.plays[m] = target.plays[m] || (target.plays[*g] && chosen[m]);
    return target;
}
