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
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The tree as text: "caption(group(track,track),track)".
QString dump(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        QString text = index.data().toString();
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
    return std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

// Without a real drag in progress Qt delivers no drop event, so the tests
// hand the event to the handlers themselves.
std::unique_ptr<QMimeData> names(const QStringList& list)
{
    return std::unique_ptr<QMimeData>(KEltNamesMime::create(list));
}

class TreeUnderTest : public KDragDropTreeView
{
public:
    using KDragDropTreeView::iconRect;
    using KDragDropTreeView::KDragDropTreeView;
    void dropOn(const QString& element, QMimeData* data)
    {
        const QModelIndex index =
            element.isEmpty() ? treeModel()->rootIndex() : treeModel()->getIndex(element);
        QDropEvent event(QPointF(visualRect(index).center()), Qt::CopyAction, data, Qt::LeftButton,
                         Qt::NoModifier);
        dropEvent(&event);
    }
};

class ListUnderTest : public KDragTrackList
{
public:
    using KDragTrackList::KDragTrackList;
    void drop(QMimeData* data)
    {
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        dropEvent(&event);
    }
};

} // namespace

TEST(TreeModel, ShowsTheStructureUnderTheRootCaption)
{
    Piece p;
    KTreeModel model(&p.doc);
    auto check = tester(&model);

    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick,Snare),Low(Bass))");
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
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    p.doc.addEltInGroup("Low", "Snare");
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick),Low(Bass,Snare))");
    p.doc.addEltInGroup("Drums", "Low");
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick,Low(Bass,Snare)))");
    p.doc.renameElt("Kick", "Kick 2");
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick 2,Low(Bass,Snare)))");
    EXPECT_TRUE(model.getIndex("Kick 2").isValid());
    EXPECT_FALSE(model.getIndex("Kick").isValid());
    p.doc.createGroupWithRemovingElements("Top", {"Loose", "Bass"}, 0, 2);
    EXPECT_EQ(dump(model), "Ma musique(Drums(Kick 2,Low(Snare)),Top(Loose,Bass))");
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
    const QRect icon = view.iconRect(view.treeModel()->getIndex("Bass"));
    ASSERT_FALSE(icon.isEmpty());

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, icon.center());

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "Bass");
    EXPECT_EQ(view.getSelectedItem(), "Bass");
}

TEST(DragDropTreeView, SelectionCollapseAndExpandByName)
{
    Piece p;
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
    EXPECT_EQ(list.getEltCount(), 1);

    p.track("Pad");
    p.doc.removeEltFromGroup("Drums", "Kick");
    p.doc.renameElt("Loose", "Lead");

    ASSERT_EQ(list.getEltCount(), 3);
    EXPECT_EQ(list.item(0)->text(), "Lead");
    EXPECT_EQ(list.item(1)->text(), "Pad");
    EXPECT_EQ(list.item(2)->text(), "Kick");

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

    list.setSelection({"Lead", "Loose", "Unknown"});

    EXPECT_EQ(list.getSelectedItems(), (QStringList{"Loose", "Lead"}));
    list.clearSel();
    EXPECT_TRUE(list.getSelectedItems().isEmpty());
}

TEST(DragTrackList, DropPutsTracksBackIntoTheLibrary)
{
    Piece p;
    ListUnderTest list(&p.doc);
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

    ASSERT_TRUE(model.setData(model.getIndex("Kick"), Qt::Checked, Qt::CheckStateRole));

    EXPECT_TRUE(p.doc.isPlay("Kick"));
    EXPECT_EQ(model.getIndex("Kick").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.getIndex("Drums").data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    EXPECT_EQ(model.getIndex("Low").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.flags(model.getIndex("Kick")) & Qt::ItemIsUserCheckable);

    ASSERT_TRUE(model.setData(model.getIndex("Snare"), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.getIndex("Drums").data(Qt::CheckStateRole).toInt(), Qt::Checked);

    model.setData(model.rootIndex(), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(p.doc.getPlayedTracks().isEmpty());
}

TEST(CheckableTreeModel, BoxesFollowTheDocument)
{
    Piece p;
    KCheckableTreeModel model(&p.doc);
    auto check = tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    p.doc.setEltStatus("Bass", true, false);

    EXPECT_EQ(model.getIndex("Bass").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.getIndex("Low").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(changed.count(), 3) << "Bass, Low and the root caption";
}

TEST(CheckableTreeModel, ConstraintsApplyOnlyWhenInUse)
{
    Piece p;
    ASSERT_FALSE(p.doc.createExclu({"Kick", "Snare"}, QString()).isEmpty());
    KCheckableTreeView view(&p.doc);
    KCheckableTreeModel* model = view.checkableModel();

    view.setConstraintsUse(false);
    model->setData(model->getIndex("Kick"), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->getIndex("Snare"), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(p.doc.getPlayedTracks(), (QStringList{"Kick", "Snare"}));

    p.doc.resetEltsStatus();
    view.setConstraintsUse(true);
    model->setData(model->getIndex("Kick"), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->getIndex("Snare"), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(p.doc.getPlayedTracks(), QStringList{"Snare"});
}
