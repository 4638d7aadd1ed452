// The one check of a piece: the validity walk on what an export writes, the
// rules that cannot all be honoured, and the elements that can never play
// or must always play.
#include "FacadeFixture.h"

#include "KDocumentCheck.h"
#include "KSelectionSolver.h"
#include "KXml.h"

#include "KDescription.h"
#include "KElt.h"
#include "KFile.h"
#include "KQuelmFile.h"
#include "KStreamFormat.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{

using Rule = KSelectionSolver::ProposedRule;

// Two leads in one band that exclude each other.
void twoLeads(FacadeFixture& f)
{
    // Lead A and Lead B cannot play together; Drums is under no rule.
    f.group("Band", {"Lead A", "Lead B", "Drums"});
    ASSERT_FALSE(f.doc.createExclu({"Lead A", "Lead B"}, "").isEmpty());
}

// A 16-bit, 44.1 kHz WAV format for exports; the caller frees it.
KStreamFormat* wavFormat()
{
    KStreamFormat* format = newStreamFormat();
    format->format = QLX_FMT_WAV | 0x0002; // 16-bit PCM
    format->bits = 16;
    format->channels = 0;
    format->rate = 44100.0;
    return format;
}

// Group bounds read from the written file; the tests take index 0 as the minimum and index 1 as
// the maximum.
int* groupBounds(KFile* file, const char* name)
{
    return getGroupParams(file, name);
}

} // namespace

TEST(DocumentCheck, AnImplicationAgainstAnExclusionMakesAnElementUnplayable)
{
    FacadeFixture f;
    twoLeads(f);
    // Two exclusive leads alone are no fault, since either can play by itself.
    EXPECT_FALSE(KDocumentCheck(f.doc).hasFaults());

    // Asked before the rule is stored: the clash is named, nothing changes.
    const QList<Rule> proposed{{Rule::Implication, "<new>", "Lead B", {"Lead A"}}};
    // A check built with proposed rules judges them as if they were stored, without changing the
    // document.
    const KDocumentCheck would(f.doc, proposed);
    EXPECT_EQ(would.neverPlaying(), QStringList{"Lead B"});
    // Returns only the faults the proposal adds over the current check.
    const QStringList brought = would.newFaultTexts(KDocumentCheck(f.doc));
    ASSERT_EQ(brought.size(), 1);
    EXPECT_TRUE(brought[0].contains("Lead B")) << qPrintable(brought[0]);
    EXPECT_FALSE(brought[0].contains("Lead A")) << qPrintable(brought[0]);
    EXPECT_EQ(f.doc.getConstNames().size(), 3) << "band, library, exclusion: nothing stored";

    // Stored anyway, every rule can still be honoured, yet Lead B never plays.
    ASSERT_FALSE(f.doc.createImply("Lead B", {"Lead A"}, "").isEmpty());
    // Lead B implies Lead A but excludes it, so any selection with B breaks a rule. Without B
    // every rule holds, so nothing conflicts, yet B can never play.
    const KDocumentCheck check(f.doc);
    EXPECT_TRUE(check.conflictingRules().isEmpty());
    EXPECT_EQ(check.neverPlaying(), QStringList{"Lead B"});
    EXPECT_TRUE(check.hasFaults());
    // The stored rule gives the same texts that were predicted for the proposal.
    EXPECT_EQ(check.faultTexts(), brought);

    // Replacing the implication by its reverse brings nothing new.
    const QString implication = f.doc.getConstNames().last();
    // The third argument lists stored rules to leave out, so the check sees the proposed rule in
    // place of the implication.
    const KDocumentCheck reversed(f.doc, {{Rule::Implication, "<new>", "Drums", {"Lead A"}}},
                                  {implication});
    EXPECT_FALSE(reversed.hasFaults());
}

