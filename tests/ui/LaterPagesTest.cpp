// The Constraints, Mix-rules and Qlmix pages get their panels when first
// shown. This program's window is new, so none of them is made when the
// project opens: each must then come up in step with the project and with
// the pages made before it.
#include "ProjectWindowFixture.h"
#include "ExcluWidget.h"
#include "KCheckableTreeView.h"
#include "KDragDropTreeView.h"
#include "KTreeModel.h"
#include "MixViewUI.h"
#include "PreMixView.h"

#include <QListWidget>
#include <QTableWidget>

namespace
{

class LaterPages : public ProjectWindow
{
protected:
    QString addTrack(const QString& name) { return doc()->addTrack(tone(name + ".wav"), name); }

    template <typename Panel> Panel* made(int page)
    {
        return window->workspace()->page(page)->findChild<Panel*>();
    }

    static QModelIndex indexOf(QTreeView* tree, const QString& group)
    {
        return qobject_cast<KTreeModel*>(tree->model())->getIndex(group);
    }
    static bool isOpen(QTreeView* tree, const QString& group)
    {
        return tree->isExpanded(indexOf(tree, group));
    }
    // As a click on the branch would.
    static void close(QTreeView* tree, const QString& group)
    {
        tree->collapse(indexOf(tree, group));
    }
    static void open(QTreeView* tree, const QString& group)
    {
        tree->expand(indexOf(tree, group));
    }
};

} // namespace

TEST_F(LaterPages, ComeUpWithTheProjectAndTheOtherTreesAsTheyStand)
{
    // Nothing is made at start.
    ASSERT_EQ(made<ExcluWidget>(1), nullptr);
    ASSERT_EQ(made<PreMixView>(2), nullptr);
    ASSERT_EQ(made<MixViewUI>(3), nullptr);

    newProject();
    for (const char* name : {"Kick", "Snare", "Pad", "Lead"})
        addTrack(name);
    doc()->createGroupWithRemovingElements("Drums", {"Kick", "Snare"}, 0, 2);
    doc()->createGroupWithRemovingElements("Keys", {"Pad", "Lead"}, 0, 2);
    ASSERT_FALSE(doc()->createExclu({"Kick", "Pad"}, "one at a time").isEmpty());
    ASSERT_FALSE(doc()->createImply("Lead", {"Snare"}, "lead needs the snare").isEmpty());
    ASSERT_TRUE(doc()->saveCurrentMix("First"));
    window->refreshAfterLoad();
    // Closed in the structure tree before the other trees exist.
    close(window->treeView(), "Drums");
    ASSERT_FALSE(isOpen(window->treeView(), "Drums"));

    window->selectPage(1);
    auto* constraints = made<ExcluWidget>(1);
    ASSERT_NE(constraints, nullptr);
    EXPECT_EQ(constraints->findChild<QTableWidget*>("excluTW")->rowCount(), 1);
    EXPECT_EQ(constraints->findChild<QTableWidget*>("implyTW")->rowCount(), 1);

    window->selectPage(2);
    auto* preMix = made<PreMixView>(2);
    ASSERT_NE(preMix, nullptr);
    EXPECT_FALSE(isOpen(preMix->treeView(), "Drums"));
    EXPECT_TRUE(isOpen(preMix->treeView(), "Keys"));
    // A tree made later follows the others, and they follow it.
    open(preMix->treeView(), "Drums");
    EXPECT_TRUE(isOpen(window->treeView(), "Drums"));
    close(window->treeView(), "Keys");

    window->selectPage(3);
    auto* mix = made<MixViewUI>(3);
    ASSERT_NE(mix, nullptr);
    KCheckableTreeView* checkTree = mix->getKCheckableTV();
    EXPECT_TRUE(isOpen(checkTree, "Drums"));
    EXPECT_FALSE(isOpen(checkTree, "Keys"));
    EXPECT_FALSE(isOpen(preMix->treeView(), "Keys"));
    close(checkTree, "Drums");
    EXPECT_FALSE(isOpen(window->treeView(), "Drums"));
    EXPECT_FALSE(isOpen(preMix->treeView(), "Drums"));

    // The Qlmix page lists the project's mixes.
    ASSERT_EQ(doc()->getMixNames().size(), 1);
    EXPECT_EQ(mix->findChild<QListWidget*>()->count(), 1);

    // The panels stay through the next project.
    window->closeProject(false);
    EXPECT_EQ(made<ExcluWidget>(1), constraints);
    EXPECT_EQ(constraints->findChild<QTableWidget*>("excluTW")->rowCount(), 0);
}
