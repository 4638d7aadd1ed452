// A listener's choices: turning elements on and off within the rules, and
// levels within their ranges.
#include "RulesPieces.h"

#include "Choices.h"
#include "Random.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qlisten;
using rulespieces::Kind;
using rulespieces::Selections;
using Outcome = ChoiceResult::Outcome;

namespace
{

// Rhythm {1, 2} with Kick always on; Keys {0, 2}; Low {1, 1} holds Bass
// alone. Lead brings in Bass, Strings brings in Drums and Pad, which
// exclude each other.
RuleInput bandInput()
{
    RuleInput in;
    // Within the model, element indices below trackCount() are these tracks, and groups are the
    // other elements.
    in.tracks = {"Kick", "Drums", "Pad", "Lead", "Bass", "Hat", "Strings"};
    // The two numbers bound how many members play while the group plays, so Low {1, 1} with Bass
    // as its only member keeps Bass playing.
    in.groups = {{"Rhythm", {"Kick", "Drums", "Hat"}, 1, 2},
                 {"Keys", {"Pad", "Lead", "Strings"}, 0, 2},
                 {"Low", {"Bass"}, 1, 1}};
    // The fields are kind, name, the implying element, and the elements concerned; names such as
    // Impl_2 reappear in refusal texts and in reasons.
    in.rules = {{Kind::Group, "Rhythm", {}, {}},
                {Kind::Group, "Keys", {}, {}},
                {Kind::Group, "Low", {}, {}},
                {Kind::AlwaysOn, "Kick", {}, {"Kick"}},
                {Kind::Implication, "Impl_2", "Lead", {"Bass"}},
                {Kind::Implication, "Impl_3", "Strings", {"Drums", "Pad"}},
                {Kind::Exclusion, "Exclu_1", {}, {"Drums", "Pad"}}};
    return in;
}

// Joins the changes in the order the result lists them, for example {Drums off, Keys on} gives
// "-Drums +Keys"; an empty list gives "".
std::string describe(const std::vector<ChoiceResult::Change>& changes)
{
    std::string text;
    for (const ChoiceResult::Change& c : changes)
        text += (text.empty() ? "" : " ") + std::string(c.on ? "+" : "-") + c.element;
    return text;
}

} // namespace

// Every case starts from Kick, Drums and Bass, which keeps the rules: Rhythm has two members, Keys
// none, Low its one. For example, Pad on must drop Drums because of Exclu_1, and Rhythm keeps
// Kick, so it stays at 1. Keys comes on because a member plays. Hat on would give Rhythm three
// members, and Kick cannot go, so Drums goes.
TEST(Choices, TurnElementsOnAndOffWithinTheRules)
{
    const Solver solver(bandInput());
    const struct {
        const char* element;
        bool on;
        Outcome outcome;
        const char* changes; // the other elements that turn on (+) or off (-)
        const char* text;
    } cases[] = {
        {"Pad", true, Outcome::Done, "-Drums +Keys", ""},
        {"Lead", true, Outcome::Done, "+Keys", ""},
        {"Hat", true, Outcome::Done, "-Drums", ""},
        {"Drums", false, Outcome::Done, "", ""},
        {"Strings", false, Outcome::Done, "", ""},
        // Lead comes in: Pad would take Drums away, Strings cannot play.
        {"Keys", true, Outcome::Done, "+Lead", ""},
        {"Kick", false, Outcome::Refused, "",
         "\"Kick\" cannot be turned off: \"Kick\" always plays"},
        {"Low", false, Outcome::Refused, "",
         "\"Low\" cannot be turned off: group \"Low\" always plays, with exactly 1 of its members"},
        {"Bass", false, Outcome::Refused, "",
         "\"Bass\" cannot be turned off: group \"Low\" always plays, with exactly 1 of its "
         "members"},
        {"Strings", true, Outcome::Refused, "",
         "\"Strings\" cannot play: \"Drums\" and \"Pad\" exclude each other (rule \"Exclu_1\"); "
         "\"Strings\" brings in \"Drums\" and \"Pad\" (rule \"Impl_3\")"},
        {"Nope", true, Outcome::NotFound, "", "no track or group of the piece is named \"Nope\""},
    };
    // Each case gets a fresh Choices, so no case sees what an earlier one chose or remembered.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.on ? " on" : " off"));
        Choices choices(solver);
        choices.start({"Kick", "Drums", "Bass"});
        const ChoiceResult result = choices.setElement(c.element, c.on);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(describe(result.changes), c.changes);
        EXPECT_EQ(result.text, c.text);
        // playing() lists names in name order, not in the order given to start.
        if (c.outcome == Outcome::Done)
            EXPECT_EQ(choices.plays(c.element), c.on ? 1 : 0);
        else
            EXPECT_EQ(choices.playing(), (std::vector<std::string>{"Bass", "Drums", "Kick"}))
                << "a refused choice changes nothing";
        // Checked whatever the outcome: refusals and unknown names must also leave a selection
        // that no rule rejects.
        EXPECT_TRUE(solver.violatedRules(choices.playing()).empty());
    }
}

