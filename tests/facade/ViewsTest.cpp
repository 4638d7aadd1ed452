// The structure views: tree model, drag-and-drop tree, library list and
// the tick-box tree of the mix being edited.
#include "FacadeFixture.h"
#include "KCheckableTreeModel.h"
#include "KCheckableTreeView.h"
#include "KDragDropTreeView.h"
#include "KDragTrackList.h"
#include "KEltNamesMime.h"
#include "KTreeModel.h"

#include <QAbstractItemModelTester>
#include <QDropEvent>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The tree as text: "caption(group(track,track),track)".
QString dump(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    // Rows are read from column 0 only, using the default display role. A row with children gets
    // its children's dump in parentheses, and siblings are joined by commas. For example, the root
    // caption over Drums{Kick,Snare} and Low{Bass} gives "Ma
    // musique(Drums(Kick,Snare),Low(Bass))".
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        QString text = index.data().toString();
        // A group without children gets no parentheses, so it prints like a track; structure()
        // writes a childless group the same way, so the two strings can be compared directly.
        if (model.rowCount(index) > 0)
            text += "(" + dump(model, index) + ")";
        rows.append(text);
    }
    return rows.join(",");
}

// Drums {Kick, Snare}, Low {Bass}, and Loose left in the library.
struct Piece : FacadeFixture {
    Piece()
    {
        group("Drums", {"Kick", "Snare"});
        group("Low", {"Bass"});
        track("Loose");
    }
};

// A model tester that stops the run at the first broken model rule.
std::unique_ptr<QAbstractItemModelTester> tester(QAbstractItemModel* model)
{
    // In fatal mode the run stops at the first broken rule. The tester watches the model only
    // while the returned pointer lives, which is why the tests keep it in a local for their whole
    // body.
    return std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

// Without a real drag in progress Qt delivers no drop event, so the tests
// hand the event to the handlers themselves.
std::unique_ptr<QMimeData> names(const QStringList& list)
{
    // The test owns the mime data; the drop event and the view only borrow it through get().
    return std::unique_ptr<QMimeData>(KEltNamesMime::create(list));
}

class TreeUnderTest : public KDragDropTreeView
{
public:
    using KDragDropTreeView::iconRect;
    using KDragDropTreeView::KDragDropTreeView;
    // An empty element name aims the drop at the root caption. The drop point is the centre of the
    // target row's visual rect, and every test using this calls show() first so the row has a
    // place on screen.
    void dropOn(const QString& element, QMimeData* data)
    {
        const QModelIndex index =
            element.isEmpty() ? treeModel()->rootIndex() : treeModel()->getIndex(element);
        QDropEvent event(QPointF(visualRect(index).center()), Qt::CopyAction, data, Qt::LeftButton,
                         Qt::NoModifier);
        // The event lives on the stack and does not own the mime data, which stays with the
        // caller's unique_ptr.
        dropEvent(&event);
    }
};

class ListUnderTest : public KDragTrackList
{
public:
    using KDragTrackList::KDragTrackList;
    void drop(QMimeData* data)
    {
        // The point is fixed: the tests expect a drop anywhere on the list to send the tracks to
        // the library, whatever item lies under (5,5).
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        dropEvent(&event);
    }
};

// The document's structure in the form of dump(), under the root caption:
// what a structure tree must show.
QString structure(const KObjFile& doc, const QString& group = QString())
{
    // Top-level elements, or the members of the given group, are walked in the document's order.
    // Tracks go in by name and groups recurse; any other constraint type, such as an exclusion, is
    // left out because the tree does not show it.
    QStringList rows;
    for (const QString& name : group.isEmpty() ? doc.getTopElement() : doc.getSubElt(group)) {
        if (doc.isTrack(name)) {
            rows.append(name);
        } else if (doc.getConstraintType(name) == KObjFile::ConstGroup) {
            const QString below = structure(doc, name);
            rows.append(below.isEmpty() ? name : name + "(" + below + ")");
        }
    }
    // Nested calls return the bare list, and only the outermost call wraps it in the root caption.
    // An empty document gives the caption alone, the same as dump() of a root without children.
    if (!group.isEmpty())
        return rows.join(",");
    return rows.isEmpty() ? QString("Ma musique") : "Ma musique(" + rows.join(",") + ")";
}

// Drums {Kick, Toms {Tom, Hats {Hat}}, Snare}, Low {Bass}, Keys {Piano},
// and Loose in the library.
struct Nested : FacadeFixture {
    // Groups are built from the inside out, because each group's list names the group made just
    // before it. In each call the last argument equals the length of the element list.
    Nested()
    {
        for (const char* name : {"Kick", "Tom", "Hat", "Snare", "Bass", "Piano", "Loose"})
            track(name);
        doc.createGroupWithRemovingElements("Hats", {"Hat"}, 0, 1);
        doc.createGroupWithRemovingElements("Toms", {"Tom", "Hats"}, 0, 2);
        doc.createGroupWithRemovingElements("Drums", {"Kick", "Toms", "Snare"}, 0, 3);
        doc.createGroupWithRemovingElements("Low", {"Bass"}, 0, 1);
        doc.createGroupWithRemovingElements("Keys", {"Piano"}, 0, 1);
    }
};

// Collects the warnings Qt prints while it lives (a move Qt refuses, an
// index used after its row went).
class WarningCatcher
{
public:
    // The previous handler is saved and put back in the destructor. The list is static because the
    // handler is a plain function with no context, so two live catchers would share and clear the
    // same list.
    WarningCatcher() : m_previous(qInstallMessageHandler(&catchWarning)) { s_caught.clear(); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    QStringList caught() const { return s_caught; }

private:
    static void catchWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Debug and info messages are dropped; warnings and anything more severe are kept.
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_caught.append(text);
    }
    static inline QStringList s_caught;
    QtMessageHandler m_previous;
};

} // namespace

