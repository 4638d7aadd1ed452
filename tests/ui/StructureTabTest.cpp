// The Structure page of the main window: the tree's and the library's
// menus, keys and double clicks, and the operations behind them on a real
// document (groups from a selection, deletions, the track edit dialog,
// element colours, track properties).
#include "DlgInputUI.h"
#include "DlgNewGroupUI.h"
#include "DlgProperty.h"
#include "EltPropUI.h"
#include "KColorBox.h"
#include "KColorBoxDlg.h"
#include "KDDMenuTV.h"
#include "KDragMenuLV.h"
#include "KTreeModel.h"
#include "MessageBoxAnswerer.h"
#include "QLXAction.h"
#include "ProjectWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using Names = QStringList;

// Ids of a menu's actions, -1 for a separator.
QList<int> menuIds(const QMenu* menu)
{
    QList<int> ids;
    QLXAction* actions = DiduzuziDizivaZO::instance()->actions();
    for (QAction* entry : menu->actions()) {
        int id = -1;
        // Scans action ids 0 to 52 and keeps the last match. Separators skip the scan and stay -1,
        // as does any action with no id in that range.
        for (int k = 0; k <= 52 && !entry->isSeparator(); ++k)
            if (actions->action(k) == entry)
                id = k;
        ids << id;
    }
    return ids;
}

class StructureTab : public ProjectWindow
{
protected:
    // Library: d, e. Structure: G (a, b), Empty (no element), c at the top.
    void SetUp() override
    {
        // The base fixture runs first, so the window and document exist before the new project is
        // made.
        ProjectWindow::SetUp();
        newProject();
        for (const char* name : {"a", "b", "c", "d", "e"})
            ASSERT_FALSE(doc()->addTrack(tone(QString(name) + ".wav"), name).isEmpty());
        // a and b are taken from where they were and placed in the new group G.
        ASSERT_TRUE(doc()->createGroupWithRemovingElements("G", {"a", "b"}, 0, 2));
        // An empty element list gives the group without elements that the menu test uses.
        ASSERT_TRUE(doc()->createGroupWithRemovingElements("Empty", {}, 0, 0));
        // Taking c out of the import group leaves it at the top level with no parent, as the next
        // line checks.
        ASSERT_TRUE(doc()->removeEltFromGroup(KObjFile::ImportAudioGrpName, "c"));
        ASSERT_EQ(doc()->getParent("c"), QString());
        // Expanding the tree gives every row a visible rectangle, which treePoint needs in order
        // to click it.
        tree()->expandAll();
        // Marks the project as saved, so a test can tell whether an operation made it unsaved.
        window->setSavedProject(true);
    }

    KDDMenuTV* tree() { return static_cast<KDDMenuTV*>(window->treeView()); }
    KDragMenuLV* library() { return static_cast<KDragMenuLV*>(window->trackList()); }
    QAction* action(int id) { return window->actions()->action(id); }

    QPoint treePoint(const QString& name)
    {
        // Reports a name missing from the model before its row's centre is used as a click point.
        const QModelIndex index = tree()->treeModel()->getIndex(name);
        EXPECT_TRUE(index.isValid()) << qPrintable(name);
        return tree()->visualRect(index).center();
    }
    QPoint libraryPoint(const QString& name)
    {
        const QList<QListWidgetItem*> items = library()->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << qPrintable(name);
        // value(0) yields a null item instead of indexing past the end when nothing matched.
        return library()->visualItemRect(items.value(0)).center();
    }
    // The tree's rows, from the top, as the user sees them.
    bool inTree(const QString& name) { return tree()->treeModel()->getIndex(name).isValid(); }
    bool inLibrary(const QString& name)
    {
        // Only an exact, whole-name match counts.
        return !library()->findItems(name, Qt::MatchExactly).isEmpty();
    }
};

struct MenuCase {
    const char* clicked; // "" for empty space
    // The ids menuIds must return, in menu order.
    QList<int> entries;
};

