// Selections that honour the selection rules: checking, drawing, and the
// rules that clash.
#include "FacadeFixture.h"
#include "RandomPiece.h"

#include "KSelectionSolver.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{

// Sorts a copy, so lists can be compared without regard to order.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// The tracks of the structure (not the library's), in element-number order.
QStringList structureTracks(const KObjFile& doc)
{
    QStringList tracks;
    // Tracks of negative depth are skipped, leaving those that sit in the tree.
    for (const QString& t : doc.getTrackNames())
        if (doc.getEltDepth(t) >= 0)
            tracks << t;
    return tracks;
}

// Every subset of the tracks, each in the tracks' order.
std::vector<QStringList> everySelection(const QStringList& tracks)
{
    std::vector<QStringList> all;
    // Bit i of mask picks tracks[i]. With three tracks, masks 0 to 7 give eight selections, from
    // empty to all three.
    for (int mask = 0; mask < (1 << tracks.size()); ++mask) {
        QStringList selection;
        for (int i = 0; i < tracks.size(); ++i)
            if (mask & (1 << i))
                selection << tracks[i];
        all.push_back(selection);
    }
    return all;
}

// True when one of the selections breaks none of the rules.
bool someHonours(const KSelectionSolver& solver, const std::vector<QStringList>& selections,
                 const QStringList& rules)
{
    // A selection honours the given rules when none of them appears among its broken rules. Rules
    // outside the list may still be broken.
    return std::any_of(selections.begin(), selections.end(), [&](const QStringList& s) {
        const QStringList broken = solver.violatedRules(s);
        return std::none_of(rules.begin(), rules.end(),
                            [&](const QString& r) { return broken.contains(r); });
    });
}

// The test's generator, as the random pieces take it.
RandomBelow belowOf(QRandomGenerator& rng)
{
    // The lambda captures rng by reference, so each call advances the test's generator, which must
    // outlive it. bounded(n) gives a value in [0, n).
    return [&rng](int n) { return static_cast<int>(rng.bounded(n)); };
}

} // namespace

TEST(SelectionSolver, ViolatedRulesNamesEveryBrokenRule)
{
    FacadeFixture f;
    f.group("Band", {"a", "b", "c"});
    f.group("Extra", {"d", "e"});
    f.track("library");
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("Band", 1, 2));
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("Extra", 0, 1));
    const QString imply = f.doc.createImply("d", {"b"}, "");
    const QString exclu = f.doc.createExclu({"a", "Extra"}, "");
    ASSERT_TRUE(f.doc.setEltNotMute("c", true));
    const QString rule = f.doc.createRuleGroup("Soft", {"a", "b", "d"}, "");
    f.doc.createEquivConst(rule);
    f.doc.addToEquivConst("a", rule);
    f.doc.addToEquivConst("d", rule);
    KSelectionSolver solver(f.doc);
    // The solver was built before d was removed, so the cases below still count d and the
    // implication from it.
    ASSERT_TRUE(f.doc.removeElement("d")) << "the solver keeps what it was given";

    const struct {
        QStringList playing;
        QStringList broken;
    } cases[] = {
        {{}, {"Band", "c"}},
        {{"c"}, {}},
        {{"a", "c"}, {}},
        {{"a", "b", "c"}, {"Band"}},
        {{"c", "d"}, {imply}},
        {{"b", "c", "d"}, {}},
        {{"a", "c", "d"}, {imply, exclu}},
        {{"c", "d", "e"}, {"Extra", imply}},
        {{"c", "library", "ghost", "Band"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playing.join(',').toStdString());
        // The whole list is compared, so both the set of broken rules and their order count.
        EXPECT_EQ(solver.violatedRules(c.playing), c.broken);
    }
}

