/*
 * Builds the numbered model in three steps that must run in this order. readStructure numbers the
 * tracks and groups by name and prunes self-holding memberships; readRules maps each rule's names
 * onto those numbers; encode turns both into clauses and pseudo-Boolean constraints over one
 * variable per element plus one selector per rule. playing and breaks check a concrete selection
 * against the same meaning without the formula, so a rule an answer breaks can be named.
 */
#include "RuleModel.h"

#include <algorithm>

namespace qlisten
{

using namespace clause;

namespace
{

// The list without its repeats, first places kept.
std::vector<int> once(const std::vector<int>& list)
{
    std::vector<int> kept;
    for (int e : list)
        if (std::find(kept.begin(), kept.end(), e) == kept.end())
            kept.push_back(e);
    return kept;
}

} // namespace

RuleModel::RuleModel(const RuleInput& input)
{
    readStructure(input);
    readRules(input);
    encode();
}

int RuleModel::elementOf(const std::string& name) const
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? SILENT : it->second;
}

void RuleModel::readStructure(const RuleInput& input)
{
    // Returns false for a name already numbered. A repeated track name, or a group sharing a
    // track's or an earlier group's name, keeps only its first number.
    auto add = [this](const std::string& name) {
        if (!m_index.emplace(name, static_cast<int>(m_names.size())).second)
            return false;
        m_names.push_back(name);
        return true;
    };
    std::vector<std::string> tracks = input.tracks;
    std::sort(tracks.begin(), tracks.end());
    for (const std::string& track : tracks)
        add(track);
    m_trackCount = elementCount();
    std::vector<const RuleInput::Group*> groups;
    for (const RuleInput::Group& group : input.groups)
        groups.push_back(&group);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto* a, const auto* b) { return a->name < b->name; });
    // Dropping the groups add refused keeps groups[g - m_trackCount] the input group of element g,
    // which the loop below relies on.
    std::erase_if(groups, [&add](const RuleInput::Group* group) { return !add(group->name); });
    const int count = elementCount();
    m_members.resize(count);
    m_parents.resize(count);
    m_minPlay.assign(count, 0);
    m_maxPlay.assign(count, 0);
    m_alwaysOn.assign(count, 0);
    for (int g = m_trackCount; g < count; ++g) {
        const RuleInput::Group& group = *groups[g - m_trackCount];
        std::vector<int> members;
        for (const std::string& member : group.members)
            if (const int m = elementOf(member); m != SILENT)
                members.push_back(m); // members that never play count for nothing
        m_members[g] = once(members);
        m_minPlay[g] = group.min;
        m_maxPlay[g] = group.max;
        m_alwaysOn[g] = group.min >= 1;
    }

    // A group cannot hold itself, even through others: walking depth first
    // from each group in turn, a membership that leads back onto the path
    // is dropped. The walk lists the groups bottom up. It keeps its own
    // stack: a file may nest groups deeper than a thread's.
    struct Frame {
        int group;
        size_t next = 0;
        std::vector<int> kept;
    };
    std::vector<char> state(count, 0); // 0 new, 1 on the path, 2 done
    std::vector<Frame> path;
    // E.g. A holds B and B holds A, starting at A: B is new, so it is kept and pushed. B's member
    // A is on the path, so B drops it. B finishes, then A, giving bottomUp [B, A].
    for (int start = m_trackCount; start < count; ++start) {
        if (state[start] != 0)
            continue;
        state[start] = 1;
        path.push_back({start, 0, {}});
        while (!path.empty()) {
            Frame& frame = path.back();
            const std::vector<int>& members = m_members[frame.group];
            if (frame.next == members.size()) {
                // The pruned list replaces the member list only once the group's walk is done, so
                // frame.next keeps indexing the unpruned list until then.
                m_members[frame.group] = std::move(frame.kept);
                state[frame.group] = 2;
                m_bottomUp.push_back(frame.group);
                path.pop_back();
                continue;
            }
            const int m = members[frame.next++];
            // A member already on the path would close a loop; it is dropped by not being kept.
            if (state[m] == 1)
                continue;
            frame.kept.push_back(m);
            // Tracks and finished groups are kept without a descent.
            if (isGroup(m) && state[m] == 0) {
                state[m] = 1;
                path.push_back({m, 0, {}}); // `frame` is not used past this point
            }
        }
    }
    // Parents come from the pruned lists, so they share the same loop-free structure.
    for (int g = m_trackCount; g < count; ++g)
        for (int m : m_members[g])
            m_parents[m].push_back(g);

    // Depths from the top down (the shallowest way in).
    std::vector<int> todo;
    m_depth.assign(count, -1);
    for (int e = 0; e < count; ++e)
        if (m_parents[e].empty()) {
            m_depth[e] = 0;
            todo.push_back(e);
        }
    // Breadth first from every parentless element, so an element's first visit is through its
    // shortest chain. E.g. a track directly in a top group and also two levels down gets depth 1.
    for (size_t i = 0; i < todo.size(); ++i)
        for (int m : m_members[todo[i]])
            if (m_depth[m] < 0) {
                m_depth[m] = m_depth[todo[i]] + 1;
                todo.push_back(m);
            }
    for (int& d : m_depth)
        d = std::max(d, 0);
}