// The two clauses of the Strings refusal come back as structured reasons, in the same order as in
// the sentence: the exclusion first, then the implication that runs into it.
TEST(Choices, RefusalsGiveTheRulesInParts)
{
    const Solver solver(bandInput());
    Choices choices(solver);
    choices.start({"Kick", "Drums", "Bass"});
    const ChoiceResult result = choices.setElement("Strings", true);
    ASSERT_EQ(result.reasons.size(), 2u);
    EXPECT_EQ(result.reasons[0].kind, Kind::Exclusion);
    EXPECT_EQ(result.reasons[0].name, "Exclu_1");
    EXPECT_EQ(result.reasons[0].elements, (std::vector<std::string>{"Drums", "Pad"}));
    EXPECT_EQ(result.reasons[1].kind, Kind::Implication);
    EXPECT_EQ(result.reasons[1].implying, "Strings");
    EXPECT_EQ(result.reasons[1].elements, (std::vector<std::string>{"Drums", "Pad"}));
}

// Turning Keys off and on again brings back exactly the members that played before, and changes
// are listed by name, not start order. The third start shows that start forgets what the earlier
// turn-off stored.
TEST(Choices, AGroupTurnedOnAgainPlaysWhatItPlayedLast)
{
    const Solver solver(bandInput());
    Choices choices(solver);
    choices.start({"Kick", "Hat", "Bass", "Pad", "Lead"});
    EXPECT_EQ(describe(choices.setElement("Keys", false).changes), "-Lead -Pad");
    EXPECT_EQ(describe(choices.setElement("Keys", true).changes), "+Lead +Pad");

    choices.start({"Kick", "Hat", "Bass", "Pad"});
    EXPECT_EQ(describe(choices.setElement("Keys", false).changes), "-Pad");
    EXPECT_EQ(describe(choices.setElement("Keys", true).changes), "+Pad");

    choices.start({"Kick", "Hat", "Bass"});
    EXPECT_EQ(describe(choices.setElement("Keys", true).changes), "+Lead")
        << "nothing remembered: the first member by name that can come in";
}