TEST(TreeModel, ShowsTheStructureUnderTheRootCaption)
{
    Piece p;
    KTreeModel model(&p.doc);
    auto check = tester(&model);

    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick,Snare),Low(Bass))");
    // The root index is the caption row "Ma musique", which holds the top-level groups.
    EXPECT_TRUE(model.isRoot(model.rootIndex()));
    EXPECT_EQ(model.nameOf(model.getIndex("Snare")), "Snare");
    EXPECT_FALSE(model.getIndex("Loose").isValid()) << "the library is not in the tree";
    EXPECT_TRUE(model.getIndex("Drums").data(KTreeModel::IsGroupRole).toBool());
    EXPECT_FALSE(model.getIndex("Kick").data(KTreeModel::IsGroupRole).toBool());
}

TEST(TreeModel, FollowsEditsRowByRowWithoutAReset)
{
    Piece p;
    KTreeModel model(&p.doc);
    auto check = tester(&model);
    // The spy proves that every edit below reaches the views as row-level signals. A reset would
    // collapse the views and lose their selection.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // Snare moves out of Drums and is appended after Bass in Low.
    p.doc.addEltInGroup("Low", "Snare");
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick),Low(Bass,Snare))");
    // Moving a group carries its whole subtree, so Low arrives inside Drums still holding Bass and
    // Snare.
    p.doc.addEltInGroup("Drums", "Low");
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick,Low(Bass,Snare)))");
    p.doc.renameElt("Kick", "Kick 2");
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick 2,Low(Bass,Snare)))");
    EXPECT_TRUE(model.getIndex("Kick 2").isValid());
    EXPECT_FALSE(model.getIndex("Kick").isValid());
    // Loose comes out of the library into the tree, and Bass leaves Low, which keeps only Snare.
    p.doc.createGroupWithRemovingElements("Top", {"Loose", "Bass"}, 0, 2);
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick 2,Low(Snare)),Top(Loose,Bass))");
    // Removing Drums takes its nested Low and Snare with it.
    p.doc.removeElement("Drums");
    EXPECT_EQ(dump(model), "Ma musique(Top(Loose,Bass))");
    p.doc.removeElement("Bass");
    EXPECT_EQ(dump(model), "Ma musique(Top(Loose))");

    EXPECT_EQ(resets.count(), 0);
}

TEST(TreeModel, ComesBackWithTheDocumentOnReload)
{
    Piece p;
    KTreeModel model(&p.doc);
    auto check = tester(&model);
    // The backup has to exist before the removal for the restore to bring Drums back. No reset
    // count is checked here, so the reload may reach the model in any form.
    ASSERT_TRUE(p.doc.ActiveBackup());
    p.doc.removeElement("Drums");

    ASSERT_TRUE(p.doc.RestoreBackup());

    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick,Snare),Low(Bass))");
}

