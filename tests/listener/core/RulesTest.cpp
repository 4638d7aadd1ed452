// The selection rules in the listener core: how a piece's constraints read
// as rules, and the solver's answers against every selection tried.
#include "RulesPieces.h"

#include "Random.h"
#include "RuleInput.h"
#include "RuleText.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qlisten;
using rulespieces::Kind;
using rulespieces::Selections;

namespace
{

Element track(const std::string& name)
{
    Element e;
    e.name = name;
    return e;
}

Element constraint(const std::string& name, int kind, bool visible, std::vector<std::string> sons,
                   int min = 0, int max = 0, const std::string& implying = {})
{
    Element e;
    e.name = name;
    e.isTrack = false;
    e.constKind = kind;
    e.visible = visible;
    e.sons = std::move(sons);
    e.min = min;
    e.max = max;
    e.implying = implying;
    return e;
}

// Flattens a rule into one line so whole lists compare with EXPECT_EQ and a mismatch prints
// readably: the kind as its integer, the name, the implying element in angle brackets (empty as
// "<>"), then each element; the expectations below read "2 Imp <Lead> Bass" for the implication
// Imp.
std::string describe(const RuleInput::Rule& r)
{
    std::string text =
        std::to_string(static_cast<int>(r.kind)) + " " + r.name + " <" + r.implying + ">";
    for (const std::string& e : r.elements)
        text += " " + e;
    return text;
}

// Same idea for a group, as "name {min, max}" then its members, for example "Drums {2, 2} Kick
// Snare".
std::string describe(const RuleInput::Group& g)
{
    std::string text = g.name + " {" + std::to_string(g.min) + ", " + std::to_string(g.max) + "}";
    for (const std::string& m : g.members)
        text += " " + m;
    return text;
}

// Works for rules and groups alike, since overload resolution picks the matching describe for each
// item.
template <class T> std::vector<std::string> describeAll(const std::vector<T>& items)
{
    std::vector<std::string> texts;
    for (const T& item : items)
        texts.push_back(describe(item));
    return texts;
}

// The piece of the help pages: Lead A brings in Bass, the leads exclude
// each other, and Rhythm always plays.
RuleInput demoInput()
{
    RuleInput in;
    in.tracks = {"Bass", "Drums", "Shaker", "Pad", "Lead A", "Lead B"};
    // Rhythm needs one to three of its three members playing; Harmony allows none, but at most two
    // of its three.
    in.groups = {{"Rhythm", {"Bass", "Drums", "Shaker"}, 1, 3},
                 {"Harmony", {"Pad", "Lead A", "Lead B"}, 0, 2}};
    // Group rules refer to the groups above by name; Imp makes Lead A bring in Bass; Ex lets at
    // most one lead play.
    in.rules = {{Kind::Group, "Rhythm", {}, {}},
                {Kind::Group, "Harmony", {}, {}},
                {Kind::Implication, "Imp", "Lead A", {"Bass"}},
                {Kind::Exclusion, "Ex", {}, {"Lead A", "Lead B"}}};
    return in;
}

// The list is taken by value, so the caller's copy is untouched; std::erase drops every occurrence
// of r, not just the first.
std::vector<int> without(std::vector<int> list, int r)
{
    std::erase(list, r);
    return list;
}

} // namespace

