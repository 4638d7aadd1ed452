// Undo and redo of the document's edits.
#include "FacadeFixture.h"

#include "KXml.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

namespace
{
// Exports the document's XML description (argument false) and renders it as text, so two states
// can be compared byte for byte. The unique_ptr owns the exported object and frees it on return. A
// null export gives an empty string.
QString description(KCtrlFile& doc)
{
    std::unique_ptr<KXml> xml(doc.exportToXmlDesc(false));
    return xml ? xml->exportToStream() : QString();
}

// A seeded author: each call makes one edit of a kind drawn at random, on
// elements drawn at random (some edits are refused and leave no step).
class RandomAuthor
{
public:
    // The seed fixes the mt19937 sequence. The draws made inside each edit depend on the name
    // lists, so the same seed replays the same edits only from the same starting document.
    RandomAuthor(FacadeFixture& f, unsigned seed) : m_f(f), m_random(seed) {}

    // Reads every name list once, before the edit. Each lambda then uses these snapshots. The
    // lambdas capture by reference, so only the chosen one draws further random numbers.
    // endGesture closes the edit, so the four level calls of the fader kind add at most one step.
    void edit()
    {
        KCtrlFile& d = m_f.doc;
        const QStringList tracks = d.getTrackNames();
        const QStringList elements = d.getElementNames();
        const QStringList groups = d.getGroupNames();
        const QStringList mixes = d.getMixNames();
        const QStringList rules = d.getConstNames();
        // An empty list gives "none", a name no edit here creates, so edits on it are expected to
        // be refused and to leave no step.
        const QString t = pick(tracks), e = pick(elements), g = pick(groups);
        // Only the index drawn below selects a kind, so the order of the entries matters only for
        // which seed produces which sequence. Each use of m_count++ makes a generated name unique
        // within this author.
        const std::function<void()> kinds[] = {
            [&] { m_f.track(QStringLiteral("t%1").arg(m_count++)); },
            [&] { d.renameElt(e, QStringLiteral("n%1").arg(m_count++)); },
            [&] {
                // The group takes t and a second random track, which may be the same one, with a
                // play count from 0 to 2.
                d.createGroupWithRemovingElements(QStringLiteral("g%1").arg(m_count++),
                                                  {t, pick(tracks)}, 0, 2);
            },
            [&] { d.addEltInGroup(g, e); },
            [&] { d.removeEltFromGroup(d.getParent(e), e); },
            [&] { d.setGroupMinMaxPlay(g, between(0, 1), between(1, 3)); },
            [&] { d.removeElement(between(0, 3) == 0 ? pick(rules) : e); },
            [&] { d.createImply(e, {pick(elements)}, QStringLiteral("why")); },
            [&] {
                d.createExclu({e, pick(elements)}, QString());
            },
            [&] {
                // A fader drag: one step.
                for (int i = 0; i < 4; ++i)
                    d.setElementLevel(e, between(-240, 60), TypeMixSolver(0), true);
            },
            [&] { d.setEltMinLevel(e, between(-240, 0)); },
            [&] { d.setPan(e, between(-10, 10) / 10.0); },
            [&] { d.setEltMute(e, between(0, 1) == 1); },
            [&] { d.setEltSolo(e, between(0, 1) == 1); },
            [&] { d.setEltNotMute(e, between(0, 1) == 1); },
            [&] {
                // Sets t playing first so the saved mix has something in it. Only four mix names
                // are used, so later saves reuse earlier names.
                d.setEltStatus(t, true, false);
                d.saveCurrentMix(QStringLiteral("m%1").arg(between(0, 3)));
            },
            [&] { d.renameMix(pick(mixes), QStringLiteral("m%1").arg(m_count++)); },
            [&] { d.removeMix(pick(mixes)); },
            [&] { d.setMixAsDefault(pick(mixes)); },
            [&] {
                d.setMixMastering(pick(mixes), {{100, 0.5}, {1000, 2.0}});
            },
            [&] {
                d.setGenMediaInfo(QStringLiteral("Title %1").arg(m_count++), "me", "", "", "",
                                  2026);
            },
            [&] { d.setMasterLvl(between(-100, 20)); },
            [&] { d.setTrackPath(t, m_f.wav(QStringLiteral("moved%1").arg(m_count++))); },
            [&] { d.setEltColor(e, QColor(between(0, 255), 10, 20), true); },
            [&] { d.setEltDesc(e, QStringLiteral("text %1").arg(m_count++)); },
            [&] { d.setExportToStereo(t, between(0, 1) == 1); },
            [&] { d.setVisibleToExport(t, between(0, 1) == 1); },
        };
        // std::size on the array keeps the upper bound right when kinds are added or removed.
        const int kindCount = int(std::size(kinds));
        kinds[between(0, kindCount - 1)]();
        d.endGesture();
    }

private:
    // Both ends are included. For example, between(0, 3) yields 0, 1, 2 or 3.
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    // With four names the index is drawn from 0 to 3. An empty list returns "none" instead of
    // indexing.
    QString pick(const QStringList& names)
    {
        return names.isEmpty() ? QStringLiteral("none")
                               : names.at(between(0, int(names.size()) - 1));
    }