TEST(TreeModel, ShowsElementColoursAndRedrawsAColouredSubtree)
{
    Piece p;
    KTreeModel model(&p.doc);
    auto check = tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QColor orange(0xe7, 0x6b, 0x4a);

    // With the subtree flag set, the colour reaches Drums and both of its tracks, while Low's Bass
    // keeps the skin's track colour.
    ASSERT_TRUE(model.setEltColor("Drums", orange, true));

    EXPECT_EQ(model.getIndex("Drums").data(Qt::DecorationRole).value<QColor>(), orange);
    EXPECT_EQ(model.getIndex("Snare").data(Qt::DecorationRole).value<QColor>(), orange);
    EXPECT_EQ(model.getIndex("Bass").data(Qt::DecorationRole).value<QColor>(),
              model.skin().trackColor);
    EXPECT_EQ(changed.count(), 3) << "Drums, Kick and Snare";
}

TEST(TreeModel, DragsTheNamesOfTheElements)
{
    Piece p;
    KTreeModel model(&p.doc);

    // The root index is passed with the others, but it is left out of the names, and the order of
    // the remaining indexes is kept.
    std::unique_ptr<QMimeData> data(
        model.mimeData({model.getIndex("Kick"), model.getIndex("Low"), model.rootIndex()}));

    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(KEltNamesMime::format));
    EXPECT_EQ(KEltNamesMime::names(data.get()), (QStringList{"Kick", "Low"}));
}

TEST(DragDropTreeView, DropOnAGroupMovesTheElementsIntoIt)
{
    Piece p;
    TreeUnderTest view(&p.doc);
    view.show();
    auto data = names({"Loose", "Kick"});

    // The names are appended after Low's current member in the order they were dragged, and Kick
    // leaves Drums.
    view.dropOn("Low", data.get());

    EXPECT_EQ(p.doc.getSubElt("Low"), (QStringList{"Bass", "Loose", "Kick"}));
    EXPECT_EQ(dump(*view.model()), "Ma musique(Drums(Snare),Low(Bass,Loose,Kick))");
}

TEST(DragDropTreeView, DropOnATrackMovesTheElementsIntoItsGroup)
{
    Piece p;
    TreeUnderTest view(&p.doc);
    view.show();
    auto data = names({"Loose"});

    // A track cannot hold elements, so the drop goes to the track's group.
    view.dropOn("Kick", data.get());

    EXPECT_EQ(p.doc.getParent("Loose"), "Drums");
}

TEST(DragDropTreeView, DropOnTheRootCaptionHandsTheNamesOut)
{
    Piece p;
    TreeUnderTest view(&p.doc);
    view.show();
    QSignalSpy spy(&view, &KDragDropTreeView::dropOnRoot);
    auto data = names({"Loose", "Snare"});

    // An empty name stands for the root caption: the view only emits dropOnRoot with the names and
    // changes nothing in the document.
    view.dropOn(QString(), data.get());

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(), (QStringList{"Loose", "Snare"}));
    EXPECT_EQ(p.doc.getParent("Snare"), "Drums") << "the document is left to the caller";
}

TEST(DragDropTreeView, IgnoresDropsOfOtherFormats)
{
    Piece p;
    TreeUnderTest view(&p.doc);
    view.show();
    QSignalSpy spy(&view, &KDragDropTreeView::dropOnRoot);
    QMimeData plain;
    plain.setText("Loose");

    // Text-only mime data is rejected both on a group and on the root, so Loose stays in the
    // library and no signal fires.
    view.dropOn("Low", &plain);
    view.dropOn(QString(), &plain);

    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(p.doc.getParent("Loose"), KObjFile::ImportAudioGrpName);
}

TEST(DragDropTreeView, ClickOnTheColourIconNamesTheElement)
{
    Piece p;
    TreeUnderTest view(&p.doc);
    view.show();
    QSignalSpy spy(&view, &KDragDropTreeView::iconClicked);
    // iconRect comes from the shown view's layout. An empty rect would make the click below miss,
    // hence the assert.
    const QRect icon = view.iconRect(view.treeModel()->getIndex("Bass"));
    ASSERT_FALSE(icon.isEmpty());

    // A click on the icon both emits iconClicked and selects the row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, icon.center());

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "Bass");
    EXPECT_EQ(view.getSelectedItem(), "Bass");
}

