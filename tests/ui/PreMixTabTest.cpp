// The Mix-rules page of the real main window: the rules list, the desk, its
// master strip, the mini player and the structure tree, wired together on
// a project made by the test.
#include "ProjectWindowFixture.h"

#include "DlgInputUI.h"
#include "KButton.h"
#include "KDragDropTreeView.h"
#include "KMasterMix.h"
#include "KSlider.h"
#include "KSliderVol.h"
#include "KSuperUI.h"
#include "KTreeModel.h"
#include "KVolumeUI.h"
#include "KVolumeWdg.h"
#include "MessageBoxAnswerer.h"
#include "MiniPlayerUI.h"
#include "PreMixView.h"
#include "QLXAction.h"
#include "RulesListView.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace
{

class PreMixTab : public ProjectWindow
{
protected:
    void SetUp() override
    {
        ProjectWindow::SetUp();
        newProject();
    }

    PreMixView* tab() { return window->preMixView(); }
    KSuperUI* desk() { return tab()->desk(); }
    RulesListView* rules() { return tab()->rulesList(); }

    // Tracks of tones written in `dir` (the test's folder when empty), in the
    // structure as groups of tracks.
    void structure(const QList<QPair<QString, QStringList>>& groups, const std::string& dir = {})
    {
        for (const auto& [group, tracks] : groups) {
            for (const QString& t : tracks)
                ASSERT_FALSE(doc()->addTrack(tone(t + ".wav", 1, dir), t).isEmpty());
            doc()->createGroupWithRemovingElements(group, tracks, 0, int(tracks.size()));
        }
    }

    void showTab(int page = 2)
    {
        window->selectPage(page);
        QCoreApplication::processEvents();
    }

    // Fills and confirms the next rule-name dialog.
    static void answerRuleDialog(const QString& name, const QString& description = {})
    {
        onModal<DlgInputUI>([name, description](DlgInputUI* dialog) {
            dialog->setTexts(name, description);
            dialog->accept();
        });
    }

    // The names dragged out of the page's structure tree and dropped on the desk.
    void dragFromTree(const QStringList& names)
    {
        KTreeModel* model = tab()->treeView()->treeModel();
        QModelIndexList indexes;
        for (const QString& name : names) {
            indexes << model->getIndex(name);
            ASSERT_TRUE(indexes.last().isValid()) << name.toStdString();
        }
        std::unique_ptr<QMimeData> data(model->mimeData(indexes));
        ASSERT_TRUE(data->hasFormat(QStringLiteral("Quelm/eltNames")));
        QWidget* viewport = desk()->getVolumeUI()->scrollArea()->viewport();
        const QPoint at = viewport->mapTo(desk(), QPoint(5, 50));
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(desk(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(desk(), &drop);
        QCoreApplication::processEvents();
    }

    // A rule made from the list's "Créer..." with the names dropped on the desk.
    void ruleWith(const QString& rule, const QStringList& names)
    {
        answerRuleDialog(rule);
        tab()->newRule();
        ASSERT_EQ(desk()->currentRule(), RulesListView::groupName(rule));
        dragFromTree(names);
    }

    template <typename T> T* control(const QString& elt, const char* name)
    {
        KVolumeWdg* strip = desk()->getVolumeUI()->strip(elt);
        return strip ? strip->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    void undo() { window->actions()->action(QLXAction::Undo)->trigger(); }
    void redo() { window->actions()->action(QLXAction::Redo)->trigger(); }
    QString status() const { return window->statusBar()->currentMessage(); }

    // The desk as the author sees it, with the document under it: the rule
    // and its members, each strip's label, level, mute, solo and pan, and
    // the default level of every element (the rules may move several).
    // Each strip must show its own element as the document has it.
    QString deskState()
    {
        const QString rule = desk()->currentRule();
        const QStringList members = rule.isEmpty() ? QStringList() : doc()->getSubElt(rule);
        QStringList lines{"rule " + rule + ": " + sorted(members).join(' ')};
        const QStringList strips = desk()->getVolumeUI()->getListElt();
        EXPECT_EQ(sorted(strips), sorted(members)) << "the desk shows the rule's members";
        for (const QString& elt : sorted(strips)) {
            const QString label = control<QLabel>(elt, "nameBox")->text();
            const int level = control<QAbstractSlider>(elt, "levelSlider")->value();
            const bool mute = control<QAbstractButton>(elt, "muteButton")->isChecked();
            const bool solo = control<QAbstractButton>(elt, "soloButton")->isChecked();
            const int pan = control<QAbstractSlider>(elt, "panSlider")->value();
            EXPECT_EQ(label, elt);
            EXPECT_EQ(level, doc()->getDefEltLevel(elt)) << elt.toStdString();
            EXPECT_EQ(mute, doc()->getEltMute(elt)) << elt.toStdString();
            EXPECT_EQ(solo, doc()->getEltSolo(elt)) << elt.toStdString();
            EXPECT_EQ(pan, qRound(doc()->getPan(elt) * 100)) << elt.toStdString();
            lines << QStringLiteral("%1 \"%2\" level %3 mute %4 solo %5 pan %6")
                         .arg(elt, label)
                         .arg(level)
                         .arg(mute)
                         .arg(solo)
                         .arg(pan);
        }
        for (const QString& elt : sorted(doc()->getElementNames()))
            if (doc()->isTrack(elt) || doc()->isGroup(elt))
                lines << elt + " default " + QString::number(doc()->getDefEltLevel(elt));
        return lines.join('\n');
    }
};

// The steps a seeded author takes on the desk: a draw from a linear
// congruential generator, so that a seed always means the same run.
class DeskAuthor
{
public:
    explicit DeskAuthor(quint32 seed) : m_state(seed) {}
    int below(int count)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int((m_state >> 8) % quint32(count));
    }
    template <typename T> const T& pick(const QList<T>& list)
    {
        return list.at(below(int(list.size())));
    }

private:
    quint32 m_state;
};

TEST_F(PreMixTab, TreeElementsDroppedWithoutARuleMakeANewRuleOnceTheDropIsOver)
{
    structure({{"G", {"a", "b"}}, {"H", {"c"}}});
    showTab();
    ASSERT_TRUE(desk()->currentRule().isEmpty());

    answerRuleDialog("verse", "intro");
    dragFromTree({"a", "c"});
    QCoreApplication::processEvents();

    const QString group = RulesListView::groupName("verse");
    EXPECT_EQ(doc()->getSubElt(group), QStringList({"a", "c"}));
    EXPECT_EQ(doc()->getEltDesc(group), "intro");
    EXPECT_EQ(desk()->currentRule(), group);
    EXPECT_EQ(desk()->getVolumeUI()->getListElt(), QStringList({"a", "c"}));
    ASSERT_EQ(rules()->table()->rowCount(), 1);
    EXPECT_EQ(rules()->table()->item(0, 1)->text(), "a  c  ");
}

TEST_F(PreMixTab, CreatingAndSwitchingRulesFromTheMenuTheDeskAndTheList)
{
    structure({{"G", {"a", "b"}}});
    showTab(0);

    // The menu entry shows the page and asks for the rule.
    answerRuleDialog("one");
    window->actions()->action(QLXAction::CreateRule)->trigger();
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_EQ(desk()->currentRule(), RulesListView::groupName("one"));
    dragFromTree({"a"});

    // The desk's own "Créer ..." runs the same creation; the rule being
    // edited is offered for saving first.
    {
        MessageBoxAnswerer save({QMessageBox::YesRole});
        answerRuleDialog("two");
        tab()->createAction()->trigger();
        EXPECT_EQ(save.texts().size(), 1);
    }
    EXPECT_EQ(desk()->currentRule(), RulesListView::groupName("two"));
    EXPECT_EQ(desk()->getVolumeUI()->getNbElt(), 0);
    EXPECT_EQ(doc()->rulesNames().size(), 2);

    // Opening the first rule from the list puts its element back on the desk.
    const int row = int(rules()->ruleGroups().indexOf(RulesListView::groupName("one")));
    ASSERT_GE(row, 0);
    rules()->table()->setCurrentCell(row, 0);
    rules()->editRule_slot();
    EXPECT_EQ(desk()->currentRule(), RulesListView::groupName("one"));
    EXPECT_EQ(desk()->getVolumeUI()->getListElt(), QStringList({"a"}));

    // Coming back to the page reopens the list's current rule.
    showTab(0);
    showTab(2);
    EXPECT_EQ(desk()->currentRule(), RulesListView::groupName("one"));
    EXPECT_EQ(desk()->getVolumeUI()->getListElt(), QStringList({"a"}));
}

TEST_F(PreMixTab, FadersAndTheMasterStripWriteTheDocument)
{
    structure({{"G", {"a", "b"}}});
    showTab();
    ruleWith("r", {"a", "b"});

    auto* fader = control<KSliderVol>("a", "levelSlider");
    ASSERT_NE(fader, nullptr);
    fader->setValue(-30);
    EXPECT_EQ(doc()->getDefEltLevel("a"), -30);

    KMasterMix* master = desk()->getMasterMix();
    master->levelSlider()->setValue(-60);
    EXPECT_EQ(doc()->getMasterLvl(), -60);
    master->findChild<KSlider*>(QStringLiteral("masterPanSlider"))->setValue(-40);
    EXPECT_DOUBLE_EQ(doc()->getMasterPan(), -0.4);

    // Values set elsewhere show when the page is opened again.
    {
        MessageBoxAnswerer save({QMessageBox::YesRole});
        showTab(0);
    }
    EXPECT_EQ(doc()->getDefEltLevel("a"), -30);
    doc()->setMasterLvl(-90);
    doc()->setMasterPan(0.5);
    showTab(2);
    EXPECT_EQ(master->levelSlider()->value(), -90);
    EXPECT_EQ(master->findChild<KSlider*>(QStringLiteral("masterPanSlider"))->value(), 50);
}

TEST_F(PreMixTab, ThePlayersMuteActsOnlyWhileTheDeskHoldsElements)
{
    structure({{"G", {"a", "b"}}});
    showTab();
    KButton* mute = tab()->miniPlayer()->muteButton();

    answerRuleDialog("r");
    tab()->newRule();
    EXPECT_FALSE(tab()->isActive());
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_FALSE(desk()->isAllMuted());
    EXPECT_EQ(tab()->miniPlayer()->savedMuteLevel(), -1);

    dragFromTree({"a", "b"});
    EXPECT_TRUE(tab()->isActive());
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_TRUE(desk()->isAllMuted());
    EXPECT_TRUE(doc()->getEltMute("a"));
    EXPECT_TRUE(doc()->getEltMute("b"));
    EXPECT_NE(tab()->miniPlayer()->savedMuteLevel(), -1);

    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_FALSE(desk()->isAllMuted());
    EXPECT_FALSE(doc()->getEltMute("a"));
    EXPECT_EQ(tab()->miniPlayer()->savedMuteLevel(), -1);
}

TEST_F(PreMixTab, ARuleLeftUnsavedGoesWithItsProject)
{
    structure({{"G", {"a", "b"}}});
    showTab();
    ruleWith("r", {"a"});
    control<KSliderVol>("a", "levelSlider")->setValue(-30);
    ASSERT_TRUE(desk()->isModified());

    window->closeProject(false);
    newProject();
    structure({{"G", {"a", "b"}}});
    MessageBoxAnswerer boxes;
    showTab(0);
    showTab(2);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(desk()->currentRule().isEmpty());
    EXPECT_EQ(rules()->table()->rowCount(), 0);
}

// With QUELM_PREMIX_PROJECT_DIR set, the project and its audio files stay
// in that folder (a project to look at the page with).
TEST_F(PreMixTab, ARuleOfFiveElementsComesBackWithTheSavedProject)
{
    const QByteArray keep = qgetenv("QUELM_PREMIX_PROJECT_DIR");
    const std::string dir = keep.isEmpty() ? folder.path() : keep.toStdString();
    structure({{"Drums", {"Kick", "Snare"}}, {"Keys", {"Piano", "Organ"}}, {"Voice", {"Lead"}}},
              dir);
    showTab();
    const QStringList five = {"Kick", "Snare", "Piano", "Organ", "Lead"};
    ruleWith("Couplet", five);
    control<KSliderVol>("Piano", "levelSlider")->setValue(-45);
    control<KSliderVol>("Lead", "levelSlider")->setValue(20);
    rules()->saveRule_slot();

    const QString project = QString::fromStdString(dir) + QStringLiteral("/rules.qlprj");
    ASSERT_TRUE(window->writeProject(project));
    window->closeProject(false);
    ASSERT_TRUE(window->loadProject(project)) << window->lastLoadError().toStdString();
    showTab();

    const QString group = RulesListView::groupName("Couplet");
    ASSERT_EQ(rules()->ruleGroups(), QStringList({group}));
    rules()->table()->setCurrentCell(0, 0);
    rules()->editRule_slot();
    EXPECT_EQ(desk()->getVolumeUI()->getNbElt(), 5);
    EXPECT_EQ(doc()->getDefEltLevel("Piano"), -45);
    EXPECT_EQ(control<KSliderVol>("Lead", "levelSlider")->value(), 20);
}

// Undoing a mute on the desk gives back the strips as they were, each over
// its own element, and the history goes on both ways.
TEST_F(PreMixTab, UndoingAMuteKeepsEveryStripOnItsElementAndTheHistoryMoving)
{
    structure({{"Harmony", {"Pad", "Keys"}}, {"Rhythm", {"Drums", "Bass"}}});
    showTab();
    answerRuleDialog("R1");
    dragFromTree({"Harmony"});
    QCoreApplication::processEvents();
    ASSERT_EQ(desk()->currentRule(), RulesListView::groupName("R1"));
    dragFromTree({"Drums"});
    doc()->endGesture();
    const QString unmuted = deskState();
    control<QAbstractButton>("Harmony", "muteButton")->click();
    doc()->endGesture();
    ASSERT_TRUE(doc()->getEltMute("Harmony"));
    const QString muted = deskState();

    undo();
    EXPECT_EQ(status(), "Annulé : Muet de « Harmony »");
    EXPECT_EQ(deskState(), unmuted);
    EXPECT_EQ(control<QLabel>("Drums", "nameBox")->text(), "Drums");
    EXPECT_EQ(rules()->table()->item(0, 1)->text(), "Harmony  Drums  ");

    redo();
    EXPECT_EQ(status(), "Rétabli : Muet de « Harmony »");
    EXPECT_EQ(deskState(), muted);
    undo();
    undo();
    EXPECT_EQ(status(), "Annulé : Ajouter « Drums » à la règle « R1 »");
    EXPECT_EQ(desk()->getVolumeUI()->getListElt(), QStringList{"Harmony"});
    redo();
    EXPECT_EQ(deskState(), unmuted);

    // The fader moves its own element's level.
    const int rhythm = doc()->getDefEltLevel("Rhythm");
    control<QAbstractSlider>("Drums", "levelSlider")->setValue(-81);
    doc()->endGesture();
    EXPECT_EQ(doc()->getDefEltLevel("Drums"), -81);
    EXPECT_EQ(doc()->getDefEltLevel("Rhythm"), rhythm);
}

// A seeded run of desk edits, undos and redos: after every undo the desk
// and the document are as they were before the step, after every redo as
// they were after it, and each strip shows its own element throughout.
TEST_F(PreMixTab, SeededDeskEditsUndoAndRedoToEveryState)
{
    for (quint32 seed : {7u, 19u, 2024u}) {
        SCOPED_TRACE(seed);
        window->closeProject(false);
        newProject();
        structure({{"Harmony", {"Pad", "Keys"}}, {"Rhythm", {"Drums", "Bass"}}});
        showTab();
        ruleWith("R" + QString::number(seed), {"Harmony"});
        doc()->endGesture();
        DeskAuthor author(seed);
        const QStringList elements = {"Harmony", "Rhythm", "Pad", "Keys", "Drums", "Bass"};
        QStringList undone; // the states before the steps that can be undone
        QStringList redone; // the states after the steps that can be redone
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            const QString before = deskState();
            const QStringList strips = desk()->getVolumeUI()->getListElt();
            const int choice = author.below(9);
            if ((choice == 7 && !undone.isEmpty()) || (choice == 8 && !redone.isEmpty())) {
                const bool back = choice == 7;
                QStringList& from = back ? undone : redone;
                QStringList& to = back ? redone : undone;
                back ? undo() : redo();
                EXPECT_FALSE(status().endsWith(": ")) << "the step is named";
                ASSERT_EQ(deskState(), from.takeLast());
                to << before;
                continue;
            }
            const int steps = doc()->undoCount();
            const QString elt = strips.isEmpty() ? QString() : author.pick(strips);
            if (elt.isEmpty() || choice == 0) {
                dragFromTree({author.pick(elements)});
            } else if (choice == 1 || choice == 7) {
                control<QAbstractSlider>(elt, "levelSlider")->setValue(10 * author.below(31) - 240);
            } else if (choice == 2 || choice == 8) {
                control<QAbstractButton>(elt, "muteButton")->click();
            } else if (choice == 3) {
                control<QAbstractButton>(elt, "soloButton")->click();
            } else if (choice == 4) {
                control<QAbstractSlider>(elt, "panSlider")->setValue(25 * author.below(9) - 100);
            } else if (choice == 5) {
                control<QAbstractButton>(elt, "removeButton")->click();
            } else {
                const QList<const char*> modes = {"freeButton", "linkButton", "lockButton"};
                control<QAbstractButton>(elt, author.pick(modes))->click();
            }
            doc()->endGesture();
            QCoreApplication::processEvents();
            if (doc()->undoCount() > steps) {
                EXPECT_EQ(doc()->undoCount(), steps + 1) << "one action, one step";
                undone << before;
                redone.clear();
            } else {
                EXPECT_EQ(deskState(), before) << "an edit that left no step changed nothing";
            }
        }
        // Back through every step of the run, and forward again.
        const QString last = deskState();
        while (!undone.isEmpty()) {
            redone << deskState();
            undo();
            ASSERT_EQ(deskState(), undone.takeLast());
        }
        while (!redone.isEmpty()) {
            redo();
            ASSERT_EQ(deskState(), redone.takeLast());
        }
        EXPECT_EQ(deskState(), last);
    }
}

} // namespace