TEST(RulesOfAPiece, ReadAsTheProgramReadsItsDocument)
{
    Piece piece;
    // Elements mix tracks and constraints in one list; the expected output keeps this order
    // wherever an element survives.
    piece.elements = {
        track("Kick"),
        track("Snare"),
        track("Library"),
        constraint(IMPORT_GROUP_NAME, CONST_GROUP, true, {"Library"}, 0, 1),
        constraint("Drums", CONST_GROUP, true, {"Kick", "Snare"}, 3, 1),
        track("Pad"),
        track("Lead"),
        constraint("Keys", CONST_GROUP, true, {"Pad", "Lead", "nowhere"}, -1, 2),
        track("Bass"),
        constraint(std::string(NOT_MUTE_GROUP_PREFIX) + "Kick", CONST_GROUP, false, {"Kick"}, 1, 1),
        constraint("Imp", CONST_IMPLICATION, false, {"Bass"}, 0, 0, "Lead"),
        constraint("Unnamed", CONST_IMPLICATION, false, {"Pad", "Bass"}, 0, 1),
        constraint("Ex", CONST_GROUP, false, {"Pad", "Snare"}, 0, 1),
        constraint("Two", CONST_GROUP, false, {"Pad", "Snare", "Bass"}, 0, 2),
        constraint(std::string(RULE_GROUP_PREFIX) + "Soft", CONST_GROUP, false, {"Pad", "Bass"}, 0,
                   1),
        constraint(std::string(EQUIV_CONST_PREFIX) + "Soft", CONST_EQUIVALENCE, false,
                   {"Pad", "Bass"}),
    };
    // Runs once every element is in place, before ruleInputOf reads the piece.
    piece.index();

    const RuleInput in = ruleInputOf(piece);
    EXPECT_EQ(in.tracks, (std::vector<std::string>{"Kick", "Snare", "Pad", "Lead", "Bass"}))
        << "the library's track is not in the structure";
    EXPECT_EQ(describeAll(in.groups),
              (std::vector<std::string>{"Drums {2, 2} Kick Snare", "Keys {0, 2} Pad Lead nowhere"}))
        << "counts repaired as the program does: min within the members, max at least min";
    EXPECT_EQ(describeAll(in.rules), (std::vector<std::string>{
                                         "0 Drums <>",
                                         "0 Keys <>",
                                         "1 Kick <> Kick",
                                         "2 Imp <Lead> Bass",
                                         "3 Unnamed <> Pad Bass",
                                         "3 Ex <> Pad Snare",
                                     }))
        << "an implication without implying element is a group, here a hidden {0, 1}";
}

