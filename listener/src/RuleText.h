// A rule in words: an English sentence for the listener, and the same in
// parts, so that a page can word it in another language.
#pragma once

#include "RuleModel.h"

#include <string>
#include <vector>

namespace qlisten
{

struct RuleWords {
    RuleInput::Kind kind = RuleInput::Kind::Group;
    std::string name;                  // the rule's name (a group's, or the track kept on)
    std::vector<std::string> elements; // Group: the group; AlwaysOn: the elements kept
                                       // on; Implication: those brought in; Exclusion:
                                       // those that exclude each other
    std::string implying;              // Implication
    // Group: a playing group plays from `low` to `high` of its members
    // (high < low: it never plays, high 0 included); with `alwaysOn` it
    // plays whenever `holder` plays, or always when `holder` is "" (the top).
    int low = 0;
    int high = 0;
    bool alwaysOn = false;
    std::string holder;
    std::string text; // English, e.g. "\"Drums\" and \"Pad\" exclude each other (rule \"Exclu_1\")"
};

// The words of rule r of the model.
RuleWords ruleWords(const RuleModel& model, int r);

// "\"a\"", "\"a\" and \"b\"", "\"a\", \"b\" and \"c\"".
std::string quotedList(const std::vector<std::string>& names);

} // namespace qlisten