TEST(DragDropTreeView, SelectionCollapseAndExpandByName)
{
    Piece p;
    // The view is never shown: selection, collapse and expand work by element name alone. Since a
    // second collapse emits nothing and the count below is 1, Drums started out expanded.
    KDragDropTreeView view(&p.doc);
    QSignalSpy collapsed(&view, &KDragDropTreeView::collapsed);
    QSignalSpy expanded(&view, &KDragDropTreeView::expanded);
    EXPECT_EQ(view.getSelectedItem(), "");

    view.setSelectedItem("Snare");
    view.collapse("Drums");
    view.collapse("Drums");
    view.expand("Drums");

    EXPECT_EQ(view.getSelectedItem(), "Snare");
    ASSERT_EQ(collapsed.count(), 1) << "an element already collapsed emits nothing";
    EXPECT_EQ(collapsed.at(0).at(0).toString(), "Drums");
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded.at(0).at(0).toString(), "Drums");
}

TEST(DragDropTreeView, FollowsANewDocument)
{
    Piece p;
    // A view built without a document shows a model with no rows until setKFile.
    KDragDropTreeView view;
    EXPECT_EQ(view.model()->rowCount(), 0);

    view.setKFile(&p.doc);

    EXPECT_EQ(dump(*view.model()), "Ma musique(Drums(Kick,Snare),Low(Bass))");
}

TEST(DragTrackList, ShowsTheLibraryAndFollowsIt)
{
    Piece p;
    ListUnderTest list;
    list.setKFile(&p.doc);
    // Only Loose is in the library at the start.
    EXPECT_EQ(list.getEltCount(), 1);

    p.track("Pad");
    // A track taken out of a group goes back to the library. The rename keeps Lead in Loose's
    // place, and the new entries are appended, giving Lead, Pad, Kick.
    p.doc.removeEltFromGroup("Drums", "Kick");
    p.doc.renameElt("Loose", "Lead");

    ASSERT_EQ(list.getEltCount(), 3);
    EXPECT_EQ(list.item(0)->text(), "Lead");
    EXPECT_EQ(list.item(1)->text(), "Pad");
    EXPECT_EQ(list.item(2)->text(), "Kick");

    // Putting Pad in a group and removing Lead each take one entry out of the list.
    p.doc.addEltInGroup("Low", "Pad");
    p.doc.removeElement("Lead");
    ASSERT_EQ(list.getEltCount(), 1);
    EXPECT_EQ(list.item(0)->text(), "Kick");
}

TEST(DragTrackList, SelectsSeveralTracks)
{
    Piece p;
    p.track("Pad");
    p.track("Lead");
    KDragTrackList list(&p.doc);

    // Unknown names are ignored, and the selection comes back in list order, not in the order
    // given.
    list.setSelection({"Lead", "Loose", "Unknown"});

    EXPECT_EQ(list.getSelectedItems(), (QStringList{"Loose", "Lead"}));
    list.clearSel();
    EXPECT_TRUE(list.getSelectedItems().isEmpty());
}

TEST(DragTrackList, DropPutsTracksBackIntoTheLibrary)
{
    Piece p;
    ListUnderTest list(&p.doc);
    // Kick joins the library, but Low, a group, is only taken off the tree, so it ends with no
    // parent. The list then holds Loose and Kick.
    auto data = names({"Kick", "Low"});

    list.drop(data.get());

    EXPECT_EQ(p.doc.getParent("Kick"), KObjFile::ImportAudioGrpName);
    EXPECT_EQ(p.doc.getParent("Low"), "") << "groups do not go into the library";
    EXPECT_EQ(list.getEltCount(), 2);
}

