// Projects through the main window: saving, closing and reopening, the
// project file's older forms, failed loads and saves, the recent list, the
// questions asked before a project is left, and saves cut short by a kill.
#include "DlgOpenVantrel.h"
#include "KSuperUI.h"
#include "KUrlLabel.h"
#include "KXml.h"
#include "KilledChild.h"
#include "MessageBoxAnswerer.h"
#include "PreMixView.h"
#include "ProjectPropUI.h"
#include "ProjectWindowFixture.h"
#include "RulesListView.h"
#include "TabViewUI.h"
#include "QLXAction.h"
#include "QuelmOLib.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QProcess>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

namespace {

// This is the whole title with no project open; with one open it follows "name - ".
const QString appTitle = QStringLiteral("Quelm Vantrel Pro");

// What a reopened project must give back, element by element (the engine
// may number the elements differently).
QStringList describe(KObjFile* document)
{
    QStringList lines;
    // Constraints and tracks are sorted by name, so the lines compare equal whatever order the
    // engine lists them in.
    QStringList names = document->contraintNames() + document->getTrackNames();
    names.sort();
    // There is one line per element; its members are sorted too, since only membership must
    // survive a reopen.
    for (const QString& name : names)
        lines << QString("%1 kind %2 in %3 level %4/%5 [%6, %7] play %8-%9 members %10 path %11 "
                         "desc %12")
                     .arg(name)
                     .arg(document->getConstraintType(name))
                     .arg(document->getParent(name))
                     .arg(document->getElementLevel(name))
                     .arg(document->getDefEltLevel(name))
                     .arg(document->getMinEltLevel(name))
                     .arg(document->getMaxEltLevel(name))
                     .arg(document->getGroupMinPlay(name))
                     .arg(document->getGroupMaxPlay(name))
                     .arg(sorted(document->getSubElt(name)).join(","))
                     .arg(document->getTrackPath(name))
                     .arg(document->getEltDesc(name));
    // Mixes keep the document's order, so a reopen must also keep their order.
    for (const QString& mix : document->getMixNames())
        lines << QString("mix %1 level %2").arg(mix).arg(document->getMixLevel(mix));
    lines << "default " + document->getDefaultMix();
    // The general media information goes on a single line, separated by '|', with the year as a
    // number.
    lines << QStringList{document->getTitle(), document->getAuthor(), document->getCopyright(),
                         document->getAlbum(), document->getStyle(),
                         QString::number(document->getYear())}
                 .join("|");
    lines << document->getOtherMediaInfos();
    return lines;
}

// Clicks the start-up dialog's link to the recent project at `path`.
void clickRecentProject(const QString& path)
{
    // onModal must be armed before the call that runs the dialog's exec, since it only polls while
    // that loop spins.
    onModal<DlgOpenVantrel>([path](DlgOpenVantrel* dialog) {
        // Links are matched on their sendText, which holds the project's full path.
        for (KUrlLabel* link : dialog->links())
            if (link->sendText() == path) {
                QTest::mouseClick(link, Qt::LeftButton);
                return;
            }
        // If no link matches, the test fails and the dialog is rejected, so its exec returns and
        // the test does not hang.
        ADD_FAILURE() << "no recent project " << qPrintable(path);
        dialog->reject();
    });
}

class Projects : public ProjectWindow
{
protected:
    // A piece with tracks, a group, a rule, a mix and properties.
    void buildPiece()
    {
        newProject();
        for (const char* name : {"Kick", "Snare", "Bass"})
            ASSERT_FALSE(doc()->addTrack(tone(QString(name) + ".wav"), name).isEmpty());
        ASSERT_TRUE(doc()->createGroupWithRemovingElements("Drums", {"Kick", "Snare"}, 0, 2));
        ASSERT_TRUE(doc()->createGroupWithRemovingElements("Low", {"Bass"}, 1, 1));
        ASSERT_FALSE(doc()->createExclu({"Kick", "Snare"}, "one drum").isEmpty());
        ASSERT_TRUE(doc()->setElementLevel("Bass", -30, NoMixSolver, true));
        // Kick's status is changed before saveCurrentMix takes it into Verse; resetEltsStatus at
        // the end clears it from the piece itself.
        ASSERT_TRUE(doc()->setEltStatus("Kick", true, false));
        ASSERT_TRUE(doc()->saveCurrentMix("Verse"));
        ASSERT_TRUE(doc()->setGenMediaInfo("Night Drive", "Me", "(c) me", "Tapes", "Synth", 2024));
        ASSERT_TRUE(doc()->setMediaInfo("MOOD", "calm"));
        // As if typed on the properties page, which a save copies in.
        window->projectProp()->setMediaSong(doc());
        doc()->resetEltsStatus();
    }
};

// First in this file: the Export page, which holds the properties, is only
// made once it is shown or asked for, and no test has asked yet.
TEST_F(Projects, PropertiesSurviveASaveWithTheirPageUnseenAndShowWhenItOpens)
{
    newProject();
    ASSERT_FALSE(doc()->addTrack(tone("Kick.wav"), "Kick").isEmpty());
    ASSERT_TRUE(doc()->setGenMediaInfo("Night Drive", "Me", "(c) me", "Tapes", "Synth", 2024));
    ASSERT_TRUE(doc()->setMediaInfo("MOOD", "calm"));
    // The file dialog is answered in advance because the action opens it modally; the bare name
    // "song" is saved as song.qlprj.
    answerFileDialog(path("song"));
    window->actions()->action(QLXAction::SaveProjectAs)->trigger();
    const QString file = path("song.qlprj");
    ASSERT_TRUE(QFileInfo(file).isFile());

    window->closeProject(false);
    window->openProjectAtStartup(file);
    ASSERT_NE(doc(), nullptr);
    EXPECT_EQ(doc()->getTitle(), "Night Drive");
    ProjectPropUI* page = window->projectProp();
    EXPECT_EQ(page->getDefineInfo(MediaTitle), "Night Drive");
    EXPECT_EQ(page->getDefineInfo(MediaYear), "2024");
    EXPECT_EQ(page->getUserLabels(), QStringList{"MOOD"});
    EXPECT_EQ(page->getUserValues(), QStringList{"calm"});
    // The page follows the next project, and empties without one.
    window->closeProject(false);
    EXPECT_TRUE(page->getDefineInfo(MediaTitle).isEmpty());
}

TEST_F(Projects, ASavedProjectReopensFromTheRecentListWithNothingLost)
{
    buildPiece();
    // This is the snapshot the reopened project must match line for line.
    const QStringList before = describe(doc());

    // "Sauvegarder un projet sous", answering "song": song.qlprj.
    answerFileDialog(path("song"));
    window->actions()->action(QLXAction::SaveProjectAs)->trigger();
    const QString file = path("song.qlprj");
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(window->windowTitle(), "song - " + appTitle);
    // The recent list holds pairs of entries, the title and then the path, newest first; "Night
    // Drive" is the title buildPiece set.
    EXPECT_EQ(params()->recentProjects().mid(0, 2), QStringList({"Night Drive", file}));

    // "Fermer un projet" asks nothing about a saved project, then offers the
    // start-up dialog, from which the project comes back.
    MessageBoxAnswerer answerer({QMessageBox::NoRole});
    // This is armed before closing, because closing runs the start-up dialog modally and the click
    // in it reopens the project.
    clickRecentProject(file);
    window->actions()->action(QLXAction::CloseProject)->trigger();
    EXPECT_TRUE(answerer.texts().isEmpty());

    ASSERT_NE(doc(), nullptr);
    EXPECT_EQ(describe(doc()), before);
    EXPECT_EQ(doc()->getMixNames(), QStringList{"Verse"});
    EXPECT_TRUE(window->isSaved());
    EXPECT_EQ(window->projectPath(), file);
    EXPECT_EQ(window->windowTitle(), "song - " + appTitle);
    EXPECT_TRUE(window->workspace()->isVisible());
    EXPECT_EQ(DlgOpenVantrel::instance(), nullptr);
}

// from is a tag that current files contain; to is the name it is rewritten to, as in an older
// file.
struct OlderForm {
    const char* name;
    const char* from;
    const char* to;
};

class ProjectForms : public Projects, public ::testing::WithParamInterface<OlderForm>
{
};

TEST_P(ProjectForms, OpenLikeCurrentFiles)
{
    buildPiece();
    const QStringList before = describe(doc());
    const QString file = path("older.qlprj");
    ASSERT_TRUE(window->writeProject(file));
    QString text = QuelmOLib::readStreamFromFile(file);
    const QString from = QString::fromUtf8(GetParam().from);
    const QString to = QString::fromUtf8(GetParam().to);
    // The tag must be present, or the rewrite would change nothing and the test would pass
    // vacuously.
    ASSERT_TRUE(text.contains("<" + from + ">"));
    // Both the opening and the closing tags are renamed, so the file stays well-formed, for
    // example VANTREL_PROJECT becoming VANTREL_PRO_PROJECT.
    text.replace("<" + from + ">", "<" + to + ">").replace("</" + from + ">", "</" + to + ">");
    ASSERT_TRUE(QuelmOLib::writeStreamInFile(file, text));
    window->closeProject(false);

    ASSERT_TRUE(window->loadProject(file)) << qPrintable(window->lastLoadError());
    EXPECT_EQ(describe(doc()), before);
}

// Each instance takes its test name from the name field.
INSTANTIATE_TEST_SUITE_P(
    Projects, ProjectForms,
    ::testing::Values(OlderForm{"ProRoot", "VANTREL_PROJECT", "VANTREL_PRO_PROJECT"},
                      OlderForm{"OlderDescription", "QUELM-2.0", "QUELM"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    const char* content;
    const char* reason; // how the box's last line starts
};

class BadProjects : public Projects, public ::testing::WithParamInterface<BadFile>
{
};

// These are the exact texts of the question asked before leaving an unsaved project and of the
// first line of an opening error.
const char* const askSave = "Voulez-vous enregistrer votre projet Quelm ?";
const char* const cannotOpen = "Erreur : impossible d'ouvrir le projet !";

// One box, naming the file and saying why.
TEST_P(BadProjects, FailToOpenWithTheirMessagesAndLeaveNoProject)
{
    const QString file = path("bad.qlprj");
    ASSERT_TRUE(TestFiles::writeAll(file, GetParam().content));
    newProject();
    // Marked unsaved, the open first asks whether to save, and NoRole declines; that question is
    // the first of the two texts.
    window->setUnsavedProject();

    MessageBoxAnswerer answerer({QMessageBox::NoRole});
    answerFileDialog(file);
    EXPECT_FALSE(window->openProject(true));

    const QStringList texts = answerer.texts();
    ASSERT_EQ(texts.size(), 2) << qPrintable(texts.join("\n--\n"));
    EXPECT_EQ(texts[0], askSave);
    const QStringList lines = texts[1].split('\n');
    // The error box has three lines: the header, the file in native separators, and the reason.
    ASSERT_EQ(lines.size(), 3) << qPrintable(texts[1]);
    EXPECT_EQ(lines[0], cannotOpen);
    EXPECT_EQ(lines[1], QDir::toNativeSeparators(file));
    EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8(GetParam().reason))) << qPrintable(lines[2]);
    // The reason must run at least five characters past its expected start, so a detail follows
    // the prefix.
    EXPECT_GT(lines[2].size(), QString::fromUtf8(GetParam().reason).size() + 5)
        << "a reason follows: " << qPrintable(lines[2]);
    // A failed open leaves no project behind: workspace hidden, Save disabled, bare title.
    EXPECT_EQ(doc(), nullptr);
    EXPECT_FALSE(window->workspace()->isVisible());
    EXPECT_FALSE(window->actions()->action(QLXAction::SaveProject)->isEnabled());
    EXPECT_EQ(window->windowTitle(), appTitle);
}

// The cases are plain words, a wrong root, and the right root around a description that is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Projects, BadProjects,
    ::testing::Values(
        BadFile{"NotTagged", "just some words", "Ce fichier n'est pas"},
        BadFile{"OtherRoot", "<SOMETHING><QUELM-2.0></QUELM-2.0></SOMETHING>",
                "Ce fichier n'est pas"},
        BadFile{"RejectedDescription",
                "<VANTREL_PROJECT><QUELM-2.0><TRCK>1</TRCK></QUELM-2.0></VANTREL_PROJECT>",
                "Sa description est refusée : "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projects, AProjectNamedAtStartUpThatFailsSaysWhyWithoutWaiting)
{
    const QString file = path("words.qlprj");
    ASSERT_TRUE(TestFiles::writeAll(file, "not a project"));

    // Returns at once: the box waits for nobody.
    window->openProjectAtStartup(file);

    // The box is found among the window's visible children, since openProjectAtStartup has already
    // returned without running it.
    QMessageBox* shown = nullptr;
    for (QMessageBox* box : window->findChildren<QMessageBox*>())
        if (box->isVisible())
            shown = box;
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isModal());
    EXPECT_TRUE(shown->text().startsWith(cannotOpen));
    EXPECT_TRUE(shown->text().contains(file));
    EXPECT_TRUE(shown->text().contains("Ce fichier n'est pas un projet Quelm."));
    EXPECT_EQ(doc(), nullptr);
    // Closing it keeps a stray box from reaching later tests.
    shown->close();
}

TEST_F(Projects, RecentListKeepsSixProjectsNewestFirst)
{
    QStringList files;
    // Seven projects are saved, one more than the list holds, so p0 is pushed out.
    for (int k = 0; k < 7; ++k) {
        newProject();
        answerFileDialog(path(QString("p%1").arg(k)));
        ASSERT_TRUE(window->saveProject(false));
        files << path(QString("p%1.qlprj").arg(k));
    }
    QStringList recent = params()->recentProjects();
    // Twelve entries make six title and path pairs.
    ASSERT_EQ(recent.size(), 12);
    EXPECT_EQ(recent.mid(0, 2), QStringList({"p6", files[6]}));
    EXPECT_FALSE(recent.contains(files[0])) << "the oldest went";

    // Opening one already listed moves it to the front.
    window->closeProject(false);
    // openProjectFile takes a pair index. Here files[3]'s path is entry 7, after the pairs for p6,
    // p5 and p4, so the call gets 7 / 2 = 3.
    ASSERT_TRUE(window->openProjectFile(recent.indexOf(files[3]) / 2));
    recent = params()->recentProjects();
    EXPECT_EQ(recent.size(), 12);
    EXPECT_EQ(recent.mid(0, 2), QStringList({"p3", files[3]}));
    // The project is moved to the front, not listed twice.
    EXPECT_EQ(recent.count(files[3]), 1);
}

TEST_F(Projects, AMissingRecentProjectFailsAndOffersTheStartUpDialogAgain)
{
    newProject();
    answerFileDialog(path("gone"));
    ASSERT_TRUE(window->saveProject(false));
    const QString file = path("gone.qlprj");
    window->closeProject(false);
    // The recent list still names the file, but nothing is there any more.
    ASSERT_TRUE(QFile::remove(file));

    MessageBoxAnswerer answerer;
    // The pointer is shared so that the onModal lambda's copy and the second timer see the same
    // dialog; QPointer reads null once that dialog is deleted.
    auto first = std::make_shared<QPointer<DlgOpenVantrel>>();
    onModal<DlgOpenVantrel>([first, file](DlgOpenVantrel* dialog) {
        *first = dialog;
        for (KUrlLabel* link : dialog->links())
            if (link->sendText() == file)
                QTest::mouseClick(link, Qt::LeftButton);
    });
    // The dialog offered again, while the first one still waits.
    bool offeredAgain = false;
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<DlgOpenVantrel*>(QApplication::activeModalWidget());
        // This skips times with no modal dialog, the first dialog itself, and times before the
        // first is seen or after it is gone.
        if (!dialog || dialog == *first || !*first)
            return;
        offeredAgain = true;
        // value(1) is the first pair's path: the failed project is still listed first.
        EXPECT_EQ(dialog->recentProjects().value(1), file);
        dialog->reject();
    });
    again.start(10);
    // This call blocks in the first dialog's exec; the click fails, the error box is answered, and
    // the second dialog opens inside it.
    window->showStartupDialog();

    // The box names the file and says why.
    EXPECT_EQ(answerer.texts(),
              QStringList{QString(cannotOpen) + "\n" + QDir::toNativeSeparators(file) +
                          "\nLe fichier est introuvable ou illisible."});
    EXPECT_TRUE(offeredAgain);
    EXPECT_EQ(doc(), nullptr);
}