// Random pieces against every selection: the solver's answers are the true
// ones, and a settled selection is the one its definition names.
TEST(RulesSolver, AgreesWithEverySelection)
{
    // A fixed seed makes the 300 random pieces the same on every run, so a failure can be
    // reproduced.
    Rng rng(20240611);
    int satisfiable = 0;
    int clashing = 0;
    for (int piece = 0; piece < 300; ++piece) {
        SCOPED_TRACE(piece);
        const RuleInput in = rulespieces::randomInput(rng);
        const Solver solver(in);
        const RuleModel& model = solver.model();
        const Selections selections(model);
        // Each entry points to one selection that breaks no rule; its plays holds one flag per
        // element.
        const auto valid = selections.honouring();
        // The solver must call a piece satisfiable exactly when the exhaustive check finds at
        // least one valid selection.
        ASSERT_EQ(solver.isSatisfiable(), !valid.empty());

        if (valid.empty()) {
            ++clashing;
            // Preloaded so the expectation below shows that a failed draw clears the list rather
            // than leaving old content.
            std::vector<std::string> tracks{"left over"};
            EXPECT_FALSE(drawVersion(solver, 1, tracks));
            EXPECT_TRUE(tracks.empty());
            std::vector<int> clash;
            // With no assumptions, the clash comes back as rule indices, which must match
            // conflictingRules in number.
            EXPECT_FALSE(solver.satisfiableUnder({}, &clash));
            ASSERT_FALSE(clash.empty());
            EXPECT_EQ(solver.conflictingRules().size(), clash.size());
            EXPECT_TRUE(selections.honouring(&clash).empty());
            // The clash must be minimal: all its rules together allow no selection, but dropping
            // any single one of them allows some.
            for (int r : clash) {
                const std::vector<int> others = without(clash, r);
                EXPECT_FALSE(selections.honouring(&others).empty()) << model.rules()[r].name;
            }
            continue;
        }
        ++satisfiable;
        EXPECT_TRUE(solver.conflictingRules().empty());

        // Elements cover tracks and groups; the first trackCount entries of plays are the tracks.
        const int count = model.elementCount();
        std::vector<int> structure;
        // Structure keeps only the Group and AlwaysOn rules, so byStructure holds the selections
        // those rules alone allow.
        for (size_t r = 0; r < model.rules().size(); ++r)
            if (model.rules()[r].kind == Kind::Group || model.rules()[r].kind == Kind::AlwaysOn)
                structure.push_back(static_cast<int>(r));
        const auto byStructure = selections.honouring(&structure);
        std::vector<std::string> never;
        std::vector<std::string> always;
        // An element is never playing if no valid selection plays it, and always playing if every
        // valid selection plays it but the structure alone does not force it.
        for (int e = 0; e < count; ++e) {
            auto plays = [e](const Selections::One* s) { return s->plays[e] != 0; };
            if (std::none_of(valid.begin(), valid.end(), plays))
                never.push_back(model.name(e));
            if (std::all_of(valid.begin(), valid.end(), plays) &&
                !std::all_of(byStructure.begin(), byStructure.end(), plays))
                always.push_back(model.name(e));
        }
        EXPECT_EQ(solver.neverPlaying(), never);
        EXPECT_EQ(solver.alwaysPlaying(), always);

        // True when some valid selection plays at least one track; groups are not counted.
        const bool nonEmpty = std::any_of(valid.begin(), valid.end(), [&](const auto* s) {
            return std::any_of(s->plays.begin(), s->plays.begin() + model.trackCount(),
                               [](char p) { return p != 0; });
        });
        // Each of three seeds must draw a version that breaks no rule, and an empty version is
        // right only when no valid selection plays a track.
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            std::vector<std::string> tracks;
            ASSERT_TRUE(drawVersion(solver, seed, tracks));
            EXPECT_TRUE(solver.violatedRules(tracks).empty());
            EXPECT_EQ(!tracks.empty(), nonEmpty);
        }

        // settle(): the fixed state, then each wish granted when it can be,
        // then the tracks nobody named off when they can be, the last first.
        std::vector<Solver::State> fixed;
        // Half the pieces get one fixed element state, drawn as a random element playing or not.
        if (rng.bounded(2))
            fixed.push_back({static_cast<int>(rng.bounded(count)), rng.bounded(2) != 0});
        std::vector<Solver::State> wishes;
        // Zero to four wishes, each asking an element to play two times in three.
        for (int w = static_cast<int>(rng.bounded(5)); w > 0; --w)
            wishes.push_back({static_cast<int>(rng.bounded(count)), rng.bounded(3) != 0});
        std::vector<const Selections::One*> left;
        // Only selections agreeing with the fixed state stay candidates; with no fixed state all
        // valid ones do.
        for (const auto* s : valid)
            if (fixed.empty() || (s->plays[fixed[0].element] != 0) == fixed[0].plays)
                left.push_back(s);
        std::vector<char> named(count, 0);
        // Keeps the selections that grant the wish; if none does, the wish is refused and the
        // candidates stay as they were.
        auto narrow = [&left](int e, bool plays) {
            std::vector<const Selections::One*> kept;
            for (const auto* s : left)
                if ((s->plays[e] != 0) == plays)
                    kept.push_back(s);
            if (!kept.empty())
                left = kept;
        };
        // Only the first wish for an element counts; a later wish for the same one is ignored.
        for (const Solver::State& w : wishes)
            if (!named[w.element]) {
                named[w.element] = 1;
                narrow(w.element, w.plays);
            }
        // Unnamed tracks are asked to be off from the highest index down, so a later track loses
        // first when two cannot both be off.
        for (int t = model.trackCount() - 1; t >= 0; --t)
            if (!named[t])
                narrow(t, false);
        std::vector<char> plays;
        // Settling fails only when nothing agrees with the fixed state, since refused wishes never
        // empty the candidates.
        ASSERT_EQ(solver.settle(fixed, wishes, plays), !left.empty());
        if (!left.empty()) {
            // The model expects this narrowing to leave a single selection, and settle's plays
            // must equal it flag for flag.
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(plays, left.front()->plays);
        }
    }
    // Both branches above must be exercised often enough for the checks to mean something.
    EXPECT_GT(satisfiable, 100);
    EXPECT_GT(clashing, 20);
}

