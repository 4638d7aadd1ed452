// The selection rules of a piece in plain terms, as the solver takes them:
// which elements may play (the structure) and the rules between them. The
// listener core builds it from an interactive file's piece; the authoring
// program builds it from its document, so that both ask one solver.
#pragma once

#include "Piece.h"

#include <string>
#include <vector>

namespace qlisten
{

struct RuleInput {
    enum class Kind {
        Group,       // a structure group's counts; named by the group
        AlwaysOn,    // the elements always play; named by the track it keeps on
        Implication, // when `implying` plays, every element plays
        Exclusion,   // at most one of the elements plays
    };

    struct Group {
        std::string name;
        std::vector<std::string> members; // in order; names outside the structure count for nothing
        int min = 0;
        int max = 0;
    };

    struct Rule {
        Kind kind = Kind::Group;
        std::string name;
        std::string implying;              // Implication
        std::vector<std::string> elements; // AlwaysOn, Implication, Exclusion
    };

    // The elements that may play: the structure's tracks and its groups.
    // Anything else (the library's tracks, the import group, rules) never
    // plays. The order of these lists changes nothing (see RuleModel).
    std::vector<std::string> tracks;
    std::vector<Group> groups;
    // A Group rule names a group of `groups`; a group without its rule plays
    // with any number of members.
    std::vector<Rule> rules;
};

// The rules of an interactive file's piece, read as the authoring program
// reads its document:
// - a track is in the structure unless its visible father is the import
//   group "__ImportAudioGrp__" (the library);
// - a constraint named "__ImportAudioGrp__" or starting with
//   "__UnusefullGrp__" (a mix-rule group) carries no selection rule, nor
//   does an equivalence or any other kind;
// - one starting with "__NotMuteGrp__" keeps its members on (the rule is
//   named by the rest of its name, the track's);
// - an implication with an implying element is an implication; without
//   one it is read as a group, as the program's reader does;
// - a visible group is a structure group with its counts, after the
//   program's repairs: min within [0, number of members], max at least min;
// - a hidden group {0, 1} is an exclusion.
RuleInput ruleInputOf(const Piece& piece);

} // namespace qlisten
