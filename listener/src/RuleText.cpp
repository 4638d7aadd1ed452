/*
 * Turns one rule of a RuleModel into RuleWords: an English sentence and the same content in parts.
 * ruleWords switches on the rule's kind. Group rules go through groupWords, which works out the
 * play range from the group's min, max and member count. The other kinds build their text from the
 * rule's element names with quotedList, and each name in the text is wrapped in double quotes.
 */
#include "RuleText.h"

#include <algorithm>

namespace qlisten
{

namespace
{

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

std::string ruleSuffix(const std::string& name)
{
    return " (rule " + quoted(name) + ")";
}

void groupWords(const RuleModel& model, const RuleModel::Rule& rule, RuleWords& words)
{
    const int g = rule.group;
    words.elements = {model.name(g)};
    // A playing group plays at least one member, so a minPlay of 0 still gives low 1.
    words.low = std::max(model.minPlay(g), 1);
    const int members = static_cast<int>(model.members(g).size());
    // A max above the number of members says no more than that number.
    words.high = std::min(model.maxPlay(g), std::max(members, words.low));
    words.alwaysOn = model.minPlay(g) >= 1;
    // Only the first parent is named as the holder.
    if (words.alwaysOn && !model.parents(g).empty())
        words.holder = model.name(model.parents(g).front());

    const std::string group = "group " + quoted(model.name(g));
    if (words.high < words.low) {
        words.text = group + " never plays";
        return;
    }
    const std::string count = words.low == words.high ? "exactly " + std::to_string(words.low)
                                                      : "between " + std::to_string(words.low) +
                                                            " and " + std::to_string(words.high);
    if (!words.alwaysOn)
        words.text = group + " plays " + count + " of its members";
    else if (words.holder.empty())
        words.text = group + " always plays, with " + count + " of its members";
    else
        words.text = group + " plays whenever " + quoted(words.holder) + " plays, with " + count +
                     " of its members";
}

} // namespace

std::string quotedList(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += quoted(names[i]);
    }
    return text;
}

RuleWords ruleWords(const RuleModel& model, int r)
{
    // r must be a valid index into model.rules(), since operator[] does no bounds check.
    const RuleModel::Rule& rule = model.rules()[r];
    RuleWords words;
    words.kind = rule.kind;
    words.name = rule.name;
    switch (rule.kind) {
    case RuleInput::Kind::Group:
        groupWords(model, rule, words);
        break;
    case RuleInput::Kind::AlwaysOn:
        words.elements = rule.elementNames;
        words.text = quotedList(rule.elementNames) +
                     (rule.elementNames.size() == 1 ? " always plays" : " always play");
        // The suffix is left out when the only element kept on carries the rule's own name.
        if (rule.elementNames.size() != 1 || rule.elementNames.front() != rule.name)
            words.text += ruleSuffix(rule.name);
        break;
    case RuleInput::Kind::Implication:
        words.elements = rule.elementNames;
        words.implying = rule.implyingName;
        words.text =
            quoted(rule.implyingName) + " brings in " +
            (rule.elementNames.empty() ? std::string("nothing") : quotedList(rule.elementNames)) +
            ruleSuffix(rule.name);
        break;
    case RuleInput::Kind::Exclusion:
        words.elements = rule.elementNames;
        // With fewer than two elements there is nothing to exclude, but the rule suffix is still
        // appended.
        if (rule.elementNames.size() >= 2)
            words.text = quotedList(rule.elementNames) + " exclude each other";
        else
            words.text = "nothing to exclude";
        words.text += ruleSuffix(rule.name);
        break;
    }
    return words;
}

} // namespace qlisten