TEST(DocumentCheck, RulesThatForceAnElementOnAreANoticeNotAFault)
{
    FacadeFixture f;
    f.group("Core", {"Drums"});
    // Core must play exactly one of its single member, so the structure alone keeps Drums on.
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("Core", 1, 1));
    f.group("Band", {"Bass", "Keys"});
    const KDocumentCheck alone(f.doc);
    EXPECT_TRUE(alone.alwaysPlaying().isEmpty()) << "the structure alone keeps Drums on";
    EXPECT_TRUE(alone.noticeText().isEmpty());

    // Drums implies Bass, so Bass is forced on, and with it its group Band.
    ASSERT_FALSE(f.doc.createImply("Drums", {"Bass"}, "").isEmpty());
    const KDocumentCheck check(f.doc);
    EXPECT_EQ(check.alwaysPlaying(), (QStringList{"Bass", "Band"}));
    // Forced elements are reported as a notice, not counted as a fault.
    EXPECT_FALSE(check.hasFaults());
    EXPECT_TRUE(check.noticeText().contains("Bass"));
}

TEST(DocumentCheck, ClashingRulesAreDescribedInWords)
{
    FacadeFixture f;
    f.group("Duo", {"a", "b"});
    // Duo must play both of its members, which the exclusion forbids, so no selection satisfies
    // the rules.
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("Duo", 2, 2));
    const QString exclusion = f.doc.createExclu({"a", "b"}, "");
    ASSERT_FALSE(exclusion.isEmpty());

    const KDocumentCheck check(f.doc);
    // The check reports the same conflicting rules as the document itself.
    EXPECT_EQ(check.conflictingRules(), f.doc.conflictingRules());
    ASSERT_EQ(check.faultTexts().size(), 1);
    const QString text = check.faultTexts().first();
    // The text describes rules in words, by group name and by excluded members, not by their
    // internal constraint name.
    EXPECT_TRUE(text.contains("groupe Duo")) << qPrintable(text);
    EXPECT_TRUE(text.contains("exclusion entre a, b")) << qPrintable(text);
    EXPECT_FALSE(text.contains(exclusion)) << "internal names stay out: " << qPrintable(text);
    EXPECT_TRUE(check.neverPlaying().isEmpty()) << "nothing plays at all: the clash says it";
}

TEST(DocumentCheck, AMixRuleWaitingForMembersIsNoFault)
{
    FacadeFixture f;
    f.group("Band", {"a", "b"});
    const QString rule = f.doc.createRuleGroup("Lift", {"a", "b"}, "");
    ASSERT_FALSE(rule.isEmpty());
    ASSERT_FALSE(f.doc.createEquivConst(rule).isEmpty()); // no member yet
    const KDocumentCheck check(f.doc);
    // An equivalence with no member yet marks nothing invalid and raises no fault.
    EXPECT_TRUE(check.invalidElements().isEmpty());
    EXPECT_FALSE(check.hasFaults()) << qPrintable(check.faultTexts().join('\n'));
}

// The validity walk runs on the facade's documents: its repairs reach the
// project description and the interactive file.
TEST(DocumentCheck, TheWalkRepairsWhatIsWrittenAndLeavesTheCheckClean)
{
    FacadeFixture f;
    f.group("Duo", {"a", "b"});
    f.group("Rest", {"c"});
    ASSERT_TRUE(f.doc.setGroupMinMaxPlay("Duo", 2, 2));
    // Moving b into Rest leaves Duo with one member but still a minimum of 2.
    ASSERT_TRUE(f.doc.addEltInGroup("Rest", "b"));
    ASSERT_EQ(f.doc.getGroupEltCount("Duo"), 1);
    ASSERT_EQ(f.doc.getGroupMinPlay("Duo"), 2) << "the fixture: more to play than members";

    const QString path = QString::fromStdString(f.folder.file("piece.quelm"));
    KStreamFormat* format = wavFormat();
    // The export must repair the bounds in what it writes rather than refuse.
    ASSERT_TRUE(f.doc.exportToQuelmFile(path, format, nullptr, KObjFile::RandomMix));
    freeStreamFormat(&format);
    // freeKFile is the deleter, so the read file is released on every exit, including a failed
    // assertion.
    std::unique_ptr<KFile, int (*)(KFile*)> read(readDescFromQuelmFile(path.toUtf8().constData()),
                                                 freeKFile);
    ASSERT_TRUE(read);
    const int* exported = groupBounds(read.get(), "Duo");
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported[0], 1) << "min within the one member";
    EXPECT_GE(exported[1], exported[0]);

    // The project description is repaired too: reloaded, it has a minimum of 1 and a clean check.
    std::unique_ptr<KXml> description(f.doc.exportToXmlDesc(false));
    ASSERT_TRUE(description);
    KCtrlFile reloaded;
    ASSERT_TRUE(reloaded.loadFromXmlObj(description.get()));
    EXPECT_EQ(reloaded.getGroupMinPlay("Duo"), 1);
    EXPECT_FALSE(KDocumentCheck(reloaded).hasFaults());
}

