/*
 * Holds the current selection as one flag per model element, tracks first and then groups, and
 * changes it through the solver. setElement fixes the asked element, settles with wishes taken
 * from the current selection, binary-searches the fewest changes among tracks outside the element,
 * settles again under that limit and only then commits. Groups that stop playing remember which
 * tracks below them played, and start() resets both the flags and that memory.
 */
#include "Choices.h"

#include <algorithm>
#include <cstdlib>

namespace qlisten
{

Choices::Choices(const Solver& solver) : m_solver(solver), m_plays(solver.model().elementCount(), 0)
{
}

void Choices::start(const std::vector<std::string>& playingTracks)
{
    const RuleModel& model = m_solver.model();
    // Only track indices are set: groups and unknown names are skipped, and model.playing derives
    // the per-element flags from these.
    std::vector<char> tracks(model.trackCount(), 0);
    for (const std::string& name : playingTracks)
        if (const int t = model.elementOf(name); t != RuleModel::SILENT && !model.isGroup(t))
            tracks[t] = 1;
    m_plays = model.playing(tracks);
    m_lastPlayed.clear();
}

std::vector<std::string> Choices::playing() const
{
    const RuleModel& model = m_solver.model();
    std::vector<std::string> tracks;
    for (int t = 0; t < model.trackCount(); ++t)
        if (m_plays[t])
            tracks.push_back(model.name(t));
    return tracks;
}

int Choices::plays(const std::string& element) const
{
    const int e = m_solver.model().elementOf(element);
    return e == RuleModel::SILENT ? -1 : m_plays[e];
}

// Depth-first over members: each element is marked and pushed at most once, so shared members do
// not repeat. The group itself stays unmarked unless it lies below itself.
std::vector<char> Choices::tracksBelow(int group) const
{
    const RuleModel& model = m_solver.model();
    std::vector<char> below(model.elementCount(), 0);
    std::vector<int> todo{group};
    while (!todo.empty()) {
        const int g = todo.back();
        todo.pop_back();
        for (int m : model.members(g))
            if (!below[m]) {
                below[m] = 1;
                if (model.isGroup(m))
                    todo.push_back(m);
            }
    }
    return below;
}

namespace
{

bool ranOut(const SearchBudget* budget)
{
    return budget && budget->exhausted;
}

ChoiceResult tooHard()
{
    ChoiceResult result;
    result.outcome = ChoiceResult::Outcome::TooHard;
    result.text = "the rules of this piece take too long to settle";
    return result;
}

} // namespace

ChoiceResult Choices::refusal(int e, bool on, SearchBudget* budget) const
{
    const RuleModel& model = m_solver.model();
    std::vector<int> clash;
    // Only the element's state is fixed. clash receives the rule indices that ruleWords turns into
    // sentences, and stays empty when no rule is to blame.
    m_solver.satisfiableUnder({{e, on}}, &clash, budget);
    if (ranOut(budget))
        return tooHard();
    ChoiceResult result;
    result.outcome = ChoiceResult::Outcome::Refused;
    result.text = "\"" + model.name(e) + "\"" + (on ? " cannot play: " : " cannot be turned off: ");
    if (clash.empty())
        result.text += "no track below it can play";
    for (size_t i = 0; i < clash.size(); ++i) {
        result.reasons.push_back(ruleWords(model, clash[i]));
        result.text += (i > 0 ? "; " : "") + result.reasons.back().text;
    }
    return result;
}

ChoiceResult Choices::setElement(const std::string& element, bool on, SearchBudget* budget)
{
    const RuleModel& model = m_solver.model();
    const int e = model.elementOf(element);
    if (e == RuleModel::SILENT) {
        ChoiceResult result;
        result.outcome = ChoiceResult::Outcome::NotFound;
        result.text = "no track or group of the piece is named \"" + element + "\"";
        return result;
    }
    const std::vector<Solver::State> fixed{{e, on}};

    // What plays goes on playing, earlier tracks first; a group turned on
    // then takes back what it last played.
    std::vector<Solver::State> wishes;
    for (int t = 0; t < model.trackCount(); ++t)
        if (m_plays[t])
            wishes.push_back({t, true});
    // Only turning a group on uses its memory.
    if (on && model.isGroup(e))
        if (const auto last = m_lastPlayed.find(e); last != m_lastPlayed.end())
            for (int t : last->second)
                wishes.push_back({t, true});

    std::vector<char> plays;
    // Without an exhausted budget, a failed settle means no selection has the element as asked, so
    // the clashing rules are looked for.
    if (!m_solver.settle(fixed, wishes, plays, budget))
        return ranOut(budget) ? tooHard() : refusal(e, on, budget);
    if (ranOut(budget))
        return tooHard();

    // The fewest other tracks that must change (those below the element
    // change with it as the wishes say) lies between none and as many as
    // that selection changes: halve the gap until it closes.
    const std::vector<char> below = model.isGroup(e) ? tracksBelow(e) : std::vector<char>();
    Solver::Nearness near{std::vector<signed char>(model.trackCount()), 0};
    int most = 0;
    for (int t = 0; t < model.trackCount(); ++t) {
        const bool free = t == e || (!below.empty() && below[t]);
        // -1 marks a track whose change is not counted; the others are measured against their
        // current flag.
        near.from[t] = free ? -1 : static_cast<signed char>(m_plays[t]);
        most += !free && plays[t] != m_plays[t];
    }
    // near.most is the lowest count not ruled out, and most is the lowest known to work. E.g. from
    // 0 and 5: probe 2 succeeds so most is 2, then probe 1 fails so near.most is 2 and the loop
    // ends.
    while (near.most < most) {
        const Solver::Nearness probe{near.from, near.most + (most - near.most) / 2};
        if (m_solver.satisfiableUnder(fixed, nullptr, budget, &probe))
            most = probe.most;
        else
            near.most = probe.most + 1;
        if (ranOut(budget))
            return tooHard();
    }
    // Settling again under the minimum picks, of the selections that change that few, the one the
    // wishes prefer.
    if (!m_solver.settle(fixed, wishes, plays, budget, &near) || ranOut(budget))
        return tooHard();

    ChoiceResult result;
    for (int x = 0; x < model.elementCount(); ++x)
        if (x != e && plays[x] != m_plays[x])
            result.changes.push_back({model.name(x), plays[x] != 0});
    // Groups that stop playing remember what they played.
    for (int g = model.trackCount(); g < model.elementCount(); ++g)
        if (m_plays[g] && !plays[g]) {
            // m_plays still holds the old selection, so this must run before it is replaced.
            const std::vector<char> below = tracksBelow(g);
            std::vector<int>& last = m_lastPlayed[g];
            last.clear();
            for (int t = 0; t < model.trackCount(); ++t)
                if (below[t] && m_plays[t])
                    last.push_back(t);
        }
    m_plays = std::move(plays);
    return result;
}

std::string levelText(int step)
{
    const int size = std::abs(step);
    std::string text = step < 0 ? "-" : "";
    // Steps are tenths of a dB: -15 gives "-1.5 dB", and 60 gives "6 dB".
    text += std::to_string(size / 10);
    if (size % 10 != 0)
        text += "." + std::to_string(size % 10);
    return text + " dB";
}

LevelChoice chooseLevel(const Element& element, int step)
{
    LevelChoice choice;
    // Bounds are inclusive. An element range lying wholly outside [STEP_MIN, STEP_MAX] leaves low
    // above high.
    choice.low = std::max(element.levels.stepMin, STEP_MIN);
    choice.high = std::min(element.levels.stepMax, STEP_MAX);
    choice.accepted = step >= choice.low && step <= choice.high;
    if (choice.accepted)
        return choice;
    const std::string name = "\"" + element.name + "\"";
    if (choice.low > choice.high)
        choice.text = "the level of " + name + " has no range to move in";
    else
        choice.text = "the level of " + name + " stays between " + levelText(choice.low) + " and " +
                      levelText(choice.high) + ", not " + levelText(step);
    return choice;
}

} // namespace qlisten
