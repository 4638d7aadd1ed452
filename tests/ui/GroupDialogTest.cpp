// The group dialog (create and modify) and the group properties panel,
// through real widgets on a real document.
#include "DlgNewGroupUI.h"
#include "FacadeFixture.h"
#include "GroupPropUI.h"
#include "MessageBoxAnswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Items = QStringList;

// Selects the rows holding these names.
void selectNames(QListView* list, const QStringList& names)
{
    // Clearing first makes each call replace the previous selection. Names are looked up in the
    // list's current order because rows move between the lists as the test goes on.
    list->clearSelection();
    const QStringList items = DlgNewGroupUI::listItems(list);
    for (const QString& name : names)
        list->selectionModel()->select(list->model()->index(items.indexOf(name), 0),
                                       QItemSelectionModel::Select);
}

// Runs `act` on the group dialog once its exec() has started.
void whenDialogRuns(std::function<void(DlgNewGroupUI*)> act)
{
    // A zero-delay single shot fires only once an event loop runs. Here that is the loop started
    // by exec(), so by then the dialog is the active modal widget.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<DlgNewGroupUI*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// Each test gets a fresh document in f and a parent widget for its dialogs.
struct GroupDialogTest : ::testing::Test {
    FacadeFixture f;
    QWidget parent;

    // Top: G1 {G2 {c}, a}, G3 {d}; library: b.
    void buildTree()
    {
        // G2 is created before G1 so that G1 can list it as a member.
        f.group(QStringLiteral("G2"), {QStringLiteral("c")});
        f.group(QStringLiteral("G1"), {QStringLiteral("G2"), QStringLiteral("a")});
        f.group(QStringLiteral("G3"), {QStringLiteral("d")});
        f.track(QStringLiteral("b"));
    }

    // A modify dialog set up as the structure tab does it.
    std::unique_ptr<DlgNewGroupUI> modifyDialog(const QString& group)
    {
        // These calls follow the structure tab's order. The string form of setParent takes the
        // group's current location by name; it does not set a widget parent.
        auto dialog = std::make_unique<DlgNewGroupUI>(&f.doc, NGModify, &parent);
        dialog->setEltInGrp(f.doc.getSubElt(group));
        dialog->setMinMaxPlay(f.doc.getGroupMinPlay(group), f.doc.getGroupMaxPlay(group));
        dialog->setParent(f.doc.getParent(group));
        dialog->setName(group);
        return dialog;
    }
};

// With an empty project the location combo holds only the top entry, both add buttons and OK stay
// disabled, and the play counts have nothing to count.
TEST_F(GroupDialogTest, ProjectWithoutTracksOffersNothingToAdd)
{
    DlgNewGroupUI dialog(&f.doc, NGCreate, &parent);
    EXPECT_TRUE(DlgNewGroupUI::listItems(dialog.trackList()).isEmpty());
    EXPECT_FALSE(dialog.addTrackButton()->isEnabled());
    EXPECT_FALSE(dialog.addGrpButton()->isEnabled());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    ASSERT_EQ(dialog.comboBox()->count(), 1);
    EXPECT_EQ(dialog.comboBox()->itemText(0), QStringLiteral("Ma musique Quelm"));
    EXPECT_FALSE(dialog.minSpinBox()->isEnabled());
    EXPECT_EQ(dialog.maxSpinBox()->maximum(), 0);
}

// In modify mode the group's own name stays valid. An empty name is refused, and so is any name
// already used by a track (a, b) or another group (G1).
TEST_F(GroupDialogTest, NameIsValidWhenFreeOrTheGroupsOwn)
{
    buildTree();
    auto dialog = modifyDialog(QStringLiteral("G3"));
    const struct {
        const char* name;
        bool valid;
    } cases[] = {{"G3", true}, {"New", true}, {"", false}, {"a", false}, {"G1", false},
                 {"b", false}};
    for (const auto& c : cases) {
        dialog->nameLineEdit()->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(dialog->okButton()->isEnabled(), c.valid) << c.name;
    }
}

// Three elements make the upper limit 3. Trace: max 1 then min 2 raises max to 2, and leaving min
// 0 checks the box. Max 1 then lowers min to 1. Unchecking sets min to 0, checking again gives min
// 1, and setting min to 0 unchecks the box.
TEST_F(GroupDialogTest, PlayCountsAndAlwaysOnStayCoupled)
{
    buildTree();
    DlgNewGroupUI dialog(&f.doc, NGCreate, &parent);
    selectNames(dialog.trackList(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    dialog.addTrackButton()->click();
    QSpinBox* min = dialog.minSpinBox();
    QSpinBox* max = dialog.maxSpinBox();
    ASSERT_EQ(max->value(), 3);

    max->setValue(1);
    min->setValue(2); // min above max raises max
    EXPECT_EQ(max->value(), 2);
    EXPECT_TRUE(dialog.checkBox()->isChecked()); // raising min from 0 checks the box
    max->setValue(1); // max below min lowers min
    EXPECT_EQ(min->value(), 1);
    dialog.checkBox()->setChecked(false);
    EXPECT_EQ(min->value(), 0);
    dialog.checkBox()->setChecked(true);
    EXPECT_EQ(min->value(), 1);
    min->setValue(0);
    EXPECT_FALSE(dialog.checkBox()->isChecked());
}

// Adding d and b as tracks and G2 as a group leaves a and c to offer. The element list shows G2
// before b and d, and three elements set both the max limit and its value to 3.
TEST_F(GroupDialogTest, ElementsMoveBetweenListsAndSetTheCounts)
{
    buildTree();
    DlgNewGroupUI dialog(&f.doc, NGCreate, &parent);
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.groupList()), (Items{"G1", "G2", "G3"}));

    selectNames(dialog.trackList(), {QStringLiteral("d"), QStringLiteral("b")});
    dialog.addTrackButton()->click();
    selectNames(dialog.groupList(), {QStringLiteral("G2")});
    dialog.addGrpButton()->click();
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.eltList()), (Items{"G2", "b", "d"}));
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.trackList()), (Items{"a", "c"}));
    EXPECT_EQ(dialog.maxSpinBox()->maximum(), 3);
    EXPECT_EQ(dialog.maxSpinBox()->value(), 3);
    EXPECT_TRUE(dialog.removeEltButton()->isEnabled());

    // A location change does not offer a chosen group twice.
    dialog.comboBox()->setCurrentText(QStringLiteral("G3"));
    // With G3 as the location, G3 is not offered, and G2 is already chosen, so only G1 remains.
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.groupList()), (Items{"G1"}));

    selectNames(dialog.eltList(), {QStringLiteral("G2"), QStringLiteral("b"), QStringLiteral("d")});
    dialog.removeEltButton()->click();
    // Removing all three returns each one to its own list, which then sorts it back. With no
    // elements the count spin boxes are disabled and their limits drop to 0.
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.groupList()), (Items{"G1", "G2"}));
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.trackList()), (Items{"a", "b", "c", "d"}));
    EXPECT_FALSE(dialog.removeEltButton()->isEnabled());
    EXPECT_FALSE(dialog.minSpinBox()->isEnabled());
    EXPECT_FALSE(dialog.maxSpinBox()->isEnabled());
    EXPECT_EQ(dialog.minSpinBox()->maximum(), 0);
    EXPECT_EQ(dialog.maxSpinBox()->maximum(), 0);
}