TEST_F(Projects, QuittingAsksOnlyForUnsavedWorkAndStaysWhenTheSaveFails)
{
    // Sending a QCloseEvent straight to the window runs the same checks as quitting, and its
    // accepted flag tells whether the window would close.
    auto quit = [] {
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
        return event.isAccepted();
    };
    newProject();
    {
        MessageBoxAnswerer answerer;
        // Looking at every page changes nothing.
        for (int page : {1, 2, 3, 4, 0})
            window->workspace()->tabView()->setCurrentIndex(page);
        EXPECT_TRUE(quit());
        EXPECT_TRUE(answerer.texts().isEmpty()) << "a saved project asks nothing";
    }
    window->setUnsavedProject();
    {
        MessageBoxAnswerer answerer({QMessageBox::RejectRole});
        EXPECT_FALSE(quit()) << "Cancel keeps the window";
        EXPECT_EQ(answerer.texts(),
                  QStringList{"Voulez-vous sauvegarder votre projet avant de quitter ?"});
    }
    {
        // Yes, but the project cannot be written where it belongs.
        window->setProjectPath(QString::fromStdString(folder.path()));
        MessageBoxAnswerer answerer({QMessageBox::YesRole});
        EXPECT_FALSE(quit());
        // Two texts come: the question, then the error from the failed write.
        ASSERT_EQ(answerer.texts().size(), 2);
        EXPECT_EQ(answerer.texts()[0], "Voulez-vous sauvegarder votre projet avant de quitter ?");
        // The box names the file and the system's reason.
        EXPECT_TRUE(answerer.texts()[1].startsWith(
            "Erreur : impossible de sauvegarder le projet !\n" + QString::fromStdString(folder.path())))
            << answerer.texts()[1].toStdString();
        EXPECT_FALSE(window->isSaved());
        EXPECT_TRUE(window->windowTitle().contains("*"));
    }
    {
        // NoRole quits without saving, so the close is accepted even though the project is
        // unsaved.
        MessageBoxAnswerer answerer({QMessageBox::NoRole});
        EXPECT_TRUE(quit());
    }
}