TEST(CheckableTreeModel, TickingATrackMakesItPlay)
{
    Piece p;
    KCheckableTreeModel model(&p.doc);
    auto check = tester(&model);

    // Ticking a track sets its play status in the document. Drums shows partly checked while Snare
    // is still unticked.
    ASSERT_TRUE(model.setData(model.getIndex("Kick"), Qt::Checked, Qt::CheckStateRole));

    EXPECT_TRUE(p.doc.isPlay("Kick"));
    EXPECT_EQ(model.getIndex("Kick").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.getIndex("Drums").data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    EXPECT_EQ(model.getIndex("Low").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.flags(model.getIndex("Kick")) & Qt::ItemIsUserCheckable);

    ASSERT_TRUE(model.setData(model.getIndex("Snare"), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.getIndex("Drums").data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // Unticking the root caption unticks every track under it.
    model.setData(model.rootIndex(), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(p.doc.getPlayedTracks().isEmpty());
}

TEST(CheckableTreeModel, BoxesFollowTheDocument)
{
    Piece p;
    KCheckableTreeModel model(&p.doc);
    auto check = tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // A status change made on the document reaches the boxes of the track, of its group and of the
    // root caption.
    p.doc.setEltStatus("Bass", true, false);

    EXPECT_EQ(model.getIndex("Bass").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.getIndex("Low").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(changed.count(), 3) << "Bass, Low and the root caption";
}

TEST(CheckableTreeModel, ConstraintsApplyOnlyWhenInUse)
{
    Piece p;
    // The exclusion ties Kick and Snare together; it has to exist before the view is built.
    ASSERT_FALSE(p.doc.createExclu({"Kick", "Snare"}, QString()).isEmpty());
    KCheckableTreeView view(&p.doc);
    KCheckableTreeModel* model = view.checkableModel();

    view.setConstraintsUse(false);
    model->setData(model->getIndex("Kick"), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->getIndex("Snare"), Qt::Checked, Qt::CheckStateRole);
    // With constraints off, both ticks stand.
    EXPECT_EQ(p.doc.getPlayedTracks(), (QStringList{"Kick", "Snare"}));

    // Statuses are cleared so the second half starts with nothing playing.
    p.doc.resetEltsStatus();
    view.setConstraintsUse(true);
    model->setData(model->getIndex("Kick"), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->getIndex("Snare"), Qt::Checked, Qt::CheckStateRole);
    // With constraints on, ticking Snare unticks Kick, so only the last tick stands.
    EXPECT_EQ(p.doc.getPlayedTracks(), QStringList{"Snare"});
}

// An edit of the structure, seen from the two structure views: the open
// groups stay open and the closed ones closed, and the selection stays on
// its element.
struct StructureEdit {
    const char* name;
    QString selected;      // selected before the edit
    QString selectedAfter; // the same element afterwards
    bool sameRow;          // the element keeps its row (a move, not a rebuild)
    // Groups that must be expanded in both views after the edit.
    QStringList open;
    // Groups that must still exist and be collapsed in both views after the edit.
    QStringList closed;
    // The edit itself. It gets the fixture and the structure tree so it can go through the
    // document or through a drop.
    std::function<void(Nested&, TreeUnderTest&)> act;
};

// Lets gtest print a case by its name; the struct holds a std::function, which it cannot print on
// its own.
void PrintTo(const StructureEdit& edit, std::ostream* out)
{
    *out << edit.name;
}

class StructureViews : public testing::TestWithParam<StructureEdit>
{
};

TEST_P(StructureViews, KeepOpenGroupsAndSelectionAcrossTheEdit)
{
    const StructureEdit& edit = GetParam();
    Nested n;
    // The backup is taken before any edit so that the RestoreBackup case has this state to return
    // to.
    ASSERT_TRUE(n.doc.ActiveBackup());
    TreeUnderTest tree(&n.doc);
    KCheckableTreeView ticks(&n.doc);
    tree.show();
    ticks.show();
    auto checkTree = tester(tree.model());
    auto checkTicks = tester(ticks.model());
    const QList<QTreeView*> views{&tree, &ticks};
    const QList<KTreeModel*> models{tree.treeModel(), ticks.checkableModel()};
    // Hats stays open inside the closed Toms.
    tree.collapse("Toms");
    // These collapses, together with the ones in the other view, match OPEN and CLOSED below.
    tree.collapse("Keys");
    ticks.collapse("Toms");
    ticks.collapse("Keys");
    // Persistent indexes follow their row through moves, so the cases where sameRow is set can
    // check that the selected row was moved rather than rebuilt.
    QList<QPersistentModelIndex> rows;
    for (int v = 0; v < views.size(); ++v) {
        const QModelIndex index = models[v]->getIndex(edit.selected);
        ASSERT_TRUE(index.isValid());
        // ClearAndSelect makes the named element the only selected row in each view.
        views[v]->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        rows.append(index);
    }

    QStringList warnings;
    {
        // The catcher is scoped so that Qt's previous handler is back in place before the checks
        // report.
        WarningCatcher catcher;
        edit.act(n, tree);
        warnings = catcher.caught();
    }

    // Any warning during the edit fails the case, for example a move Qt refused or an index used
    // after its row went.
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(tree.getSelectedItem(), edit.selectedAfter);
    EXPECT_EQ(ticks.getSelectedItem(), edit.selectedAfter);
    for (int v = 0; v < views.size(); ++v) {
        SCOPED_TRACE(v == 0 ? "structure tree" : "tick-box tree");
        // Both models must match the structure read back from the document after the edit.
        EXPECT_EQ(dump(*models[v]), structure(n.doc));
        // A rebuilt row may leave its persistent index invalid, so only the name-based selection
        // is checked for it.
        if (edit.sameRow) {
            EXPECT_TRUE(rows[v].isValid());
            EXPECT_EQ(models[v]->nameOf(rows[v]), edit.selectedAfter);
        }
        for (const QString& group : edit.open)
            EXPECT_TRUE(views[v]->isExpanded(models[v]->getIndex(group))) << group.toStdString();
        for (const QString& group : edit.closed) {
            // This must be an assert: isExpanded on an invalid index returns false, which would
            // let a vanished group pass as closed.
            ASSERT_TRUE(models[v]->getIndex(group).isValid()) << group.toStdString();
            EXPECT_FALSE(views[v]->isExpanded(models[v]->getIndex(group))) << group.toStdString();
        }
    }
}

// Hats is open but lies inside the closed Toms, so each view has to keep the state of a group it
// does not currently show.
const QStringList OPEN{"Drums", "Hats", "Low"};
const QStringList CLOSED{"Toms", "Keys"};

// Each case runs under its own name, taken from the name field by the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Edits, StructureViews,
    testing::Values(
        StructureEdit{"GroupIntoGroup", "Drums", "Drums", true, OPEN, CLOSED,
                      [](Nested& n, TreeUnderTest&) { n.doc.addEltInGroup("Low", "Drums"); }},
        StructureEdit{"GroupOutToTheTop", "Toms", "Toms", true, OPEN, CLOSED,
                      [](Nested& n, TreeUnderTest&) { n.doc.removeEltFromGroup("Drums", "Toms"); }},
        StructureEdit{"TrackBetweenGroups", "Kick", "Kick", true, OPEN, CLOSED,
                      [](Nested& n, TreeUnderTest&) { n.doc.addEltInGroup("Keys", "Kick"); }},
        StructureEdit{"GroupDroppedOnAGroup", "Toms", "Toms", true, OPEN, CLOSED,
                      [](Nested&, TreeUnderTest& tree) {
                          // This edit goes through the view's drop handler rather than a direct
                          // document call.
                          auto data = names({"Toms"});
                          tree.dropOn("Low", data.get());
                      }},
        // Band is new to the views: it opens.
        StructureEdit{
            "RegroupWithGroups", "Drums", "Drums", true, OPEN + QStringList{"Band"}, CLOSED,
            [](Nested& n, TreeUnderTest&) {
                // Band takes Loose from the library together with the Keys and Drums groups, and
                // the groups keep their open or closed state inside it.
                n.doc.createGroupWithRemovingElements("Band", {"Loose", "Keys", "Drums"}, 0, 3);
            }},
        StructureEdit{"RenameOfAClosedGroup", "Toms", "Percs", true, OPEN,
                      QStringList{"Percs", "Keys"},
                      [](Nested& n, TreeUnderTest&) { n.doc.renameElt("Toms", "Percs"); }},
        StructureEdit{"ColourOfASubtree", "Drums", "Drums", true, OPEN, CLOSED,
                      [](Nested&, TreeUnderTest& tree) {
                          // Only colours change, so the structure, the open groups and the
                          // selection must all stay as they were.
                          tree.treeModel()->setEltColor("Drums", QColor(0xe7, 0x6b, 0x4a), true);
                      }},
        StructureEdit{"RemovalOfSiblings", "Toms", "Toms", true, OPEN, QStringList{"Toms"},
                      [](Nested& n, TreeUnderTest&) {
                          // Keys is removed, so the closed list keeps only Toms; otherwise the
                          // assert on existing groups would stop the case.
                          n.doc.removeElement("Snare");
                          n.doc.removeElement("Keys");
                      }},
        // Drums leaves the tree and comes back with the reload, Keys moves
        // and is rebuilt by it: both come back as they were, by name.
        StructureEdit{"RestoreBackup", "Keys", "Keys", false, OPEN, CLOSED,
                      [](Nested& n, TreeUnderTest&) {
                          // Drums leaves the tree and Keys moves, then the reload brings both
                          // back, and their open state and the selection are recovered by name.
                          n.doc.removeElement("Drums");
                          n.doc.addEltInGroup("Low", "Keys");
                          n.doc.RestoreBackup();
                      }}),
    [](const testing::TestParamInfo<StructureEdit>& info) { return std::string(info.param.name); });
