/*
 * Reads a piece's elements into a RuleInput in one pass. Tracks become the structure's tracks
 * unless they hang under the import group. Each constraint gets a role from roleOf, which decides
 * whether it adds a group with its repaired counts, a rule, or nothing. repairedCounts is shared
 * by roleOf and ruleInputOf, so the exclusion test and the stored group see the same counts.
 */
#include "RuleInput.h"

#include <algorithm>
#include <string_view>

namespace qlisten
{

namespace
{

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

enum class Role { None, StructureGroup, AlwaysOn, Implication, Exclusion };

bool isGroupKind(const Element& constraint)
{
    return constraint.constKind == CONST_GROUP ||
           (constraint.constKind == CONST_IMPLICATION && constraint.implying.empty());
}

// The counts as the program holds them once its validity walk has run.
std::pair<int, int> repairedCounts(const Piece& piece, const Element& constraint)
{
    int sons = 0;
    for (const std::string& son : constraint.sons)
        sons += piece.elementIndex(son) >= 0;
    const int min = std::clamp(constraint.min, 0, sons);
    return {min, std::max(constraint.max, min)};
}

// The tests run in order: a track, the import group or a rule group never carries a rule. The
// not-mute prefix is checked before the kind, so such a constraint is always on whatever its kind.
// A hidden group other than {0, 1} after repair carries nothing.
Role roleOf(const Piece& piece, const Element& element)
{
    if (element.isTrack || element.name == IMPORT_GROUP_NAME ||
        startsWith(element.name, RULE_GROUP_PREFIX))
        return Role::None;
    if (startsWith(element.name, NOT_MUTE_GROUP_PREFIX))
        return Role::AlwaysOn;
    if (element.constKind == CONST_IMPLICATION && !element.implying.empty())
        return Role::Implication;
    if (!isGroupKind(element))
        return Role::None;
    if (element.visible)
        return Role::StructureGroup;
    const auto [min, max] = repairedCounts(piece, element);
    return min == 0 && max == 1 ? Role::Exclusion : Role::None;
}

} // namespace

RuleInput ruleInputOf(const Piece& piece)
{
    RuleInput input;
    const std::vector<int> visibleFather = piece.visibleFathers();
    const int importGroup = piece.elementIndex(IMPORT_GROUP_NAME);
    for (size_t e = 0; e < piece.elements.size(); ++e) {
        const Element& element = piece.elements[e];
        if (element.isTrack) {
            // With no import group in the piece, every track is in the structure.
            if (importGroup < 0 || visibleFather[e] != importGroup)
                input.tracks.push_back(element.name);
            continue;
        }
        using Kind = RuleInput::Kind;
        switch (roleOf(piece, element)) {
        case Role::StructureGroup: {
            const auto [min, max] = repairedCounts(piece, element);
            // A structure group gives both its entry in groups and a Group rule naming it; its
            // members are the sons as listed, unknown names included.
            input.groups.push_back({element.name, element.sons, min, max});
            input.rules.push_back({Kind::Group, element.name, {}, {}});
            break;
        }
        case Role::AlwaysOn:
            // The rule's name drops the prefix, leaving the track's name.
            input.rules.push_back(
                {Kind::AlwaysOn,
                 element.name.substr(std::string_view(NOT_MUTE_GROUP_PREFIX).size()),
                 {},
                 element.sons});
            break;
        case Role::Implication:
            input.rules.push_back(
                {Kind::Implication, element.name, element.implying, element.sons});
            break;
        case Role::Exclusion:
            input.rules.push_back({Kind::Exclusion, element.name, {}, element.sons});
            break;
        case Role::None:
            break;
        }
    }
    return input;
}

} // namespace qlisten