TEST(SelectionSolver, ClashingRulesAreNamedMinimally)
{
    // Each piece returns the implications and exclusions it made; the clash
    // is those and the named groups and tracks.
    struct Case {
        const char* what;
        // Builds the piece in the given fixture and returns the rule names it created.
        QStringList (*build)(FacadeFixture&);
        QStringList named;
    };
    const Case cases[] = {
        {"two always-on tracks in exclusive groups",
         [](FacadeFixture& f) {
             // a and b are always on, yet their groups exclude each other.
             f.group("GA", {"a"});
             f.group("GB", {"b"});
             f.group("Other", {"o"});
             f.doc.setEltNotMute("a", true);
             f.doc.setEltNotMute("b", true);
             return QStringList{f.doc.createExclu({"GA", "GB"}, "")};
         },
         {"a", "b"}},
        {"an implication into its own exclusion from an always-on start",
         [](FacadeFixture& f) {
             f.group("Start", {"a"});
             f.group("Rest", {"b", "c"});
             f.doc.setGroupMinMaxPlay("Start", 1, 1);
             return QStringList{f.doc.createImply("a", {"b"}, ""),
                                f.doc.createExclu({"a", "b"}, "")};
         },
         {"Start"}},
        {"an always-on group {2, 2} over two exclusive tracks",
         [](FacadeFixture& f) {
             f.group("Pair", {"a", "b"});
             f.doc.setGroupMinMaxPlay("Pair", 2, 2);
             return QStringList{f.doc.createExclu({"a", "b"}, "")};
         },
         {"Pair"}},
        {"an always-on sub-group inside an always-on group",
         [](FacadeFixture& f) {
             f.group("Inner", {"a", "b"});
             f.group("Spare", {"c"});
             f.doc.setGroupMinMaxPlay("Inner", 2, 2);
             f.doc.createGroupWithRemovingElements("Outer", {"Inner", "Spare"}, 1, 1);
             return QStringList{f.doc.createExclu({"a", "b"}, "")};
         },
         {"Outer", "Inner"}},
        {"an implied group that cannot play within its counts",
         [](FacadeFixture& f) {
             f.group("Start", {"x"});
             f.doc.setGroupMinMaxPlay("Start", 1, 1);
             f.group("Pair", {"a", "b"});
             f.doc.setGroupMinMaxPlay("Pair", 2, 2);
             f.group("y-group", {"y"});
             f.doc.createGroupWithRemovingElements("Holder", {"Pair", "y-group"}, 0, 2);
             return QStringList{f.doc.createImply("x", {"Pair"}, ""),
                                f.doc.createExclu({"a", "b"}, "")};
         },
         {"Start", "Pair"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FacadeFixture f;
        const QStringList made = c.build(f);
        // A refused rule would come back as an empty name and spoil the expected clash.
        ASSERT_FALSE(made.contains(QString()));
        const KSelectionSolver solver(f.doc);

        EXPECT_FALSE(solver.isSatisfiable());
        // The clash is the created rules plus the groups and tracks that force them, compared
        // without order.
        EXPECT_EQ(sorted(solver.conflictingRules()), sorted(c.named + made));
        // draw empties its output even when it fails, so the stale entry must be gone.
        QStringList tracks{"left over"};
        EXPECT_FALSE(solver.draw(1, tracks));
        EXPECT_TRUE(tracks.isEmpty());
    }
}

// Random pieces against an enumeration of every selection: the solver's
// answers are the true ones.
TEST(SelectionSolver, AgreesWithEveryPossibleSelection)
{
    FacadeFixture f;
    const QString wave = f.wav("tone");
    // A fixed seed makes the 250 random pieces and every draw repeat from run to run.
    QRandomGenerator rng(20240611);
    int satisfiable = 0;
    int clashing = 0;
    for (int piece = 0; piece < 250; ++piece) {
        SCOPED_TRACE(piece);
        // Each piece gets a fresh document, while the sound file is shared.
        KCtrlFile doc;
        buildRandomPiece(doc, wave, belowOf(rng));
        const KSelectionSolver solver(doc);
        // Brute force over every subset gives the true answer that the solver is checked against.
        const std::vector<QStringList> selections = everySelection(structureTracks(doc));
        bool valid = false;
        bool validNonEmpty = false;
        for (const QStringList& s : selections)
            if (solver.violatedRules(s).isEmpty()) {
                valid = true;
                validNonEmpty = validNonEmpty || !s.isEmpty();
            }
        ASSERT_EQ(solver.isSatisfiable(), valid);

        if (!valid) {
            ++clashing;
            QStringList tracks;
            EXPECT_FALSE(solver.draw(rng.generate(), tracks));
            const QStringList clash = solver.conflictingRules();
            ASSERT_FALSE(clash.isEmpty());
            // The clash is minimal. Together its rules admit no selection, but dropping any one of
            // them lets some selection honour the rest, and isSatisfiableWith must agree both
            // ways.
            EXPECT_FALSE(someHonours(solver, selections, clash));
            EXPECT_FALSE(solver.isSatisfiableWith(clash));
            for (const QString& rule : clash) {
                QStringList others = clash;
                others.removeAll(rule);
                EXPECT_TRUE(someHonours(solver, selections, others)) << rule.toStdString();
                EXPECT_TRUE(solver.isSatisfiableWith(others)) << rule.toStdString();
            }
            continue;
        }

        ++satisfiable;
        EXPECT_TRUE(solver.conflictingRules().isEmpty());
        for (int d = 0; d < 3; ++d) {
            QStringList tracks;
            ASSERT_TRUE(solver.draw(rng.generate(), tracks));
            EXPECT_TRUE(solver.violatedRules(tracks).isEmpty()) << tracks.join(',').toStdString();
            // A draw comes back non-empty exactly when some valid non-empty selection exists.
            EXPECT_EQ(!tracks.isEmpty(), validNonEmpty) << tracks.join(',').toStdString();
        }

        // A repair keeps each wanted track that can play with the ones kept
        // before it.
        const QStringList wanted = pickNames(belowOf(rng), doc.getTrackNames(), rng.bounded(5));
        QStringList kept;
        // This is the expected greedy result, in wanted order: w is kept when some valid selection
        // holds it together with every name kept so far.
        for (const QString& w : wanted) {
            const bool fits =
                std::any_of(selections.begin(), selections.end(), [&](const QStringList& s) {
                    return s.contains(w) &&
                           std::all_of(kept.begin(), kept.end(),
                                       [&](const QString& k) { return s.contains(k); }) &&
                           solver.violatedRules(s).isEmpty();
                });
            if (fits)
                kept << w;
        }
        QStringList repaired;
        ASSERT_TRUE(solver.draw(rng.generate(), repaired, wanted));
        EXPECT_TRUE(solver.violatedRules(repaired).isEmpty());
        QStringList wantedKept;
        for (const QString& w : wanted)
            if (repaired.contains(w))
                wantedKept << w;
        // Only the wanted names are compared, in wanted order. Any other tracks the draw added are
        // free.
        EXPECT_EQ(wantedKept, kept) << "wanted " << wanted.join(',').toStdString();
    }
    // These lower bounds make sure both the satisfiable and the clashing branches were exercised
    // many times.
    EXPECT_GT(satisfiable, 50);
    EXPECT_GT(clashing, 20);
}

TEST(SelectionSolver, DrawsVaryAndRepeatWithTheSeed)
{
    FacadeFixture f;
    f.group("Band", {"a", "b", "c", "d", "e"});
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("Band", 1, 3));
    const KSelectionSolver solver(f.doc);

    std::set<QStringList> seen;
    std::set<qsizetype> sizes;
    // The same seed must give the same draw. Across 60 seeds at least ten distinct selections and
    // every allowed size from 1 to 3 must appear.
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QStringList one;
        QStringList again;
        ASSERT_TRUE(solver.draw(seed, one));
        ASSERT_TRUE(solver.draw(seed, again));
        EXPECT_EQ(one, again);
        EXPECT_TRUE(solver.violatedRules(one).isEmpty());
        seen.insert(one);
        sizes.insert(one.size());
    }
    EXPECT_GE(seen.size(), 10u);
    EXPECT_EQ(sizes, (std::set<qsizetype>{1, 2, 3}));
}