// Every track the check calls unplayable is in no valid selection, and every
// track it says always plays is in all of them.
TEST(DocumentCheck, NeverAndAlwaysAgreeWithEverySelection)
{
    FacadeFixture f;
    const QString wave = f.wav("tone");
    // A fixed seed draws the same 200 pieces on every run.
    QRandomGenerator rng(20261214);
    int unplayable = 0;
    for (int piece = 0; piece < 200; ++piece) {
        SCOPED_TRACE(piece);
        KCtrlFile doc;
        QStringList tracks;
        for (int i = 0; i < 4; ++i)
            tracks << doc.addTrack(wave, QStringLiteral("t%1").arg(i));
        // Group G covers all four tracks, with a minimum of 0 to 2 and a maximum of 4.
        ASSERT_TRUE(doc.createGroupWithRemovingElements("G", tracks, rng.bounded(3), 4));
        for (int r = rng.bounded(4); r > 0; --r) {
            const int a = rng.bounded(4);
            // Adding 1 to 3 modulo 4 makes b differ from a; for example, a of 3 with an offset of
            // 1 gives b of 0.
            const int b = (a + 1 + rng.bounded(3)) % 4;
            if (rng.bounded(2))
                doc.createImply(tracks[a], {tracks[b]}, "");
            else
                doc.createExclu({tracks[a], tracks[b]}, "");
        }
        // In about one piece in three, a random track is set not mute.
        if (rng.bounded(3) == 0)
            doc.setEltNotMute(tracks[rng.bounded(4)], true);

        const KSelectionSolver solver(doc);
        // An unsatisfiable piece has no valid selection to compare against, so it is skipped.
        if (!solver.isSatisfiable())
            continue;
        QList<QStringList> valid;
        // Each of the 16 masks is a subset of the four tracks, with bit i choosing track i; mask 5
        // selects t0 and t2.
        for (int mask = 0; mask < 16; ++mask) {
            QStringList selection;
            for (int i = 0; i < 4; ++i)
                if (mask & (1 << i))
                    selection << tracks[i];
            if (solver.violatedRules(selection).isEmpty())
                valid << selection;
        }
        const QStringList never = solver.neverPlaying();
        const QStringList always = solver.alwaysPlaying();
        for (const QString& t : tracks) {
            const bool inSome = std::any_of(valid.begin(), valid.end(),
                                            [&](const QStringList& s) { return s.contains(t); });
            const bool inAll = std::all_of(valid.begin(), valid.end(),
                                           [&](const QStringList& s) { return s.contains(t); });
            // Never-playing must match exactly; always-playing is only checked to hold in every
            // valid selection.
            EXPECT_EQ(never.contains(t), !inSome) << t.toStdString();
            if (always.contains(t)) {
                EXPECT_TRUE(inAll) << t.toStdString();
            }
            unplayable += never.contains(t);
        }
        // G itself counts as never playing only when the empty selection is the sole valid one.
        EXPECT_EQ(never.contains("G"), valid.size() == 1 && valid.first().isEmpty());
    }
    // Guards that the random draw exercises the unplayable case at all.
    EXPECT_GT(unplayable, 10) << "the pieces drawn hold unplayable tracks";
}
