/*
 * Checks the action registry under test: each action is registered with a numeric id, a text and a
 * slot of the receiver given to the manager, and is looked up again by that id. Dispatcher records
 * which overload of its help slot ran, so a test can tell whether the signature written in SLOT()
 * reached the matching overload. Further tests cover the optional icon and shortcut, the null
 * returned for a taken id or an unknown slot, and the actions being destroyed along with the
 * manager.
 */
#include "ActionManager.h"

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stands for the program's dispatcher: overloaded slots, as it has them.
class Dispatcher : public QObject
{
    Q_OBJECT

public:
    // Names of the overloads called, in call order; the tests compare the whole list, so both the
    // count and the order matter.
    QStringList calls;

public Q_SLOTS:
    void help(bool checked)
    {
        calls.append(checked ? QStringLiteral("help(true)") : QStringLiteral("help(false)"));
    }
    void help() { calls.append(QStringLiteral("help()")); }
};

} // namespace

TEST(ActionManager, ActionsReachTheSlotTheyWereGiven)
{
    Dispatcher dispatcher;
    ActionManager manager(&dispatcher, nullptr);
    // Both overloads share one name, so only the signature inside SLOT() decides which one gets
    // connected.
    QAction* withState = manager.addAction(10, QStringLiteral("Aide"), SLOT(help(bool)));
    QAction* without = manager.addAction(41, QStringLiteral("Que dois-je faire ?"), SLOT(help()));
    ASSERT_NE(withState, nullptr);
    ASSERT_NE(without, nullptr);

    // Made checkable before the trigger so that the bool passed to help(bool) is true; an
    // uncheckable action would pass false.
    withState->setCheckable(true);
    withState->trigger();
    manager.getAction(41)->trigger();

    EXPECT_EQ(dispatcher.calls,
              (QStringList{QStringLiteral("help(true)"), QStringLiteral("help()")}));
    EXPECT_EQ(manager.getAction(10), withState);
    EXPECT_EQ(withState->text(), QStringLiteral("Aide"));
}

TEST(ActionManager, IconAndShortcutAreOptional)
{
    QTemporaryDir dir;
    const QString iconPath = dir.filePath(QStringLiteral("icon.png"));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(iconPath));
    Dispatcher dispatcher;
    ActionManager manager(&dispatcher, nullptr);

    QAction* full = manager.addAction(0, QStringLiteral("Nouveau projet"), SLOT(help()), iconPath,
                                      QKeySequence(QStringLiteral("Ctrl+N")));
    QAction* bare = manager.addAction(1, QStringLiteral("Quitter"), SLOT(help()));
    // A null slot is still accepted: the action is registered without a connection and can be
    // found by id below.
    QAction* sequence = manager.addAction(51, QStringLiteral("Update Test"), nullptr);
    sequence->setShortcut(QKeySequence(Qt::Key_Q, Qt::Key_L, Qt::Key_X));

    EXPECT_FALSE(full->icon().isNull());
    EXPECT_EQ(full->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(bare->icon().isNull());
    EXPECT_TRUE(bare->shortcut().isEmpty());
    // The three-key sequence is kept whole, so its key count is 3.
    EXPECT_EQ(manager.getAction(51)->shortcut().count(), 3);
}

TEST(ActionManager, TakenIdsAndUnknownSlotsRegisterNothing)
{
    Dispatcher dispatcher;
    ActionManager manager(&dispatcher, nullptr);
    QAction* first = manager.addAction(5, QStringLiteral("Quitter"), SLOT(help()));

    // The refused second registration must leave the first action under id 5 in place, as checked
    // two lines below.
    EXPECT_EQ(manager.addAction(5, QStringLiteral("Autre"), SLOT(help())), nullptr);
    EXPECT_EQ(manager.addAction(6, QStringLiteral("Absent"), SLOT(missing(bool))), nullptr);
    EXPECT_EQ(manager.getAction(5), first);
    EXPECT_EQ(manager.getAction(6), nullptr);
    EXPECT_EQ(manager.getAction(99), nullptr);
}

TEST(ActionManager, ActionsDieWithTheManager)
{
    Dispatcher dispatcher;
    auto* manager = new ActionManager(&dispatcher, &dispatcher);
    // QPointer clears itself when the QAction is destroyed, so the check after the delete shows
    // that the action does not outlive its manager.
    QPointer<QAction> action = manager->addAction(2, QStringLiteral("Sauvegarder"), SLOT(help()));
    ASSERT_FALSE(action.isNull());

    delete manager;
    EXPECT_TRUE(action.isNull());
}

#include "ActionManagerTest.moc"