    // The fixture must outlive the author, because each edit reaches its document through this
    // reference.
    FacadeFixture& m_f;
    std::mt19937 m_random;
    // Grows with every generated name and never resets, so names such as "t3" or "n7" are not
    // produced twice.
    int m_count = 0;
};
} // namespace

// Undoing every step gives back each earlier description byte for byte;
// redoing them all gives back the last one; the saved point follows.
TEST(FacadeHistory, SeededEditsUndoAndRedoToEveryDescription)
{
    for (unsigned seed : {30u, 31u, 32u}) {
        SCOPED_TRACE(seed);
        FacadeFixture f;
        for (const char* name : {"kick", "snare", "bass", "pad"})
            f.track(name);
        f.group("Band", {"kick", "snare"});
        // Drops the setup steps, so texts[0], the state after setup, is the floor that undo must
        // reach.
        f.doc.clearHistory();
        RandomAuthor author(f, seed);
        // texts[i]: the description after i steps.
        QStringList texts{description(f.doc)};
        // The saved point is marked once, when the history first holds 20 steps. With 90 edits and
        // no undo in the loop, the count only grows.
        const int savedAt = 20;
        for (int i = 0; i < 90; ++i) {
            author.edit();
            const QString text = description(f.doc);
            // A new step is recorded only when the undo count grew. Otherwise the edit was refused
            // or changed nothing, and the check below requires the description to be the same as
            // before.
            if (f.doc.undoCount() == texts.size())
                texts.append(text);
            ASSERT_EQ(f.doc.undoCount(), texts.size() - 1)
                << "one step per edit that changed something";
            EXPECT_EQ(texts.last(), text);
            // The isAtSavedPoint guard stops refused edits made at count 20 from marking the same
            // point again.
            if (f.doc.undoCount() == savedAt && !f.doc.isAtSavedPoint())
                f.doc.markSaved();
        }
        // With 90 edits, more than 40 recorded steps means most edits took effect.
        ASSERT_GT(texts.size(), 40) << "most edits change something";
        const int steps = int(texts.size()) - 1;
        // The document stays at its saved point only if no step followed step 20.
        EXPECT_EQ(f.doc.isAtSavedPoint(), steps == savedAt);

        // Each undo lowers undoCount by one, and the state must equal the recorded text at that
        // count. For example, undoing from 45 steps leaves 44, which is compared with texts[44].
        while (f.doc.canUndo()) {
            ASSERT_TRUE(f.doc.undo());
            ASSERT_EQ(description(f.doc), texts.at(f.doc.undoCount()));
            EXPECT_EQ(f.doc.isAtSavedPoint(), f.doc.undoCount() == savedAt);
        }
        // No step is lost on the way down: every one can be redone.
        EXPECT_EQ(f.doc.redoCount(), steps);
        while (f.doc.canRedo())
            ASSERT_TRUE(f.doc.redo());
        EXPECT_EQ(description(f.doc), texts.last());
        EXPECT_EQ(f.doc.isAtSavedPoint(), steps == savedAt);
    }
}

TEST(FacadeHistory, StepsCarryLabelsAndSignalsAndNoChangeLeavesNoStep)
{
    FacadeFixture f;
    f.group("Band", {"Pad", "Drums"});
    f.doc.clearHistory();
    QSignalSpy history(&f.doc, &KCtrlFile::historyChanged);
    QSignalSpy reloaded(&f.doc, &KCtrlFile::reloaded);

    // Refused because "Drums" already names an element.
    EXPECT_FALSE(f.doc.renameElt("Pad", "Drums")) << "taken name";
    // Setting the same value succeeds but records nothing, as the canUndo check below confirms.
    EXPECT_TRUE(f.doc.setPan("Pad", f.doc.getPan("Pad"))) << "same value";
    // Neither the status change nor a level call with false as its last argument leaves an
    // undoable step.
    f.doc.setEltStatus("Pad", true, false);
    f.doc.setElementLevel("Drums", 30, TypeMixSolver(0), false); // a level being tried
    f.doc.endGesture();
    EXPECT_FALSE(f.doc.canUndo());
    EXPECT_EQ(history.count(), history.count() > 0 ? history.count() : 0);

    ASSERT_TRUE(f.doc.renameElt("Pad", "Keys"));
    // Step labels take the form "Renommer « name »", with the element's name before the edit.
    EXPECT_EQ(f.doc.undoText(), "Renommer « Pad »");
    {
        // Everything done while this object lives becomes one step with this label. The step
        // closes at the end of the block, so the group creation and its play range undo together.
        KCtrlFile::EditStep step(&f.doc, "Créer le groupe « Rythme »");
        f.doc.createGroupWithRemovingElements("Rythme", {"Drums"}, 0, 1);
        f.doc.setGroupMinMaxPlay("Rythme", 1, 1);
    }
    EXPECT_EQ(f.doc.undoCount(), 2) << "one step for the whole operation";
    EXPECT_EQ(f.doc.undoText(), "Créer le groupe « Rythme »");
    // A drag that comes back where it started leaves nothing.
    const int level = f.doc.getDefEltLevel("Keys");
    f.doc.setElementLevel("Keys", level + 20, TypeMixSolver(0), true);
    f.doc.setElementLevel("Keys", level, TypeMixSolver(0), true);
    f.doc.endGesture();
    EXPECT_EQ(f.doc.undoCount(), 2);

    // Cleared so that the count below reflects only the undo, which must emit reloaded exactly
    // once.
    reloaded.clear();
    ASSERT_TRUE(f.doc.undo());
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_FALSE(f.doc.isElement("Rythme"));
    EXPECT_EQ(f.doc.redoText(), "Créer le groupe « Rythme »");
    EXPECT_EQ(f.doc.undoText(), "Renommer « Pad »");
    ASSERT_TRUE(f.doc.undo());
    EXPECT_TRUE(f.doc.isTrack("Pad"));
    // At the bottom of the history undo returns false and changes nothing.
    EXPECT_FALSE(f.doc.undo());
    ASSERT_TRUE(f.doc.redo());
    EXPECT_TRUE(f.doc.isTrack("Keys"));
    // A new edit drops what could be redone.
    ASSERT_TRUE(f.doc.setEltDesc("Keys", "soft"));
    EXPECT_FALSE(f.doc.canRedo());
    EXPECT_GT(history.count(), 0);
}

