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
#include <QMimeData>
#include <QScrollArea>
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

} // namespace