// These versions were found by following the method the help page "Versions
// and seeds" writes down, with every selection tried at each step (a script
// outside the program): they are what the seeds mean.
TEST(RulesSolver, SeedsNameTheVersionsWrittenDown)
{
    const Solver solver(demoInput());
    // Each version is listed in name order, not in the input's track order; different seeds may
    // name the same version.
    const std::vector<std::vector<std::string>> expected = {
        {"Bass", "Shaker"},
        {"Bass", "Drums", "Lead B", "Pad", "Shaker"},
        {"Bass", "Drums", "Lead B", "Pad", "Shaker"},
        {"Drums"},
        {"Bass", "Drums", "Shaker"},
        {"Bass", "Drums", "Shaker"},
        {"Drums"},
        {"Bass", "Drums", "Shaker"},
    };
    // Seeds start at 1, so seed n is checked against expected[n - 1].
    for (uint32_t seed = 1; seed <= expected.size(); ++seed) {
        SCOPED_TRACE(seed);
        std::vector<std::string> tracks;
        ASSERT_TRUE(drawVersion(solver, seed, tracks));
        EXPECT_EQ(tracks, expected[seed - 1]);
    }
}

// A file may nest groups deeper than a thread's stack would follow, and
// make a group hold itself through others.
TEST(RulesSolver, ReadsDeepAndLoopingStructures)
{
    constexpr int DEPTH = 100000;
    RuleInput in;
    for (int g = 0; g < DEPTH; ++g) {
        in.tracks.push_back("t" + std::to_string(g));
        // Each group holds its own track and the next group, and the last wraps round to G0,
        // closing a ring of 100000 groups.
        in.groups.push_back({"G" + std::to_string(g),
                             {"t" + std::to_string(g), "G" + std::to_string((g + 1) % DEPTH)},
                             1,
                             2});
        in.rules.push_back({Kind::Group, "G" + std::to_string(g), {}, {}});
    }
    const Solver solver(in);
    const RuleModel& model = solver.model();
    // The last group keeps only its track; its member G0 leads back to the top and is dropped.
    EXPECT_EQ(model.members(model.elementOf("G" + std::to_string(DEPTH - 1))),
              std::vector<int>{model.elementOf("t" + std::to_string(DEPTH - 1))})
        << "the way back to the top is dropped";
    // The last track sits one level below each of the 100000 groups in the chain.
    EXPECT_EQ(model.depth(model.elementOf("t" + std::to_string(DEPTH - 1))), DEPTH);
    EXPECT_TRUE(solver.isSatisfiable());
    std::vector<std::string> all(in.tracks);
    EXPECT_TRUE(solver.violatedRules(all).empty());
    EXPECT_EQ(solver.violatedRules({"t1"}), std::vector<std::string>{"G2"})
        << "G1 plays, so G2, which always plays with it, must too";
}

// Nine pigeons in eight holes: no selection, and a proof that takes any
// search a long time. A budget stops it and says so.
TEST(RulesSolver, ABudgetStopsAPieceTooHardToSettle)
{
    constexpr int PIGEONS = 10;
    constexpr int HOLES = PIGEONS - 1;
    RuleInput in;
    auto name = [](int p, int h) { return "p" + std::to_string(p) + "h" + std::to_string(h); };
    for (int p = 0; p < PIGEONS; ++p) {
        // Each pigeon group needs at least one of its holes playing.
        RuleInput::Group pigeon{"P" + std::to_string(p), {}, 1, HOLES};
        for (int h = 0; h < HOLES; ++h) {
            in.tracks.push_back(name(p, h));
            pigeon.members.push_back(name(p, h));
        }
        in.groups.push_back(pigeon);
        in.rules.push_back({Kind::Group, pigeon.name, {}, {}});
    }
    for (int h = 0; h < HOLES; ++h) {
        // Each hole is an exclusion over all pigeons, so at most one pigeon takes it.
        RuleInput::Rule hole{Kind::Exclusion, "H" + std::to_string(h), {}, {}};
        for (int p = 0; p < PIGEONS; ++p)
            hole.elements.push_back(name(p, h));
        in.rules.push_back(hole);
    }
    const Solver solver(in);

    // A false result with exhausted set means the search gave up within 20000 steps, not that it
    // proved the piece unsatisfiable.
    SearchBudget budget{20000};
    EXPECT_FALSE(solver.isSatisfiable(&budget));
    EXPECT_TRUE(budget.exhausted);
    // A fresh budget, because the first one is spent.
    SearchBudget again{20000};
    std::vector<std::string> tracks;
    EXPECT_FALSE(drawVersion(solver, 1, tracks, &again));
    EXPECT_TRUE(again.exhausted);
    EXPECT_TRUE(tracks.empty());
}