TEST_F(StructureTab, TreeMenuDependsOnWhatIsUnderTheRightClick)
{
    const MenuCase cases[] = {
        {"", {16}},
        {"G", {18, 19, 17, 48}},
        {"a", {39, 40, 47}},
        {"c", {39, 40, 47}},
        // A group without elements is offered the tracks' entries.
        {"Empty", {39, 40, 47}},
    };
    for (const MenuCase& c : cases) {
        const QString name = QString::fromUtf8(c.clicked);
        // The empty-name case clicks near the bottom left of the viewport, below the rows, to land
        // on empty space.
        const QPoint at = name.isEmpty() ? QPoint(5, tree()->viewport()->height() - 5)
                                         : treePoint(name);
        QTest::mouseClick(tree()->viewport(), Qt::RightButton, {}, at);
        // The right click also selects what it lands on; on empty space the selection becomes "".
        EXPECT_EQ(tree()->getSelectedItem(), name);
        QMenu* shown = nullptr;
        // Exactly one of the three menus may be visible; a second visible one fails the check
        // inside the loop.
        for (QMenu* menu : {tree()->groupMenu(), tree()->tracksMenu(), tree()->emptyMenu()})
            if (menu->isVisible()) {
                EXPECT_EQ(shown, nullptr) << c.clicked;
                shown = menu;
            }
        ASSERT_NE(shown, nullptr) << c.clicked;
        EXPECT_EQ(menuIds(shown), c.entries) << c.clicked;
        // Hidden before the next case, so this menu's visibility does not affect the next check.
        shown->hide();
    }
}

TEST_F(StructureTab, LibraryMenuDependsOnTheSelectionNotOnTheClick)
{
    // This point lies in empty space, yet the menu shown depends only on the selection.
    QTest::mouseClick(library()->viewport(), Qt::RightButton, {}, QPoint(5, 150));
    EXPECT_TRUE(library()->emptyMenu()->isVisible());
    EXPECT_EQ(menuIds(library()->emptyMenu()), (QList<int>{12}));
    library()->emptyMenu()->hide();

    library()->setSelection({"d"});
    QTest::mouseClick(library()->viewport(), Qt::RightButton, {}, QPoint(5, 150));
    EXPECT_TRUE(library()->tracksMenu()->isVisible());
    // The -1 entries are separators.
    EXPECT_EQ(menuIds(library()->tracksMenu()), (QList<int>{17, 14, -1, 12, -1, 47}));
    EXPECT_EQ(library()->getSelectedItems(), Names{"d"});
    library()->tracksMenu()->hide();
}

TEST_F(StructureTab, DeleteInTheTreeTakesATrackOutWithoutAQuestion)
{
    // a sits in group G and c at the top level; both go back to the import group without a
    // question.
    for (const char* track : {"a", "c"}) {
        MessageBoxAnswerer answerer;
        tree()->setSelectedItem(track);
        QTest::keyClick(tree(), Qt::Key_Delete);
        EXPECT_TRUE(answerer.texts().isEmpty()) << track;
        EXPECT_TRUE(doc()->isTrack(track)) << track;
        EXPECT_EQ(doc()->getParent(track), KObjFile::ImportAudioGrpName) << track;
        EXPECT_FALSE(inTree(track)) << track;
        EXPECT_TRUE(inLibrary(track)) << track;
    }
    EXPECT_EQ(doc()->getSubElt("G"), Names{"b"});
    // Removing a track marks the project as unsaved.
    EXPECT_FALSE(window->isSaved());
}

TEST_F(StructureTab, DeletingAGroupAsksFirstAndSendsItsTracksToTheLibrary)
{
    tree()->setSelectedItem("G");
    {
        // Answering with NoRole refuses, so the group stays.
        MessageBoxAnswerer answerer({QMessageBox::NoRole});
        QTest::keyClick(tree(), Qt::Key_Backspace);
        EXPECT_EQ(answerer.texts(), Names{"Supprimer le groupe sélectionné ?"});
        EXPECT_TRUE(doc()->isGroup("G"));
    }
    MessageBoxAnswerer answerer({QMessageBox::YesRole});
    // Delete acts the same as Backspace, and this time the answer is yes.
    QTest::keyClick(tree(), Qt::Key_Delete);
    EXPECT_FALSE(doc()->isGroup("G"));
    EXPECT_FALSE(inTree("G"));
    EXPECT_TRUE(inLibrary("a") && inLibrary("b"));
}