// A location cannot take a group that holds it. G2 sits inside G1, so choosing G2 hides G1 and G2
// itself and leaves G3. Choosing G1 hides only G1, and row 0, the top, offers all three groups.
TEST_F(GroupDialogTest, LocationKeepsGroupsAboveItOutOfTheOffer)
{
    buildTree();
    DlgNewGroupUI dialog(&f.doc, NGCreate, &parent);
    dialog.comboBox()->setCurrentText(QStringLiteral("G2"));
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.groupList()), (Items{"G3"}));
    dialog.comboBox()->setCurrentText(QStringLiteral("G1"));
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.groupList()), (Items{"G2", "G3"}));
    dialog.comboBox()->setCurrentIndex(0);
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog.groupList()), (Items{"G1", "G2", "G3"}));
}

// The selection passed to openCreateDlg arrives in the element list in list order (b, d), not in
// the given order. The max comes out as 2, and accepting returns 1.
TEST_F(GroupDialogTest, CreatesFromSelectedTracks)
{
    buildTree();
    whenDialogRuns([](DlgNewGroupUI* dialog) {
        EXPECT_EQ(DlgNewGroupUI::listItems(dialog->eltList()), (Items{"b", "d"}));
        EXPECT_FALSE(DlgNewGroupUI::listItems(dialog->trackList()).contains(QStringLiteral("b")));
        EXPECT_EQ(dialog->minSpinBox()->value(), 0);
        EXPECT_EQ(dialog->maxSpinBox()->value(), 2);
        dialog->nameLineEdit()->setText(QStringLiteral("Drums"));
        dialog->checkBox()->setChecked(true);
        dialog->okButton()->click();
    });
    EXPECT_EQ(DlgNewGroupUI::openCreateDlg(&f.doc, &parent, {QStringLiteral("d"), QStringLiteral("b")}),
              1);
    // No location was changed, so the group sits at the top, shown as an empty parent. Checking
    // the box gave min 1 and made the group not muted.
    ASSERT_TRUE(f.doc.isGroup(QStringLiteral("Drums")));
    EXPECT_EQ(f.doc.getParent(QStringLiteral("Drums")), QString());
    EXPECT_EQ(f.doc.getSubElt(QStringLiteral("Drums")), (Items{"b", "d"}));
    EXPECT_EQ(f.doc.getGroupMinPlay(QStringLiteral("Drums")), 1);
    EXPECT_EQ(f.doc.getGroupMaxPlay(QStringLiteral("Drums")), 2);
    EXPECT_TRUE(f.doc.isNotMute(QStringLiteral("Drums")));
}