TEST(SelectionSolver, RepairKeepsWhatTheRulesAllow)
{
    FacadeFixture f;
    f.group("G", {"a", "b", "c"});
    f.group("H", {"d", "e", "f"});
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("G", 1, 2));
    ASSERT_FALSE(f.doc.createImply("d", {"e"}, "").isEmpty());
    ASSERT_FALSE(f.doc.createExclu({"a", "f"}, "").isEmpty());
    const KSelectionSolver solver(f.doc);

    QStringList tracks;
    // The result comes back in tree order. In the next draw a precedes c even though c was wanted
    // first.
    ASSERT_TRUE(solver.draw(7, tracks, {"b", "d", "e"}));
    EXPECT_EQ(tracks, (QStringList{"b", "d", "e"})) << "a valid selection comes back as it is";

    ASSERT_TRUE(solver.draw(7, tracks, {"c", "a", "b", "d", "f", "ghost"}));
    EXPECT_EQ(tracks, (QStringList{"a", "c", "d", "e"}))
        << "b would be a third in G, f clashes with a; d brings e";

    // ghost matches no track, so nothing is kept and the draw is a random valid one.
    ASSERT_TRUE(solver.draw(7, tracks, {"ghost"}));
    EXPECT_FALSE(tracks.isEmpty()) << "nothing to keep: a random draw";
    EXPECT_TRUE(solver.violatedRules(tracks).isEmpty());
}

TEST(SelectionSolver, EmptyPieceHasOnlyTheEmptySelection)
{
    FacadeFixture f;
    f.track("library");
    const KSelectionSolver solver(f.doc);
    QStringList tracks{"x"};

    EXPECT_TRUE(solver.isSatisfiable());
    EXPECT_TRUE(solver.conflictingRules().isEmpty());
    // With only a library track the sole selection is empty, so the draw succeeds with nothing
    // even though the library track is wanted.
    EXPECT_TRUE(solver.draw(3, tracks, {"library"}));
    EXPECT_TRUE(tracks.isEmpty());
}