TEST_F(StructureTab, DeletingTracksStopsAtTheFirstFailure)
{
    library()->setSelection({"d"});
    {
        MessageBoxAnswerer refuse({QMessageBox::NoRole});
        QTest::keyClick(library(), Qt::Key_Delete);
        EXPECT_EQ(refuse.texts(), Names{"Supprimer les pistes sélectionnées ?"});
        EXPECT_TRUE(doc()->isTrack("d"));
    }

    // Three tracks; the second is renamed away as soon as the first goes,
    // so that removing it by its old name fails.
    ASSERT_TRUE(doc()->removeEltFromGroup("G", "a"));
    library()->setSelection({"a", "d", "e"});
    // The selection comes back in the library's order, not in the order it was passed.
    ASSERT_EQ(library()->getSelectedItems(), (Names{"d", "e", "a"}));
    // The connection is held in a shared_ptr captured by the handler, so the handler can
    // disconnect itself after the first removal.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(doc(), &KCtrlFile::removedElement, [this, once](const QString&) {
        QObject::disconnect(*once);
        // Renaming e makes its later removal by the old name fail, so deletion stops there and
        // leaves e2 and a.
        doc()->renameElt("e", "e2");
    });
    {
        MessageBoxAnswerer answerer({QMessageBox::YesRole});
        QTest::keyClick(library(), Qt::Key_Delete);
        // Only the confirmation question appears; the failure adds no message box.
        EXPECT_EQ(answerer.texts().size(), 1);
    }
    EXPECT_FALSE(doc()->isTrack("d"));
    EXPECT_TRUE(doc()->isTrack("e2"));
    EXPECT_TRUE(doc()->isTrack("a"));
    // The tracks that survive stay selected, with e listed under its new name.
    EXPECT_EQ(library()->getSelectedItems(), (Names{"e2", "a"}));

    // With nothing in the way, all go and the selection with them.
    MessageBoxAnswerer answerer({QMessageBox::YesRole});
    QTest::keyClick(library(), Qt::Key_Delete);
    EXPECT_FALSE(doc()->isTrack("e2"));
    EXPECT_FALSE(doc()->isTrack("a"));
    EXPECT_TRUE(library()->getSelectedItems().isEmpty());
}

TEST_F(StructureTab, TrackEditDialogAcceptsOnlyAFreeName)
{
    const QString path = doc()->getTrackPath("d");
    library()->setSelection({"d"});
    bool ran = false;
    onModal<DlgInputUI>([&ran, path](DlgInputUI* dialog) {
        ran = true;
        EXPECT_EQ(dialog->windowTitle(), "Propriété de la piste");
        // The dialog shows the file path and the current name.
        EXPECT_EQ(dialog->getTexts(), (Names{path, "d"}));
        auto* name = dialog->findChild<QLineEdit*>("lineEdit2");
        EXPECT_FALSE(dialog->okButton()->isEnabled());
        // A group's name, another track's name, an empty name and the unchanged name all keep OK
        // disabled.
        for (const char* text : {"G", "e", "", "d"}) {
            name->setText(text);
            EXPECT_FALSE(dialog->okButton()->isEnabled()) << text;
        }
        name->setText("Kick");
        EXPECT_TRUE(dialog->okButton()->isEnabled());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    // Return on the library selection opens the track edit dialog.
    QTest::keyClick(library(), Qt::Key_Return);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(doc()->isElement("d"));
    EXPECT_EQ(doc()->getTrackPath("Kick"), path);
    EXPECT_EQ(library()->getSelectedItems(), Names{"Kick"});
}

TEST_F(StructureTab, GroupIsMadeFromTheLibrarySelectionOrInsideTheTreeGroup)
{
    library()->setSelection({"d"});
    onModal<DlgNewGroupUI>([](DlgNewGroupUI* dialog) {
        EXPECT_EQ(DlgNewGroupUI::listItems(dialog->eltList()), (Names{"d"}));
        dialog->nameLineEdit()->setText("Drums");
        dialog->okButton()->click();
    });
    // Nothing is selected in the tree; the library's selection of d fills the new group.
    action(QLXAction::CreateGroupRightButton)->trigger();
    EXPECT_EQ(doc()->getSubElt("Drums"), (Names{"d"}));
    EXPECT_TRUE(inTree("Drums") && inTree("d"));
    EXPECT_FALSE(inLibrary("d"));
    // Placed tracks leave the library, and the library selection is emptied.
    EXPECT_TRUE(library()->getSelectedItems().isEmpty());

    // Nothing selected in the library: the tree's group is where the new one goes.

    tree()->setSelectedItem("G");
    bool located = false;
    onModal<DlgNewGroupUI>([&located](DlgNewGroupUI* dialog) {
        // The group box preselects the group selected in the tree.
        located = dialog->comboBox()->currentText() == "G";
        dialog->reject();
    });
    action(QLXAction::CreateGroupRightButton)->trigger();
    EXPECT_TRUE(located);
}

TEST_F(StructureTab, DoubleClicksOpenTheGroupDialogOrTheTrackProperties)
{
    bool modifying = false;
    // A double click on a group opens the dialog filled in for modifying it. Rejecting leaves G
    // unchanged.
    onModal<DlgNewGroupUI>([&modifying](DlgNewGroupUI* dialog) {
        modifying = dialog->nameLineEdit()->text() == "G" &&
                    DlgNewGroupUI::listItems(dialog->eltList()) == Names{"a", "b"};
        dialog->reject();
    });
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, treePoint("G"));
    EXPECT_TRUE(modifying);
    EXPECT_EQ(doc()->getSubElt("G"), (Names{"a", "b"}));

    QString shown;
    QString title;
    onModal<DlgProperty>([&shown, &title](DlgProperty* dialog) {
        title = dialog->windowTitle();
        shown = dialog->findChild<EltPropUI*>()->shownName();
        dialog->reject();
    });
    // A double click on a library track opens its properties dialog instead.
    QTest::mouseDClick(library()->viewport(), Qt::LeftButton, {}, libraryPoint("e"));
    EXPECT_EQ(title, "Propriétés de la piste");
    EXPECT_EQ(shown, "e");
    // The double click leaves no track selected.
    EXPECT_TRUE(library()->getSelectedItems().isEmpty());
    EXPECT_TRUE(window->isSaved()) << "dialogs closed unused change nothing";
}

// Once every track is placed the library is empty, which is the usual state
// of a project under way: the group commands still work.
TEST_F(StructureTab, WithEveryTrackPlacedTheGroupCommandsStillWork)
{
    ASSERT_TRUE(doc()->createGroupWithRemovingElements("Rest", {"d", "e"}, 0, 2));
    // Moving d and e into Rest empties the library.
    ASSERT_EQ(library()->count(), 0);
    tree()->expandAll();

    int modifyDialogs = 0;
    // Two routes to the modify dialog: a double click, and a click followed by the ModifyGroup
    // action.
    const std::function<void()> ways[] = {
        [&] { QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, treePoint("G")); },
        [&] {
            QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, treePoint("G"));
            action(QLXAction::ModifyGroup)->trigger(); // the tool bar's and the menu's entry
        },
    };
    for (const auto& way : ways) {
        MessageBoxAnswerer answerer;
        onModal<DlgNewGroupUI>([&modifyDialogs](DlgNewGroupUI* dialog) {
            // Only dialogs opened for G are counted, so a creation dialog would not count.
            if (dialog->nameLineEdit()->text() == "G")
                ++modifyDialogs;
            dialog->reject();
        });
        way();
        // Neither route may show a message box.
        EXPECT_TRUE(answerer.texts().isEmpty());
    }
    EXPECT_EQ(modifyDialogs, 2);

    MessageBoxAnswerer answerer;
    bool creating = false;
    onModal<DlgNewGroupUI>([&creating](DlgNewGroupUI* dialog) {
        // An empty name field marks the creation dialog.
        creating = dialog->nameLineEdit()->text().isEmpty();
        dialog->reject();
    });
    action(QLXAction::CreateGroup)->trigger();
    EXPECT_TRUE(creating);
    EXPECT_TRUE(answerer.texts().isEmpty()) << qPrintable(answerer.texts().join('|'));
}