// Passing a group as the selection makes it the location instead of an element, so the element
// list starts empty.
TEST_F(GroupDialogTest, CreatesInsideASelectedGroup)
{
    buildTree();
    whenDialogRuns([](DlgNewGroupUI* dialog) {
        EXPECT_EQ(dialog->comboBox()->currentText(), QStringLiteral("G1"));
        EXPECT_TRUE(DlgNewGroupUI::listItems(dialog->eltList()).isEmpty());
        EXPECT_EQ(dialog->minSpinBox()->value(), 0);
        EXPECT_EQ(dialog->maxSpinBox()->value(), 1);
        selectNames(dialog->trackList(), {QStringLiteral("b")});
        dialog->addTrackButton()->click();
        dialog->nameLineEdit()->setText(QStringLiteral("Inner"));
        dialog->okButton()->click();
    });
    EXPECT_EQ(DlgNewGroupUI::openCreateDlg(&f.doc, &parent, {QStringLiteral("G1")}), 1);
    EXPECT_EQ(f.doc.getParent(QStringLiteral("Inner")), QStringLiteral("G1"));
    EXPECT_EQ(f.doc.getSubElt(QStringLiteral("Inner")), (Items{"b"}));
}

// Cancel returns 0 and leaves the document's group list as it was, even with a name typed.
TEST_F(GroupDialogTest, CancelCreatesNothing)
{
    buildTree();
    const QStringList before = f.doc.getGroupNames();
    whenDialogRuns([](DlgNewGroupUI* dialog) {
        dialog->nameLineEdit()->setText(QStringLiteral("Never"));
        dialog->cancelButton()->click();
    });
    EXPECT_EQ(DlgNewGroupUI::openCreateDlg(&f.doc, &parent, {QStringLiteral("b")}), 0);
    EXPECT_EQ(f.doc.getGroupNames(), before);
}