TEST(RuleText, WordsEveryKindOfRule)
{
    RuleInput in;
    in.tracks = {"Kick", "Drums", "Pad", "Lead", "Bass", "Hat"};
    // Top allows up to 9 members but holds three, so its words below say between 1 and 3.
    in.groups = {{"Rhythm", {"Kick", "Drums", "Hat"}, 0, 2},
                 {"Band", {"Rhythm", "Pad"}, 1, 1},
                 {"Solo", {"Lead"}, 0, 0},
                 {"Top", {"Band", "Solo", "Bass"}, 1, 9}};
    // Exclu_2 names "ghost", which is no element, and the wording still lists it.
    in.rules = {
        {Kind::Group, "Rhythm", {}, {}},
        {Kind::Group, "Band", {}, {}},
        {Kind::Group, "Solo", {}, {}},
        {Kind::Group, "Top", {}, {}},
        {Kind::AlwaysOn, "Kick", {}, {"Kick"}},
        {Kind::AlwaysOn, "Pair", {}, {"Kick", "Hat"}},
        {Kind::Implication, "Impl_2", "Lead", {"Bass"}},
        {Kind::Implication, "Impl_3", "Lead", {"Bass", "Pad", "Rhythm"}},
        {Kind::Exclusion, "Exclu_1", {}, {"Drums", "Pad"}},
        {Kind::Exclusion, "Exclu_2", {}, {"Drums", "Pad", "ghost"}},
    };
    const Solver solver(in);
    const RuleModel& model = solver.model();
    // Looks a rule up by name; a missing rule fails the test and yields empty words, so the
    // comparisons still run.
    auto words = [&model](const std::string& rule) {
        for (size_t r = 0; r < model.rules().size(); ++r)
            if (model.rules()[r].name == rule)
                return ruleWords(model, static_cast<int>(r));
        ADD_FAILURE() << "no rule " << rule;
        return RuleWords();
    };
    const struct {
        const char* rule;
        const char* text;
    } cases[] = {
        {"Rhythm", "group \"Rhythm\" plays between 1 and 2 of its members"},
        {"Band", "group \"Band\" plays whenever \"Top\" plays, with exactly 1 of its members"},
        {"Solo", "group \"Solo\" never plays"},
        {"Top", "group \"Top\" always plays, with between 1 and 3 of its members"},
        {"Kick", "\"Kick\" always plays"},
        {"Pair", "\"Kick\" and \"Hat\" always play (rule \"Pair\")"},
        {"Impl_2", "\"Lead\" brings in \"Bass\" (rule \"Impl_2\")"},
        {"Impl_3", "\"Lead\" brings in \"Bass\", \"Pad\" and \"Rhythm\" (rule \"Impl_3\")"},
        {"Exclu_1", "\"Drums\" and \"Pad\" exclude each other (rule \"Exclu_1\")"},
        {"Exclu_2", "\"Drums\", \"Pad\" and \"ghost\" exclude each other (rule \"Exclu_2\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.rule).text, c.text);

    // Band's words carry its holder Top, and alwaysOn is expected set, matching the "whenever Top
    // plays" wording above.
    const RuleWords band = words("Band");
    EXPECT_EQ(band.kind, Kind::Group);
    EXPECT_EQ(band.elements, std::vector<std::string>{"Band"});
    EXPECT_EQ(band.holder, "Top");
    EXPECT_TRUE(band.alwaysOn);
    EXPECT_EQ(band.low, 1);
    EXPECT_EQ(band.high, 1);
    const RuleWords implication = words("Impl_3");
    EXPECT_EQ(implication.implying, "Lead");
    EXPECT_EQ(implication.elements, (std::vector<std::string>{"Bass", "Pad", "Rhythm"}));
}