TEST_F(StructureTab, ColourGoesToTheElementAndBelowItsDirectElements)
{
    // Inner holds d and is then placed in G, so d is two levels below G.
    ASSERT_TRUE(doc()->createGroupWithRemovingElements("Inner", {"d"}, 0, 1));
    ASSERT_TRUE(doc()->addEltInGroup("G", "Inner"));
    const QColor red(255, 0, 0);
    ASSERT_TRUE(doc()->setEltColor("d", red, false));

    // Left without a pick: nothing changes.
    onModal<KColorBoxDlg>([](KColorBoxDlg* dialog) { dialog->accept(); });
    // Accepting without picking a colour leaves d red.
    window->colorSelection_slot("G", QPoint(200, 200));
    EXPECT_EQ(doc()->getEltColor("d"), red);

    // The last colour of the palette is white.
    onModal<KColorBoxDlg>([](KColorBoxDlg* dialog) {
        KColorBox* box = dialog->box();
        // The point is computed from the box's current size rather than from fixed pixels.
        const QPoint lastCell(int(box->width() * 0.91) - 4, box->height() / 2);
        QTest::mouseClick(box, Qt::LeftButton, {}, lastCell);
    });
    window->colorSelection_slot("G", QPoint(200, 200));
    // White reaches G, its direct elements a, b and Inner, and d inside Inner.
    for (const char* name : {"G", "a", "b", "Inner", "d"})
        EXPECT_EQ(doc()->getEltColor(name), QColor(Qt::white)) << name;
    // c is outside G, and an invalid colour means it was never given one.
    EXPECT_FALSE(doc()->getEltColor("c").isValid());
}

} // namespace