void RuleModel::readRules(const RuleInput& input)
{
    auto elementsOf = [this](const std::vector<std::string>& names) {
        std::vector<int> found;
        for (const std::string& name : names)
            found.push_back(elementOf(name));
        return once(found);
    };
    std::vector<const RuleInput::Rule*> sorted;
    for (const RuleInput::Rule& in : input.rules)
        sorted.push_back(&in);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->name < b->name; });
    // Rules run in name order; the stable sort keeps input order among equal names.
    for (const RuleInput::Rule* ruleIn : sorted) {
        const RuleInput::Rule& in = *ruleIn;
        Rule rule{in.name, in.kind, SILENT, SILENT, {}, in.implying, {}};
        // Names are deduplicated as text, so silent names stay in the rule's words even though
        // elementsOf folds them into one SILENT.
        for (const std::string& name : in.elements)
            if (std::find(rule.elementNames.begin(), rule.elementNames.end(), name) ==
                rule.elementNames.end())
                rule.elementNames.push_back(name);
        switch (in.kind) {
        case Kind::Group:
            rule.group = elementOf(in.name);
            // continue moves to the next rule, so a Group rule naming no structure group is
            // dropped and gets no selector.
            if (rule.group == SILENT || !isGroup(rule.group))
                continue;
            break;
        case Kind::AlwaysOn:
            rule.elements = elementsOf(in.elements);
            for (int e : rule.elements)
                if (e != SILENT)
                    m_alwaysOn[e] = 1;
            break;
        case Kind::Implication:
            rule.implying = elementOf(in.implying);
            rule.elements = elementsOf(in.elements);
            break;
        case Kind::Exclusion:
            rule.elements = elementsOf(in.elements);
            break;
        }
        m_rules.push_back(std::move(rule));
    }
}