// Opening a rule to modify it changes nothing: "Ouvrir un projet" then
// asks nothing about a project that has nothing to save.
TEST_F(Projects, OpeningARuleToModifyItLeavesNothingToSave)
{
    buildPiece();
    const QString rule = doc()->createRuleGroup("Soft", {"Kick", "Bass"}, "");
    ASSERT_FALSE(rule.isEmpty());
    ASSERT_FALSE(doc()->createEquivConst(rule).isEmpty());
    answerFileDialog(path("song"));
    window->actions()->action(QLXAction::SaveProjectAs)->trigger();
    window->closeProject(false);
    window->openProjectAtStartup(path("song.qlprj"));
    ASSERT_NE(doc(), nullptr);
    ASSERT_TRUE(window->isSaved());

    window->selectPage(2);
    RulesListView* rules = window->preMixView()->rulesList();
    // The rule's row is selected before editRule_slot, which opens the current row.
    rules->table()->setCurrentCell(int(rules->ruleGroups().indexOf(rule)), 0);
    rules->editRule_slot();
    ASSERT_EQ(window->preMixView()->desk()->currentRule(), rule);
    EXPECT_TRUE(window->isSaved());
    EXPECT_EQ(window->windowTitle(), "song - " + appTitle);

    MessageBoxAnswerer answerer;
    // An empty file name and a rejected start-up dialog let the trigger return whatever it opens;
    // only the boxes are checked.
    answerFileDialog(QString());
    onModal<DlgOpenVantrel>([](DlgOpenVantrel* dialog) { dialog->reject(); });
    window->actions()->action(QLXAction::OpenProject)->trigger();
    EXPECT_TRUE(answerer.texts().isEmpty()) << answerer.texts().join('\n').toStdString();
}

