// The selection rules as the solver sees them: the elements that may play,
// numbered, with their groups, and the rules over those numbers, encoded as
// a formula for the clause search.
//
// Meaning. A selection is a set of playing tracks of the structure. An
// element plays when it is a playing track, or a group with at least one
// playing member (members are the direct ones: tracks and sub-groups). The
// rules:
// - a structure group {min, max}: when it plays, between max(min, 1) and
//   max of its members play. A group whose min is 1 or more is "always
//   on": it plays whenever a group holding it plays, and always when it
//   stands at the top of the structure;
// - an "always on" rule: its elements play;
// - an implication: when the implying element plays, every implied element
//   plays (an implied group then plays with its own counts);
// - an exclusion: at most one of its elements plays.
// A rule naming something that never plays (outside the structure, unknown)
// reads it as silent: an exclusion ignores it, an implication from it never
// acts, an implication of it or an "always on" rule over it cannot be
// honoured. A membership that would make a group hold itself, even through
// others, is dropped, so that playing always comes from a track. Repeated
// names count once.
//
// Order. The tracks, the groups and the rules are each taken in the order
// of their names (the bytes of their UTF-8 text), whatever order the input
// lists them in: a file lists its elements in an order of its own, which
// must not change what a seed draws nor which rules an answer names. A
// group's members keep their order.
#pragma once

#include "ClauseSearch.h"
#include "RuleInput.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace qlisten
{

class RuleModel
{
public:
    using Kind = RuleInput::Kind;
    static constexpr int SILENT = -1; // an element that never plays

    struct Rule {
        std::string name;
        Kind kind = Kind::Group;
        int group = SILENT;        // Group
        int implying = SILENT;     // Implication
        std::vector<int> elements; // AlwaysOn, Implication, Exclusion
        // The names as the rule gives them (repeats dropped), silent ones
        // included, for the rule's words.
        std::string implyingName;
        std::vector<std::string> elementNames;
    };

    explicit RuleModel(const RuleInput& input);

    // Elements: the structure tracks (0 .. trackCount - 1), then the
    // structure groups, each in name order.
    int elementCount() const { return static_cast<int>(m_names.size()); }
    int trackCount() const { return m_trackCount; }
    bool isGroup(int e) const { return e >= m_trackCount; }
    const std::string& name(int e) const { return m_names[e]; }
    // SILENT for a name that never plays.
    int elementOf(const std::string& name) const;
    const std::vector<int>& members(int e) const { return m_members[e]; }
    const std::vector<int>& parents(int e) const { return m_parents[e]; }
    int minPlay(int g) const { return m_minPlay[g]; }
    int maxPlay(int g) const { return m_maxPlay[g]; }
    // 0 at the top: the shallowest way in.
    int depth(int e) const { return m_depth[e]; }
    // A group with min >= 1, or a track kept on by an "always on" rule.
    bool alwaysOn(int e) const { return m_alwaysOn[e] != 0; }
    // The groups, members before the groups that hold them.
    const std::vector<int>& bottomUp() const { return m_bottomUp; }
    const std::vector<Rule>& rules() const { return m_rules; }

    // Which elements play when these tracks do (one flag per track in,
    // one per element out).
    std::vector<char> playing(const std::vector<char>& tracks) const;
    bool breaks(const Rule& rule, const std::vector<char>& plays) const;

    // --- The formula ----------------------------------------------------------
    // One variable per element ("it plays"), one selector per rule (assumed
    // true to switch the rule on) and one for "some track plays".
    const clause::Formula& formula() const { return m_formula; }
    static int varOfElement(int e) { return e + 1; }
    bool isElementVar(int var) const { return var >= 1 && var <= elementCount(); }
    clause::Lit playLit(int e) const
    {
        return e == SILENT ? clause::LIT_FALSE : clause::posLit(varOfElement(e));
    }
    const std::vector<clause::Lit>& ruleSelectors() const { return m_ruleSelectors; }
    // The selectors of the rules that belong to the structure alone (group
    // counts and "always on" rules).
    std::vector<clause::Lit> structureSelectors() const;
    clause::Lit nonEmptyLit() const { return clause::posLit(m_nonEmptyVar); }

private:
    void readStructure(const RuleInput& input);
    void readRules(const RuleInput& input);
    void encode();

    std::vector<std::string> m_names;
    int m_trackCount = 0;
    std::unordered_map<std::string, int> m_index;
    std::vector<std::vector<int>> m_members;
    std::vector<std::vector<int>> m_parents;
    std::vector<int> m_minPlay, m_maxPlay;
    std::vector<int> m_depth;
    std::vector<int> m_bottomUp;
    std::vector<char> m_alwaysOn;
    std::vector<Rule> m_rules;

    clause::Formula m_formula;
    int m_nonEmptyVar = 0;
    std::vector<clause::Lit> m_ruleSelectors;
};

} // namespace qlisten