// Random pieces and choices against every selection: a choice is refused
// exactly when no valid selection has the element as asked; otherwise the
// result is valid, has the element as asked, and changes no more tracks
// outside it than the closest valid selection does.
TEST(Choices, AgreeWithEverySelection)
{
    // A fixed seed makes the 200 random pieces and their choices the same on every run.
    Rng rng(99);
    int done = 0;
    int refused = 0;
    for (int piece = 0; piece < 200; ++piece) {
        SCOPED_TRACE(piece);
        const RuleInput in = rulespieces::randomInput(rng);
        const Solver solver(in);
        const RuleModel& model = solver.model();
        const Selections selections(model);
        // Every selection that breaks no rule; pieces that allow none are skipped, since no start
        // is possible.
        const auto valid = selections.honouring();
        if (valid.empty())
            continue;
        Choices choices(solver);
        // A random valid selection, indexed by track, turned into the list of names that start
        // expects.
        const auto& first = valid[rng.bounded(static_cast<uint32_t>(valid.size()))]->plays;
        std::vector<std::string> start;
        for (int t = 0; t < model.trackCount(); ++t)
            if (first[t])
                start.push_back(model.name(t));
        choices.start(start);

        for (int step = 0; step < 4; ++step) {
            // e ranges over tracks and groups alike, and on is picked at random.
            const int e = static_cast<int>(rng.bounded(model.elementCount()));
            const bool on = rng.bounded(2) != 0;
            std::vector<char> before(model.trackCount());
            for (int t = 0; t < model.trackCount(); ++t)
                before[t] = static_cast<char>(choices.plays(model.name(t)));
            // free marks the tracks the choice itself is about, whose change is not counted: the
            // track e, or every track under group e. The worklist walks down through nested
            // groups.
            std::vector<char> free(model.trackCount(), 0);
            // For a group e this writes 0 into free[0], so no track is marked yet; the loop below
            // marks the group's tracks.
            free[e < model.trackCount() ? e : 0] = e < model.trackCount();
            if (model.isGroup(e)) {
                std::vector<int> todo{e};
                while (!todo.empty()) {
                    const int g = todo.back();
                    todo.pop_back();
                    for (int m : model.members(g))
                        if (model.isGroup(m))
                            todo.push_back(m);
                        else
                            free[m] = 1;
                }
            }
            // fewest is the smallest number of unmarked tracks that differ from before, among
            // valid selections with e as asked; it stays -1 when there are none. plays is indexed
            // by element, so groups can be tested here too.
            int fewest = -1;
            for (const auto* s : valid)
                if ((s->plays[e] != 0) == on) {
                    int changed = 0;
                    for (int t = 0; t < model.trackCount(); ++t)
                        changed += !free[t] && s->plays[t] != before[t];
                    fewest = fewest < 0 ? changed : std::min(fewest, changed);
                }

            const ChoiceResult result = choices.setElement(model.name(e), on);
            // A refusal must happen exactly when no valid selection has e as asked.
            ASSERT_EQ(result.outcome == Outcome::Refused, fewest < 0) << model.name(e) << on;
            EXPECT_TRUE(solver.violatedRules(choices.playing()).empty());
            if (fewest < 0) {
                ++refused;
                EXPECT_FALSE(result.text.empty());
                continue;
            }
            ++done;
            ASSERT_EQ(result.outcome, Outcome::Done);
            EXPECT_EQ(choices.plays(model.name(e)), on ? 1 : 0);
            int changed = 0;
            for (int t = 0; t < model.trackCount(); ++t)
                changed += !free[t] && choices.plays(model.name(t)) != before[t];
            // The choice must disturb no more outside tracks than the closest valid selection.
            EXPECT_EQ(changed, fewest);
            for (const ChoiceResult::Change& c : result.changes)
                EXPECT_EQ(choices.plays(c.element), c.on ? 1 : 0) << c.element;
        }
    }
    // Lower bounds that make sure both the done branch and the refused branch were actually
    // exercised across the pieces.
    EXPECT_GT(done, 200);
    EXPECT_GT(refused, 30);
}

// The first two values of levels bound the step in tenths of a dB, as the texts show: -120 is -12
// dB. Both bounds are accepted, one step past either is refused, and a group is held the same way
// as a track.
TEST(Choices, LevelsStayWithinTheirRange)
{
    Element bass;
    bass.name = "Bass";
    bass.levels = {-120, 30, 0};
    Element group;
    group.name = "Band";
    group.isTrack = false;
    group.levels = {-400, 200, 0};
    const struct {
        const Element* element;
        int step;
        bool accepted;
        const char* text;
    } cases[] = {
        {&bass, -120, true, ""},
        {&bass, 30, true, ""},
        {&bass, 31, false, "the level of \"Bass\" stays between -12 dB and 3 dB, not 3.1 dB"},
        {&bass, -125, false, "the level of \"Bass\" stays between -12 dB and 3 dB, not -12.5 dB"},
        {&group, 60, true, ""},
        {&group, 61, false, "the level of \"Band\" stays between -24 dB and 6 dB, not 6.1 dB"},
        {&group, -241, false, "the level of \"Band\" stays between -24 dB and 6 dB, not -24.1 dB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const LevelChoice choice = chooseLevel(*c.element, c.step);
        EXPECT_EQ(choice.accepted, c.accepted);
        EXPECT_EQ(choice.text, c.text);
    }
    // Steps are tenths of a dB; a whole number prints with no decimal.
    EXPECT_EQ(levelText(-5), "-0.5 dB");
    EXPECT_EQ(levelText(0), "0 dB");
}
