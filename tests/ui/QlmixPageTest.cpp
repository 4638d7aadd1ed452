// The Qlmix page in the real main window: every way out of a mix being
// edited (saving, closing, quitting, a new or another project, another mix,
// another page) asks about its edits first, and keeps them when told to.
#include "ProjectWindowFixture.h"

#include "DlgOpenVantrel.h"
#include "DlgSingleInputUI.h"
#include "KListWidget.h"
#include "KMasterMix.h"
#include "KSlider.h"
#include "KSuperUI.h"
#include "KVolumeUI.h"
#include "MessageBoxAnswerer.h"
#include "MixViewUI.h"
#include "QLXAction.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

#include <functional>

namespace
{

const QString mixQuestion = QStringLiteral("Voulez-vous enregistrer ce Qlmix \"one\" ?");

class QlmixPage : public ProjectWindow
{
protected:
    // A saved project with two stored mixes, "one" open in step 2 of the
    // editor with its master level moved (an edit not stored yet).
    void SetUp() override
    {
        ProjectWindow::SetUp();
        newProject();
        for (const QString& t : {QStringLiteral("a"), QStringLiteral("b")})
            ASSERT_FALSE(doc()->addTrack(tone(t + ".wav"), t).isEmpty());
        doc()->createGroupWithRemovingElements("G", {"a", "b"}, 0, 2);
        window->selectPage(3);
        for (const QString& mix : {QStringLiteral("two"), QStringLiteral("one")}) {
            onModal<DlgSingleInputUI>([mix](DlgSingleInputUI* dialog) {
                dialog->setText(mix);
                dialog->okAction();
            });
            window->actions()->action(QLXAction::CreateMix)->trigger();
            doc()->setEltStatus(mix == "one" ? "a" : "b", true, false);
            QMetaObject::invokeMethod(view(), "save_slot");
        }
        project = path("song.qlprj");
        window->setProjectPath(project);
        ASSERT_TRUE(window->writeProject(project));
        ASSERT_TRUE(window->isSaved());

        view()->nextButton()->click();
        view()
            ->getSuperUI()
            ->getMasterMix()
            ->findChild<QSlider*>("masterLevelSlider")
            ->setValue(-70);
        ASSERT_TRUE(view()->saveCheck());
    }

    MixViewUI* view() { return window->mixView(); }

    // The master level of "one" in the project file.
    int levelInFile()
    {
        KCtrlFile* before = doc();
        EXPECT_TRUE(window->loadProject(project));
        EXPECT_NE(doc(), before);
        return doc()->getMixLevel("one");
    }

    QString project;
};

TEST_F(QlmixPage, EveryWayOutAsksAboutTheMixFirstAndYesKeepsIt)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
        // True when the document stays; else the edit is looked for in the file.
        bool documentStays;
    };
    const QList<Way> ways = {
        {"save", [] { window->actions()->action(QLXAction::SaveProject)->trigger(); }, false},
        {"close",
         [] {
             onModal<DlgOpenVantrel>([](DlgOpenVantrel* dialog) { dialog->reject(); });
             window->closeProject(true);
         },
         false},
        {"quit",
         [] {
             QCloseEvent event;
             QApplication::sendEvent(window, &event);
         },
         false},
        {"new project", [] { window->newProject(true); }, false},
        {"another mix", [] { window->mixView()->mixList()->selectName("two"); }, true},
        {"another page", [] { window->selectPage(0); }, true},
    };
    for (const Way& way : ways) {
        SetUp();
        // Yes to the mix, then Yes to the project when it is asked about.
        MessageBoxAnswerer answers({QMessageBox::YesRole, QMessageBox::YesRole});
        way.leave();
        ASSERT_FALSE(answers.texts().isEmpty()) << way.name;
        EXPECT_EQ(answers.texts().first(), mixQuestion) << way.name;
        if (way.documentStays) {
            EXPECT_EQ(doc()->getMixLevel("one"), -70) << way.name;
            EXPECT_FALSE(window->isSaved()) << way.name << ": a stored mix is a change";
        } else {
            EXPECT_EQ(levelInFile(), -70) << way.name;
        }
        TearDown();
    }
}

TEST_F(QlmixPage, SavingAfterNoWritesTheStoredMixAndShowsIt)
{
    MessageBoxAnswerer answers({QMessageBox::NoRole});
    window->actions()->action(QLXAction::SaveProject)->trigger();
    EXPECT_EQ(answers.texts(), QStringList{mixQuestion});
    EXPECT_FALSE(view()->saveCheck());
    EXPECT_EQ(view()->getSuperUI()->getMasterMix()->levelSlider()->value(), 0)
        << "the desk shows the stored master again";
    EXPECT_EQ(levelInFile(), 0);
}

// Undoing a stored mix shows the mix as the document has it again, on the
// desk and its master strip, in the step it was shown in; redoing it too.
TEST_F(QlmixPage, UndoAndRedoOfAStoredMixShowTheMixAsItStands)
{
    QMetaObject::invokeMethod(view(), "save_slot");
    ASSERT_FALSE(view()->saveCheck());
    ASSERT_EQ(doc()->getMixLevel("one"), -70);
    KSuperUI* desk = view()->getSuperUI();
    const QStringList strips = desk->getVolumeUI()->getListElt();
    ASSERT_EQ(strips, QStringList{"a"});
    EXPECT_EQ(doc()->undoText(), "Enregistrer le Qlmix « one »");

    window->actions()->action(QLXAction::Undo)->trigger();
    EXPECT_EQ(doc()->getMixLevel("one"), 0);
    EXPECT_EQ(desk->getMasterMix()->levelSlider()->value(), 0);
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), strips);
    EXPECT_EQ(view()->pages()->currentIndex(), 1);
    EXPECT_EQ(view()->currentMix(), "one");
    EXPECT_FALSE(view()->saveCheck());

    window->actions()->action(QLXAction::Redo)->trigger();
    EXPECT_EQ(doc()->getMixLevel("one"), -70);
    EXPECT_EQ(desk->getMasterMix()->levelSlider()->value(), -70);
    EXPECT_EQ(desk->getVolumeUI()->getListElt(), strips);
    EXPECT_TRUE(window->actions()->action(QLXAction::Undo)->isEnabled());
}

} // namespace