// A group is offered neither as its own element nor as its own location. Accepting with nothing
// changed emits none of the document's change signals.
TEST_F(GroupDialogTest, ModifyWithoutChangesTouchesNothing)
{
    buildTree();
    auto dialog = modifyDialog(QStringLiteral("G1"));
    EXPECT_EQ(DlgNewGroupUI::listItems(dialog->eltList()), (Items{"G2", "a"}));
    EXPECT_FALSE(DlgNewGroupUI::listItems(dialog->groupList()).contains(QStringLiteral("G1")));
    EXPECT_EQ(dialog->comboBox()->findText(QStringLiteral("G1")), -1);
    QSignalSpy modified(&f.doc, &KCtrlFile::modifiedElement);
    QSignalSpy renamed(&f.doc, &KCtrlFile::renamedElement);
    QSignalSpy left(&f.doc, &KCtrlFile::removedEltFromGroup);
    whenDialogRuns([](DlgNewGroupUI* d) { d->okButton()->click(); });
    EXPECT_EQ(dialog->exec(), 1);
    EXPECT_EQ(modified.count() + renamed.count() + left.count(), 0);
}

// A name change alone goes through as a rename only. The second signal argument is the new name,
// and the group keeps its place under G1.
TEST_F(GroupDialogTest, ModifyRenamesOnlyWhenOnlyTheNameChanged)
{
    buildTree();
    auto dialog = modifyDialog(QStringLiteral("G2"));
    QSignalSpy modified(&f.doc, &KCtrlFile::modifiedElement);
    QSignalSpy renamed(&f.doc, &KCtrlFile::renamedElement);
    whenDialogRuns([](DlgNewGroupUI* d) {
        d->nameLineEdit()->setText(QStringLiteral("Bass"));
        d->okButton()->click();
    });
    EXPECT_EQ(dialog->exec(), 1);
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(1).toString(), QStringLiteral("Bass"));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(f.doc.getParent(QStringLiteral("Bass")), QStringLiteral("G1"));
}

// Every change is applied: b joins, d leaves and goes back to the import group, the group moves
// into G1 and gets min 1, and the rename comes last. That is why G3 no longer exists afterwards.
TEST_F(GroupDialogTest, ModifyAppliesEveryChangeAndRenamesLast)
{
    buildTree();
    auto dialog = modifyDialog(QStringLiteral("G3"));
    whenDialogRuns([](DlgNewGroupUI* d) {
        selectNames(d->trackList(), {QStringLiteral("b")});
        d->addTrackButton()->click();
        selectNames(d->eltList(), {QStringLiteral("d")});
        d->removeEltButton()->click();
        d->comboBox()->setCurrentText(QStringLiteral("G1")); // from the top into G1
        d->minSpinBox()->setValue(1);
        d->nameLineEdit()->setText(QStringLiteral("Keys"));
        d->okButton()->click();
    });
    EXPECT_EQ(dialog->exec(), 1);
    EXPECT_FALSE(f.doc.isElement(QStringLiteral("G3")));
    EXPECT_EQ(f.doc.getParent(QStringLiteral("Keys")), QStringLiteral("G1"));
    EXPECT_EQ(f.doc.getSubElt(QStringLiteral("Keys")), (Items{"b"}));
    EXPECT_EQ(f.doc.getParent(QStringLiteral("d")), KObjFile::ImportAudioGrpName);
    EXPECT_EQ(f.doc.getGroupMinPlay(QStringLiteral("Keys")), 1);
    EXPECT_TRUE(f.doc.isNotMute(QStringLiteral("Keys")));
}