TEST_F(Projects, CancellingTheQuestionOrTheFileDialogKeepsTheProject)
{
    newProject();
    doc()->addTrack(tone("a.wav"), "A");
    window->setUnsavedProject();
    {
        MessageBoxAnswerer answerer({QMessageBox::RejectRole});
        // RejectRole cancels at the question, so track A is still there.
        window->newProject(true);
        EXPECT_EQ(answerer.texts(), QStringList{askSave});
        EXPECT_EQ(doc()->getTrackNames(), QStringList{"A"});
    }
    {
        // Yes on a project never saved asks for a name; no name, no change.
        MessageBoxAnswerer answerer({QMessageBox::YesRole});
        // An empty name answers the file dialog as if it were cancelled, so nothing is saved and
        // the close is refused.
        answerFileDialog(QString());
        EXPECT_FALSE(window->closeProject(true));
        EXPECT_EQ(doc()->getTrackNames(), QStringList{"A"});
    }
}

// --- Saves cut short --------------------------------------------------------

// The child: keeps rewriting a large project through the window, alternating
// two versions, until it is killed.
TEST_F(Projects, SaveCutShortChild)
{
    const QString file = qEnvironmentVariable("QUELM_SAVE_CHILD_FILE");
    // Only the parent test sets this variable; run on its own, the child is skipped.
    if (file.isEmpty())
        GTEST_SKIP() << "run by KilledSavesNeverLeaveAnUnreadableProject";
    // Killed, it never gets to remove its own folder.
    QDir(QString::fromStdString(folder.path())).removeRecursively();
    newProject();
    // The audio is written beside the project file, in the parent's folder, rather than in the
    // child's own folder removed above.
    const QString audio = tone("t.wav", 1, QFileInfo(file).absolutePath().toStdString());
    for (int k = 0; k < 200; ++k)
        doc()->addTrack(audio, QString("Track %1").arg(k));
    // The two versions are 4 << 20 = 4194304 'a' and 3 << 20 = 3145728 'b', so a file holding part
    // of a save matches neither.
    const QString versions[2] = {QString(4 << 20, QChar('a')), QString(3 << 20, QChar('b'))};
    // The loop only ends when the child is killed or a write fails.
    for (int round = 0;; ++round) {
        // The page is reset and given the round's version: 'a' in even rounds, 'b' in odd ones.
        window->projectProp()->init();
        window->projectProp()->setUserValue("NOTES", versions[round % 2]);
        if (!window->writeProject(file))
            return;
        // The parent is told only after one whole save, so a readable file exists before any kill.
        if (round == 0)
            tellParentReady();
    }
}