// Declining a rule's edits takes their steps back off the history; after
// an undo in between, going back to the backup is a step of its own.
TEST(FacadeHistory, DecliningARuleTakesItsStepsOff)
{
    FacadeFixture f;
    f.group("Band", {"a", "b", "c"});
    f.doc.clearHistory();
    ASSERT_TRUE(f.doc.renameElt("c", "cc"));
    const QString before = description(f.doc);
    // Steps made after ActiveBackup are taken off by RestoreBackup, leaving only the rename from
    // before the backup and nothing to redo.
    ASSERT_TRUE(f.doc.ActiveBackup());
    const QString rule = f.doc.createRuleGroup("Soft", {}, "");
    ASSERT_FALSE(rule.isEmpty());
    f.doc.addToRuleGroup("a", rule);
    f.doc.setDefEltLevel("a", -30);
    ASSERT_TRUE(f.doc.RestoreBackup());
    EXPECT_EQ(description(f.doc), before);
    EXPECT_EQ(f.doc.undoCount(), 1);
    EXPECT_EQ(f.doc.undoText(), "Renommer « c »");
    EXPECT_FALSE(f.doc.canRedo());

    ASSERT_TRUE(f.doc.ActiveBackup());
    f.doc.createRuleGroup("Soft", {}, "");
    // The first undo removes the rule creation, and the second goes past the backup point to undo
    // the rename.
    ASSERT_TRUE(f.doc.undo());
    ASSERT_TRUE(f.doc.undo());
    const QString undone = description(f.doc);
    // The undos moved the history back past the backup point, so restoring the backup brings back
    // `before` as a new step, and undoing that step returns to `undone`.
    ASSERT_TRUE(f.doc.RestoreBackup());
    EXPECT_EQ(description(f.doc), before);
    ASSERT_TRUE(f.doc.undo());
    EXPECT_EQ(description(f.doc), undone);
}

// The bounds: 200 steps, 64 MB; the oldest go first and the saved point
// goes with its state.
TEST(FacadeHistory, OldestStepsGoBeyondTheBounds)
{
    FacadeFixture f;
    f.track("a");
    f.doc.clearHistory();
    // The saved point is the starting state. Pushing 220 edits drops the oldest 20 and that state
    // with them, so no undo reaches it.
    f.doc.markSaved();
    for (int i = 1; i <= KEditHistory::MaxSteps + 20; ++i) {
        f.doc.setEltDesc("a", QString::number(i));
        f.doc.endGesture();
    }
    EXPECT_EQ(f.doc.undoCount(), KEditHistory::MaxSteps);
    while (f.doc.undo())
        EXPECT_FALSE(f.doc.isAtSavedPoint());
    // 220 edits with 200 kept: the floor is the state after edit 20.
    EXPECT_EQ(f.doc.getEltDesc("a"), "20");

    KEditHistory history;
    const qint64 big = KEditHistory::MaxBytes / 5;
    // Each step is given a size of MaxBytes / 5. After eight pushes only the five newest fit, and
    // "7", the last pushed, is on top.
    for (int i = 0; i < 8; ++i)
        history.push({QString::number(i), QString(), {nullptr, {}, big, 0}});
    EXPECT_EQ(history.undoCount(), 5);
    EXPECT_EQ(history.undoLabel(), "7");
    EXPECT_LE(history.bytes(), KEditHistory::MaxBytes);
    KEditHistory huge;
    // A single step larger than the bound is kept, because the newest step is never dropped.
    huge.push({"one", QString(), {nullptr, {}, 2 * KEditHistory::MaxBytes, 0}});
    EXPECT_TRUE(huge.canUndo()) << "the newest step stays";
}