// Moving G1 into G2, which lies inside G1, is refused. The answerer collects the error box text,
// exec returns 0, and the name is left unchanged.
TEST_F(GroupDialogTest, RefusedModificationIsReportedAndReturnsZero)
{
    buildTree();
    auto dialog = modifyDialog(QStringLiteral("G1"));
    MessageBoxAnswerer answerer;
    whenDialogRuns([](DlgNewGroupUI* d) {
        d->comboBox()->setCurrentText(QStringLiteral("G2")); // a group inside G1
        d->nameLineEdit()->setText(QStringLiteral("Renamed"));
        d->okButton()->click();
    });
    EXPECT_EQ(dialog->exec(), 0);
    EXPECT_EQ(answerer.texts(), QStringList{QStringLiteral("Erreur durant la modification du groupe !")});
    // The rename does not run once a step failed.
    EXPECT_TRUE(f.doc.isGroup(QStringLiteral("G1")));
    EXPECT_EQ(f.doc.getParent(QStringLiteral("G2")), QStringLiteral("G1"));
}

// --- GroupPropUI ------------------------------------------------------------------

void finishEditing(QWidget* widget)
{
    // Return ends editing, and the panel reports changes at that point. The tests below count on
    // this.
    QTest::keyClick(widget, Qt::Key_Return);
}

// Four elements cap max at 4. Setting min to 3 raises max to 3 and reports (3, 3). Setting max to
// 0 lowers min and reports (0, 0). GE allows for reports in between.
TEST(GroupPropUITest, PlayCountsFollowEachOtherAndAreReported)
{
    GroupPropUI panel;
    panel.setName(QStringLiteral("G"));
    panel.setElementsNbr(4);
    panel.setMinMaxPlay(1, 2);
    EXPECT_EQ(panel.countLabel()->text(), QStringLiteral("4"));
    EXPECT_EQ(panel.maxSpinBox()->maximum(), 4);
    QSignalSpy counts(&panel, &GroupPropUI::minMaxPlayChanged);

    panel.minSpinBox()->setValue(3);
    finishEditing(panel.minSpinBox());
    EXPECT_EQ(panel.getMaxPlay(), 3);
    panel.maxSpinBox()->setValue(0);
    finishEditing(panel.maxSpinBox());
    EXPECT_EQ(panel.getMinPlay(), 0);
    ASSERT_GE(counts.count(), 2);
    EXPECT_EQ(counts.first(), (QList<QVariant>{3, 3}));
    EXPECT_EQ(counts.last(), (QList<QVariant>{0, 0}));
}

// Name reports carry the old and new names, even when both are the same. The always-on report
// carries the current name H. reset() clears the name, count, limits and box.
TEST(GroupPropUITest, NameAndAlwaysOnAreReportedWithTheGroupName)
{
    GroupPropUI panel;
    panel.setName(QStringLiteral("G"));
    QSignalSpy names(&panel, &GroupPropUI::nameChanged);
    QSignalSpy alwaysOn(&panel, &GroupPropUI::grpCheckBoxChanged);

    finishEditing(panel.nameEdit()); // unchanged: still reported
    panel.nameEdit()->setText(QStringLiteral("H"));
    finishEditing(panel.nameEdit());
    panel.notMuteCheckBox()->click();
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.at(0), (QList<QVariant>{QStringLiteral("G"), QStringLiteral("G")}));
    EXPECT_EQ(names.at(1), (QList<QVariant>{QStringLiteral("G"), QStringLiteral("H")}));
    ASSERT_EQ(alwaysOn.count(), 1);
    EXPECT_EQ(alwaysOn.at(0), (QList<QVariant>{QStringLiteral("H"), true}));

    panel.setElementsNbr(3);
    panel.setMinMaxPlay(1, 3);
    panel.reset();
    EXPECT_EQ(panel.getName(), QString());
    EXPECT_EQ(panel.countLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(panel.maxSpinBox()->maximum(), 0);
    EXPECT_EQ(panel.getMaxPlay(), 0);
    EXPECT_FALSE(panel.notMuteCheckBox()->isChecked());
}

} // namespace