TEST_F(Projects, KilledSavesNeverLeaveAnUnreadableProject)
{
    const QString file = path("big.qlprj");
    for (int attempt = 0; attempt < 8; ++attempt) {
        QProcess child;
        // The test binary is started again, filtered to the child test, with the variable naming
        // the project file; this waits for its ready signal.
        ASSERT_TRUE(startChildUntilReady(child, "Projects.SaveCutShortChild",
                                         "QUELM_SAVE_CHILD_FILE", file))
            << "the child never saved";
        // Let it be somewhere in a later save, a different moment each time.
        killChildAfter(child, 5 + 37 * attempt);

        // The file is read back through KXml and KCtrlFile directly, without the window, checking
        // its root and its description.
        KCtrlFile reopened;
        KXml project(QuelmOLib::readStreamFromFile(file));
        ASSERT_FALSE(project.isNull()) << "attempt " << attempt;
        EXPECT_EQ(project.getHeader(), "VANTREL_PROJECT");
        QString value;
        KXml* description = project.getOXmlField({"VANTREL_PROJECT", "QUELM-2.0"}, value);
        ASSERT_NE(description, nullptr);
        ASSERT_TRUE(reopened.loadFromXmlObj(description)) << "attempt " << attempt;
        EXPECT_EQ(reopened.getTrackNames().size(), 200);
        const QString notes = reopened.getMediaInfo("NOTES");
        // NOTES must be one whole version, either all 'a' or all 'b'.
        EXPECT_TRUE(notes == QString(4 << 20, QChar('a')) || notes == QString(3 << 20, QChar('b')))
            << "a whole version, size " << notes.size();
    }
    // What the killed saves left beside the project is theirs only: the
    // project is the one file of its name.
    EXPECT_TRUE(QFileInfo(file).isFile());
}

} // namespace