void RuleModel::encode()
{
    Formula& f = m_formula;
    const int count = elementCount();
    // These are the first variables made, matching varOfElement's e + 1.
    for (int e = 0; e < count; ++e)
        f.newVar();

    // A group plays exactly when one of its members does.
    for (int g = m_trackCount; g < count; ++g) {
        // A group with no members gets only the clause "not plays", so it never plays.
        std::vector<Lit> some{negate(playLit(g))};
        for (int m : m_members[g]) {
            f.addClause({negate(playLit(m)), playLit(g)});
            some.push_back(playLit(m));
        }
        f.addClause(some);
    }

    for (const Rule& rule : m_rules) {
        // With the selector assumed true, off is false and the rule's constraints bind. Left free,
        // off can be true and satisfies every one of them.
        const Lit off = negLit(f.newVar()); // true when the rule is set aside
        m_ruleSelectors.push_back(negate(off));
        switch (rule.kind) {
        case Kind::Group: {
            const int g = rule.group;
            const Lit plays = playLit(g);
            const int n = static_cast<int>(m_members[g].size());
            const int low = std::max(m_minPlay[g], 1);
            const int high = m_maxPlay[g];
            // Low 1 is already enforced by the group's own clause. E.g. min 2 with three members:
            // when the rule is on and the group plays, off and not-plays are false, so at least 2
            // members must play. Otherwise either of those terms alone reaches 2.
            if (low > 1) {
                // Playing, at least `low` members play.
                std::vector<PbTerm> terms{{off, low}, {negate(plays), low}};
                for (int m : m_members[g])
                    terms.push_back({playLit(m), 1});
                f.addPb(std::move(terms), low);
            }
            if (high <= 0) {
                f.addClause({off, negate(plays)});
            } else if (high < n) {
                // At most `high` members play (none plays when the group does not).
                std::vector<PbTerm> terms{{off, n - high}};
                for (int m : m_members[g])
                    terms.push_back({negate(playLit(m)), 1});
                f.addPb(std::move(terms), n - high);
            }
            if (m_minPlay[g] >= 1) {
                // A top group must play; a held one must play whenever any of its parents does.
                if (m_parents[g].empty())
                    f.addClause({off, plays});
                for (int p : m_parents[g])
                    f.addClause({off, negate(playLit(p)), plays});
            }
            break;
        }
        case Kind::AlwaysOn:
            // A SILENT element's literal is false, so its clause reduces to off and the rule
            // cannot hold while switched on.
            for (int t : rule.elements)
                f.addClause({off, playLit(t)});
            break;
        case Kind::Implication:
            for (int e : rule.elements)
                f.addClause({off, negate(playLit(rule.implying)), playLit(e)});
            break;
        case Kind::Exclusion: {
            const int n = static_cast<int>(rule.elements.size());
            if (n < 2)
                break;
            // At least n - 1 elements must be silent, e.g. 2 of 3. A SILENT entry's negated false
            // literal always counts toward that, so the exclusion ignores it.
            std::vector<PbTerm> terms{{off, n - 1}};
            for (int e : rule.elements)
                terms.push_back({negate(playLit(e)), 1});
            f.addPb(std::move(terms), n - 1);
            break;
        }
        }
    }

    // Assuming this variable forces at least one structure track to play; with no tracks it can
    // only be false.
    m_nonEmptyVar = f.newVar();
    std::vector<Lit> some{negLit(m_nonEmptyVar)};
    for (int t = 0; t < m_trackCount; ++t)
        some.push_back(playLit(t));
    f.addClause(some);
}

std::vector<Lit> RuleModel::structureSelectors() const
{
    std::vector<Lit> selectors;
    // m_ruleSelectors was filled with one selector per rule in m_rules order, so index r matches.
    for (size_t r = 0; r < m_rules.size(); ++r)
        if (m_rules[r].kind == Kind::Group || m_rules[r].kind == Kind::AlwaysOn)
            selectors.push_back(m_ruleSelectors[r]);
    return selectors;
}

std::vector<char> RuleModel::playing(const std::vector<char>& tracks) const
{
    // Flags past the track count start off; walking bottomUp settles every sub-group before the
    // groups holding it.
    std::vector<char> plays(tracks);
    plays.resize(m_names.size(), 0);
    for (int g : m_bottomUp)
        for (int m : m_members[g])
            if (plays[m]) {
                plays[g] = 1;
                break;
            }
    return plays;
}

// Checks the same meaning as encode on a selection settled by playing. A silent group breaks its
// rule only if its min is 1 or more and it stands at the top or some parent plays.
bool RuleModel::breaks(const Rule& rule, const std::vector<char>& plays) const
{
    auto play = [&plays](int e) { return e != SILENT && plays[e]; };
    switch (rule.kind) {
    case Kind::Group: {
        const int g = rule.group;
        if (!play(g)) {
            if (m_minPlay[g] < 1)
                return false;
            if (m_parents[g].empty())
                return true;
            return std::any_of(m_parents[g].begin(), m_parents[g].end(), play);
        }
        const auto n = std::count_if(m_members[g].begin(), m_members[g].end(), play);
        // E.g. min 0, max 2: one or two playing members keep the rule, three break it.
        return n < std::max(m_minPlay[g], 1) || n > m_maxPlay[g];
    }
    case Kind::AlwaysOn:
        return !std::all_of(rule.elements.begin(), rule.elements.end(), play);
    case Kind::Implication:
        return play(rule.implying) &&
               !std::all_of(rule.elements.begin(), rule.elements.end(), play);
    case Kind::Exclusion:
        // SILENT entries never count.
        return std::count_if(rule.elements.begin(), rule.elements.end(), play) > 1;
    }
    return false;
}

} // namespace qlisten
