// The main window: start-up failures, title, window states, tab changes,
// the tree relay and the actions with their slots.
#include "ProjectWindowFixture.h"

#include "DlgSingleInputUI.h"
#include "DlgNewGroupUI.h"
#include "ExcluWidget.h"
#include "KCheckableTreeView.h"
#include "KDragDropTreeView.h"
#include "KDragTrackList.h"
#include "KParamsDlg.h"
#include "KParamsUI.h"
#include "KTreeModel.h"
#include "MessageBoxAnswerer.h"
#include "MixViewUI.h"
#include "PreMixView.h"
#include "QLXAction.h"
#include "QuelmStartup.h"
#include "TabViewUI.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <functional>

namespace {

// The bare window title. An open project puts its name and saved mark in front of it.
const QString appTitle = QStringLiteral("Quelm Vantrel Pro");

// --- Start-up failures ------------------------------------------------------

struct StartupCase {
    const char* languageFile; // content of lang.ini; null: no file
    const char* boxText;      // the critical box's text, without the path
};

// Parameterised by StartupCase; the fixture adds no state of its own.
class StartupFailure : public ::testing::TestWithParam<StartupCase>
{
};

TEST_P(StartupFailure, StopsWithItsBoxBeforeTheWindow)
{
    const StartupCase& c = GetParam();
    QTemporaryDir dir; // holds no "QuelmDream.eus"
    // A null language file leaves the directory without any lang.ini, which is a case of its own.
    if (c.languageFile) {
        ASSERT_TRUE(TestFiles::writeAll(dir.filePath("lang.ini"), c.languageFile));
    }
    // Collects the texts of the message boxes shown while it lives. quelmRun is expected to return
    // instead of waiting on a box.
    MessageBoxAnswerer answerer;

    // A start-up stopped by a missing file returns 0.
    EXPECT_EQ(quelmRun(dir.path(), {}), 0);

    // Exactly one box appears, because the first failure ends the start-up.
    ASSERT_EQ(answerer.texts().size(), 1);
    // Only the prefix is compared, since the box text goes on with the file's path.
    EXPECT_TRUE(answerer.texts()[0].startsWith(QString::fromUtf8(c.boxText)))
        << qPrintable(answerer.texts()[0]);
    // The start-up's catalogues went with it.
    EXPECT_EQ(QCoreApplication::translate("main", "Fichier introuvable : "),
              QStringLiteral("Fichier introuvable : "));
}

// Four language set-ups: no lang.ini, a file without the LANG key, LANG=FR, and a language with no
// catalogue, which fails before the resource file is looked for.
INSTANTIATE_TEST_SUITE_P(
    MainProgram, StartupFailure,
    ::testing::Values(
        // Without a language the program speaks English.
        StartupCase{nullptr, "File not found: "},
        StartupCase{"[General]\nOTHER=FR\n", "File not found: "},
        StartupCase{"[General]\nLANG=FR\n", "Fichier introuvable : "},
        // A language without a catalogue stops at once.
        StartupCase{"[General]\nLANG=DE\n", "Cannot open Quelm languages files!"}));

TEST(Startup, TheResourceBoxNamesTheFullPath)
{
    QTemporaryDir dir;
    // The resource file's full path, as the box must show it.
    const QString path = dir.filePath("QuelmDream.eus");
    {
        MessageBoxAnswerer answerer;
        quelmRun(dir.path(), {});
        EXPECT_EQ(answerer.texts(), QStringList{"File not found: " + path});
    }
    // There, but not a resource file.
    ASSERT_TRUE(TestFiles::writeAll(path, "not a resource file"));
    MessageBoxAnswerer answerer;
    quelmRun(dir.path(), {});
    // A file that exists but is not a valid resource gets its own message, again with the full
    // path.
    EXPECT_EQ(answerer.texts(), QStringList{"Unreadable file: " + path});
}

// --- The window -------------------------------------------------------------

class MainWindow : public ProjectWindow
{
protected:
    // No project open, as the program starts.
    void SetUp() override
    {
        ProjectWindow::SetUp();
        // Clears any start-up message left in the status bar, so status() starts empty.
        window->statusBar()->clearMessage();
    }

    // A track of the window's document, in the library.
    QString addTrack(const QString& name) { return doc()->addTrack(tone(name + ".wav"), name); }

    // Looks up the window's action by its numeric id; tests below expect null for ids that were
    // never registered.
    QAction* action(int id) { return window->actions()->action(id); }
    QString title() { return window->windowTitle(); }
    QString status() { return window->statusBar()->currentMessage(); }

    // The ids of the checked page actions.
    QList<int> checkedTabActions()
    {
        QList<int> checked;
        // Ids 23 to 27 are the five page actions, one per tab.
        for (int id : {23, 24, 25, 26, 27})
            if (action(id)->isChecked())
                checked << id;
        return checked;
    }
};

TEST_F(MainWindow, TitleFollowsTheProjectNameAndItsSavedState)
{
    EXPECT_EQ(title(), appTitle);
    newProject();
    EXPECT_EQ(title(), "[Sans Titre] - " + appTitle);

    // Emitted directly, as a document change would be, to mark the project modified.
    Q_EMIT window->actions()->projectModified();
    EXPECT_EQ(title(), "[Sans Titre]* - " + appTitle);
    EXPECT_FALSE(window->isSaved());

    // Only the file's base name, without folder or extension, goes into the title, so this path
    // shows as "song".
    window->setProjectPath("/home/me/songs/song.qlprj");
    window->setSavedProject(true);
    EXPECT_EQ(title(), "song - " + appTitle);
    window->setUnsavedProject();
    EXPECT_EQ(title(), "song* - " + appTitle);
}

TEST_F(MainWindow, ProjectStatesSwitchThePagesActionsAndMenus)
{
    // Checks together the workspace, actions 2, 3, 4 and 20, and the View and Project menus, which
    // all follow whether a project is open.
    auto expectProjectUI = [this](bool on) {
        EXPECT_EQ(window->workspace()->isEnabled(), on);
        for (int id : {2, 3, 4, 20})
            EXPECT_EQ(action(id)->isEnabled(), on) << "action " << id;
        EXPECT_EQ(window->viewMenu()->isEnabled(), on);
        EXPECT_EQ(window->projectMenu()->isEnabled(), on);
    };
    expectProjectUI(false);
    // The Structure tab stands current and its page is shown.
    EXPECT_EQ(window->workspace()->currentTab(), 0);
    EXPECT_EQ(window->currentPage(), 0);

    newProject();
    expectProjectUI(true);

    // Leaves page 3 current, so the reset has to bring the Structure page back.
    window->selectPage(3);
    // The document is dropped first; the reset then returns the window to its no-project state.
    window->dropDocument();
    window->resetToNoProject();
    expectProjectUI(false);
    EXPECT_EQ(window->currentPage(), 0);
    EXPECT_EQ(title(), appTitle);
}

TEST_F(MainWindow, EveryTabChangeShowsItsPageKeepsTheSavedStateAndChecksOneAction)
{
    newProject();
    // Each page paired with its action id. The order differs from the id order: page 1 goes with
    // 25 and page 2 with 24.
    const struct {
        int page;
        int actionId;
    } pages[] = {{1, 25}, {2, 24}, {3, 26}, {4, 27}, {0, 23}};
    for (const auto& p : pages) {
        // By the menu action...
        window->setSavedProject(true);
        action(p.actionId)->trigger();
        EXPECT_EQ(window->currentPage(), p.page);
        EXPECT_TRUE(window->workspace()->page(p.page)->isVisible());
        EXPECT_EQ(window->workspace()->currentTab(), p.page);
        // Exactly one page action is checked: the one for the page now shown.
        EXPECT_EQ(checkedTabActions(), QList<int>{p.actionId});
        EXPECT_EQ(title(), "[Sans Titre] - " + appTitle);
        EXPECT_TRUE(window->isSaved());

        // ...and by a click on a tab, from another page.
        window->selectPage((p.page + 1) % 5);
        window->setSavedProject(true);
        // Setting the tab widget's index, as a click on a tab would, must have the same effects as
        // the action.
        window->workspace()->tabView()->setCurrentIndex(p.page);
        EXPECT_EQ(window->currentPage(), p.page);
        EXPECT_EQ(checkedTabActions(), QList<int>{p.actionId});
        EXPECT_EQ(title(), "[Sans Titre] - " + appTitle);
        EXPECT_TRUE(window->isSaved());
    }
    // An unsaved project stays unsaved.
    window->setUnsavedProject();
    // Switching pages keeps the "*" of an unsaved project.
    action(25)->trigger();
    EXPECT_EQ(title(), "[Sans Titre]* - " + appTitle);
    // Choosing the page already shown keeps its action checked.
    action(23)->trigger();
    EXPECT_EQ(checkedTabActions(), QList<int>{23});
    EXPECT_EQ(window->currentPage(), 0);
}

TEST_F(MainWindow, WithoutAProjectATabChangeLeavesTheTitleBare)
{
    // Action 26 shows page 3 even with no project open.
    action(26)->trigger();
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_EQ(title(), appTitle);
}

// At the size the program opens with (maximised on a full-HD screen, or
// about 1200 x 800 where no window manager maximises it), no tool bar hides
// an action behind its overflow arrow, with the French texts or the longer
// English ones.
TEST_F(MainWindow, EveryToolBarShowsAllItsActionsInBothLanguages)
{
    newProject();
    // The window state is kept for restoring at the end, because the fixture's window is reused by
    // other tests.
    const Qt::WindowStates state = window->windowState();
    window->setWindowState(Qt::WindowNoState);
    // 1200 x 800 is the smaller of the two opening sizes named above, the harder one to fit.
    window->resize(1200, 800);
    // The English catalogue is loaded from the resources but not installed; texts are translated
    // by hand below.
    QTranslator english;
    ASSERT_TRUE(english.load(":/QuelmTr/EN"));
    QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    // At least five tool bars are expected, so the loop really covers them.
    ASSERT_GE(bars.size(), 5);
    // The French text of each tool-bar action. It is the source string for translation and is used
    // to restore the actions afterwards.
    QHash<QAction*, QString> french;
    for (QToolBar* bar : bars)
        for (QAction* action : bar->actions())
            french.insert(action, action->text());

    // The first pass puts the French texts in place, the second the English ones.
    for (const bool inEnglish : {false, true}) {
        for (auto it = french.cbegin(); it != french.cend(); ++it) {
            QString text = it.value();
            // Each text is looked up in these three contexts in turn. The first non-empty
            // translation wins; if there is none, the French text stays.
            for (const char* context : {"QLXAction", "RulesListView", "MixViewUI"}) {
                const QString translated =
                    inEnglish ? english.translate(context, it.value().toUtf8().constData()) : "";
                if (!translated.isEmpty()) {
                    text = translated;
                    break;
                }
            }
            it.key()->setText(text);
        }
        for (int page = 0; page < 5; ++page) {
            window->selectPage(page);
            // Lets the layout settle before the overflow buttons are read.
            QApplication::processEvents();
            for (QToolBar* bar : bars) {
                if (!bar->isVisible())
                    continue;
                // The tool bar's extension button, found by its object name; it becomes visible
                // when actions do not fit.
                auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
                EXPECT_TRUE(!more || !more->isVisible())
                    << (inEnglish ? "EN" : "FR") << " page " << page << ": "
                    << qPrintable(bar->actions().value(0)->text());
            }
        }
    }
    // Restores the French texts, the first page and the window state, so later tests find the
    // window as it was.
    for (auto it = french.cbegin(); it != french.cend(); ++it)
        it.key()->setText(it.value());
    window->selectPage(0);
    window->setWindowState(state);
}

TEST_F(MainWindow, OpeningOrClosingAGroupInOneTreeDoesItInAll)
{
    newProject();
    addTrack("Kick");
    addTrack("Snare");
    // Moves Kick and Snare into a new group, Drums.
    window->document()->createGroupWithRemovingElements("Drums", {"Kick", "Snare"}, 0, 2);
    // Called so the trees pick up the new group; all three are then expected to show it open.
    window->refreshAfterLoad();

    // The structure tree, the mix view's checkable tree and the pre-mix tree.
    QList<QTreeView*> trees = {window->treeView(), window->mixView()->getKCheckableTV(),
                               window->preMixView()->treeView()};
    // Each tree has its own model, so the group's index is looked up in that tree's model.
    auto isOpen = [](QTreeView* tree) {
        auto* model = qobject_cast<KTreeModel*>(tree->model());
        return tree->isExpanded(model->getIndex("Drums"));
    };
    for (QTreeView* tree : trees)
        ASSERT_TRUE(isOpen(tree));

    // Each tree takes a turn as the source, so every relay path is exercised.
    for (QTreeView* from : trees) {
        from->collapse(qobject_cast<KTreeModel*>(from->model())->getIndex("Drums"));
        for (QTreeView* tree : trees)
            EXPECT_FALSE(isOpen(tree)) << qPrintable(from->objectName() + " to " + tree->objectName());
        // Reopened so the next source starts from an open group.
        from->expand(qobject_cast<KTreeModel*>(from->model())->getIndex("Drums"));
        for (QTreeView* tree : trees)
            EXPECT_TRUE(isOpen(tree));
    }
}

// --- Actions ----------------------------------------------------------------

struct ActionCase {
    int id;
    const char* text;
    const char* shortcut; // portable text of the key sequence
    // Whether the action is expected to have a non-null icon.
    bool icon;
};

TEST_F(MainWindow, EveryActionExistsWithItsTextShortcutAndIcon)
{
    // The expected French text, portable shortcut and icon for each registered id. Ids 46, 49 and
    // 50 are left out and checked for absence below.
    const ActionCase cases[] = {
        {0, "Nouveau projet", "Ctrl+N", true},
        {1, "Ouvrir un projet", "Ctrl+O", true},
        {2, "Sauvegarder un projet", "Ctrl+S", true},
        {3, "Sauvegarder un projet sous", "Ctrl+Shift+S", false},
        {4, "Fermer un projet", "Ctrl+W", false},
        {5, "Quitter", "Ctrl+Q", false},
        {6, "Structure", "", false},
        {7, "Créer une règle de mixage", "", false},
        {8, "Propriétés des éléments", "", false},
        {9, "Forums Quelm en ligne", "", false},
        {10, "Aide", "F1", false},
        {11, "À propos de Quelm Vantrel", "", false},
        {12, "Importer", "", true},
        {13, "Modifier", "", true},
        {14, "Supprimer", "", true},
        {15, "Créer un Qlmix", "", false},
        {16, "Créer un groupe", "", true},
        {17, "Créer un groupe", "", true},
        {18, "Modifier un groupe", "", true},
        {19, "Supprimer un groupe", "", true},
        {20, "Exporter en Quelm", "", true},
        {21, "Créer une implication", "", true},
        {22, "Créer une exclusion", "", true},
        {23, "Onglet Structure", "Shift+F1", true},
        {24, "Onglet Règles de mixage", "Shift+F3", true},
        {25, "Onglet Contraintes", "Shift+F2", true},
        {26, "Onglet Qlmix", "Shift+F4", true},
        {27, "Onglet Export", "Shift+F5", true},
        {28, "Renommer l'Qlmix", "", false},
        {29, "Modifier une implication", "", true},
        {30, "Modifier une exclusion", "", true},
        {31, "Supprimer une implication", "", true},
        {32, "Supprimer une exclusion", "", true},
        {33, "Rapport de Bugs", "", false},
        {34, "Site web de Quelm", "", true},
        {35, "Mise à jour", "", false},
        {36, "Paramètres Généraux", "", false},
        {37, "Options des Qlmix", "", false},
        {38, "Options de conversion", "", false},
        {39, "Modifier des pistes", "", true},
        {40, "Supprimer des pistes", "", true},
        {41, "Que dois-je faire sur cette page ?", "", true},
        {42, "Que dois-je faire sur cette page ?", "", true},
        {43, "Que dois-je faire sur cette page ?", "", true},
        {44, "Que dois-je faire sur cette page ?", "", true},
        {45, "Que dois-je faire sur cette page ?", "", true},
        {47, "Propriétés", "", false},
        {48, "Propriétés", "", false},
        {51, "Update Test", "Q, L, X", false},
        {52, "Qt's Versions", "Q, T", false},
        {53, "Annuler", "Ctrl+Z", true},
        {54, "Rétablir", "Ctrl+Shift+Z", true},
    };
    for (const ActionCase& c : cases) {
        QAction* a = action(c.id);
        // The manager registers an action only when its slot exists.
        ASSERT_NE(a, nullptr) << "action " << c.id;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text)) << "action " << c.id;
        // Compared as portable text, so the result does not depend on the platform's key names.
        // "Q, L, X" is a three-key sequence.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(c.shortcut))
            << "action " << c.id;
        EXPECT_EQ(!a->icon().isNull(), c.icon) << "action " << c.id;
    }
    for (int unused : {46, 49, 50})
        EXPECT_EQ(action(unused), nullptr);
}

TEST_F(MainWindow, MenusHoldTheirActionsInOrder)
{
    QStringList menus;
    // Walks each menu-bar entry's menu and writes it as one line, with separators shown as "|".
    for (QAction* menu : window->menuBar()->actions()) {
        QStringList entries;
        for (QAction* entry : menu->menu()->actions())
            entries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
        menus << menu->text() + ": " + entries.join(", ");
    }
    EXPECT_EQ(menus, QStringList({
                         "Fichier: Nouveau projet, Ouvrir un projet, |, Fermer un projet, |, "
                         "Sauvegarder un projet, Sauvegarder un projet sous, |, Quitter",
                         "Édition: Annuler, Rétablir",
                         "Projet: Importer, |, Créer un groupe, |, Créer une exclusion, "
                         "Créer une implication, |, Créer une règle de mixage, |, Créer un Qlmix, "
                         "|, Exporter en Quelm",
                         "Affichage: Onglet Structure, Onglet Contraintes, "
                         "Onglet Règles de mixage, Onglet Qlmix, Onglet Export",
                         "Outils: Paramètres Généraux, Options des Qlmix, Options de conversion",
                         "?: Mise à jour, |, Aide, Forums Quelm en ligne, |, Rapport de Bugs, "
                         "Site web de Quelm, À propos de Quelm Vantrel",
                     }));
}

// Undo and redo from the Edit menu's actions, their shortcuts and the tool
// bar: labelled with the step, enabled when there is one, the title's "*"
// following the saved point.
TEST_F(MainWindow, UndoAndRedoFollowTheHistoryFromShortcutsAndToolBar)
{
    QAction* undo = action(QLXAction::Undo);
    QAction* redo = action(QLXAction::Redo);
    // The second entry in the menu bar is the Edit menu.
    EXPECT_EQ(window->menuBar()->actions().value(1)->menu(), window->editMenu());
    // The main tool bar holds exactly undo and redo, in that order.
    EXPECT_EQ(window->mainToolBar()->actions(), (QList<QAction*>{undo, redo}));
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    EXPECT_EQ(redo->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    newProject();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // addTrack returns the name the track was given, here unchanged.
    ASSERT_EQ(addTrack("Pad"), "Pad");
    KCtrlFile* doc = window->document();
    // The undo label names the last step, including the imported file's name.
    EXPECT_EQ(undo->text(), "Annuler : Importer « Pad.wav »");
    EXPECT_EQ(title(), "[Sans Titre]* - " + appTitle);
    // The saved point is set after the import, so the rename moves the project away from it.
    window->setSavedProject(true);
    ASSERT_TRUE(doc->renameElt("Pad", "Keys"));
    EXPECT_EQ(undo->text(), "Annuler : Renommer « Pad »");
    EXPECT_EQ(title(), "[Sans Titre]* - " + appTitle);

    // Shortcuts only reach an active window, so the test waits for it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(doc->isTrack("Pad"));
    EXPECT_EQ(title(), "[Sans Titre] - " + appTitle) << "back at the saved point";
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), "Rétablir : Renommer « Pad »");
    EXPECT_EQ(undo->text(), "Annuler : Importer « Pad.wav »");

    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(doc->isTrack("Keys"));
    EXPECT_EQ(title(), "[Sans Titre]* - " + appTitle);
    EXPECT_FALSE(redo->isEnabled());
    // With nothing left to redo, the label falls back to the plain word.
    EXPECT_EQ(redo->text(), "Rétablir");

    auto* undoButton = qobject_cast<QToolButton*>(window->mainToolBar()->widgetForAction(undo));
    ASSERT_NE(undoButton, nullptr);
    // A real mouse click on the tool-bar button that carries the undo action.
    QTest::mouseClick(undoButton, Qt::LeftButton);
    EXPECT_TRUE(doc->isTrack("Pad"));
    QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(doc->isTrack("Keys"));
    // The library list follows the history too and shows one row for the track.
    EXPECT_EQ(window->trackList()->model()->rowCount(), 1);
    // Two steps back: first the rename, then the import.
    undo->trigger();
    undo->trigger();
    EXPECT_TRUE(doc->getTrackNames().isEmpty());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "Annuler");
    EXPECT_EQ(window->trackList()->model()->rowCount(), 0) << "the library follows";

    // Dropping the document takes its history with it.
    window->dropDocument();
    EXPECT_FALSE(redo->isEnabled()) << "no project, no history";
}

struct SlotCase {
    int id;
    int page;        // page shown afterwards
    const char* box; // text of the box shown, null: none
};

TEST_F(MainWindow, EditingActionsCheckWhatTheProjectHoldsFirst)
{
    // Tracks in the library only: nothing in the structure yet. Each
    // command starts on its own page, so that no tab change marks the
    // project: a refused command leaves it unmarked.
    newProject();
    addTrack("Loose");
    // Each command, the page it starts on and the box it should show. Action 20 shows none, and 28
    // gives its not-implemented message.
    const SlotCase withLibraryOnly[] = {
        {21, 1, "Aucune piste dans la structure !"},
        {22, 1, "Aucune piste dans la structure !"},
        {7, 2, "Aucune piste dans la structure !"},
        {15, 3, "Aucune piste dans la structure !"},
        {20, 4, nullptr},
        {28, 0, "Action not yet implemented !"},
    };
    for (const SlotCase& c : withLibraryOnly) {
        // Starting on the command's own page means no tab change can mark the project.
        window->selectPage(c.page);
        window->setSavedProject(true);
        MessageBoxAnswerer answerer;
        action(c.id)->trigger();
        EXPECT_EQ(window->currentPage(), c.page) << "action " << c.id;
        // Where no box is expected, the result is an empty list, not a list holding one empty
        // string.
        EXPECT_EQ(answerer.texts(), c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList())
            << "action " << c.id;
        // A title without "*" shows that the refused command left the project saved.
        EXPECT_EQ(title(), "[Sans Titre] - " + appTitle) << "action " << c.id;
    }
    // From another page, the command brings its page forward.
    window->selectPage(4);
    MessageBoxAnswerer answerer;
    // Action 21 started from page 4 still moves to its own page 1, even though it is then refused.
    action(21)->trigger();
    EXPECT_EQ(window->currentPage(), 1);
}

TEST_F(MainWindow, AProjectWithoutTracksStopsTheTrackAndGroupCommands)
{
    newProject();
    window->selectPage(2);
    window->setSavedProject(true);
    // No message, no mark, no page change.
    for (int id : {13, 14, 17, 18, 19, 39, 40}) {
        MessageBoxAnswerer answerer;
        action(id)->trigger();
        EXPECT_TRUE(answerer.texts().isEmpty()) << "action " << id;
        EXPECT_EQ(title(), "[Sans Titre] - " + appTitle) << "action " << id;
        EXPECT_EQ(window->currentPage(), 2) << "action " << id;
    }
    // Creating a group says why it cannot.
    MessageBoxAnswerer answerer;
    // Unlike the others, action 16 moves to page 0 and says that no audio file has been imported.
    action(16)->trigger();
    EXPECT_EQ(window->currentPage(), 0);
    EXPECT_EQ(answerer.texts(), QStringList{"Aucun fichier audio importé !"});
}

// A command that opens a dialog marks the project only when the dialog
// changes something: cancelled, the project stays as saved.
TEST_F(MainWindow, CancelledCommandsLeaveTheProjectAsSaved)
{
    newProject();
    addTrack("Kick");
    addTrack("Snare");
    // One group exists, so the group and rule commands pass their checks and open their dialogs.
    window->document()->createGroupWithRemovingElements("Drums", {"Kick"}, 0, 1);
    // The history depth before the commands; none of them may add a step.
    const int steps = doc()->undoCount();
    struct Command {
        int id;
        int page;
        std::function<void()> answer; // cancels the command's modal dialog
    };
    // The file dialog and the group dialog are cancelled. The rule commands need no answer, since
    // their dialogs are closed afterwards.
    const QList<Command> commands = {
        {QLXAction::ImportAudio, 0, [] { answerFileDialog(QString()); }},
        {QLXAction::CreateGroup, 0,
         [] { onModal<DlgNewGroupUI>([](DlgNewGroupUI* dialog) { dialog->reject(); }); }},
        {QLXAction::CreateImply, 1, [] {}},
        {QLXAction::CreateExclu, 1, [] {}},
    };
    for (const Command& c : commands) {
        window->selectPage(c.page);
        window->setSavedProject(true);
        MessageBoxAnswerer answerer;
        // The answer is queued before the trigger, because a modal dialog would otherwise block
        // inside the trigger call.
        c.answer();
        action(c.id)->trigger();
        // The rule dialogs are not modal: closed unused.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window && top->isVisible() && qobject_cast<QDialog*>(top))
                top->close();
        // Lets the closes and any deferred work run before the checks.
        QCoreApplication::processEvents();
        EXPECT_TRUE(answerer.texts().isEmpty()) << "action " << c.id;
        EXPECT_TRUE(window->isSaved()) << "action " << c.id;
        EXPECT_EQ(title(), "[Sans Titre] - " + appTitle) << "action " << c.id;
    }
    EXPECT_EQ(doc()->undoCount(), steps);
}

// "Créer un groupe" from the menu starts from the tracks selected in the
// library, as the help says: select, then create.
TEST_F(MainWindow, CreateGroupStartsWithTheSelectedLibraryTracks)
{
    newProject();
    for (const char* name : {"Pad", "Keys", "Bass"})
        addTrack(name);
    // Two of the three tracks are selected; the dialog must start with exactly these two.
    window->trackList()->setSelection({"Pad", "Bass"});
    QStringList members;
    onModal<DlgNewGroupUI>([&members](DlgNewGroupUI* dialog) {
        // Read while the dialog is open, then cancelled so the project stays unchanged.
        members = DlgNewGroupUI::listItems(dialog->eltList());
        dialog->reject();
    });
    action(QLXAction::CreateGroup)->trigger();
    // Sorted, so the order in which the dialog lists the tracks does not matter.
    EXPECT_EQ(sorted(members), QStringList({"Bass", "Pad"}));
}

TEST_F(MainWindow, LetterSequencesOpenTheHiddenCommands)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    MessageBoxAnswerer answerer;
    // Q then T, sent as separate keys, make up the two-key sequence of action 52.
    QTest::keyClick(window, Qt::Key_Q);
    QTest::keyClick(window, Qt::Key_T);
    ASSERT_EQ(answerer.texts().size(), 1);
    // Only the prefix is checked, and it must contain the Qt run-time version.
    EXPECT_TRUE(answerer.texts()[0].startsWith("Qt's run-time version : " + QString(qVersion())));

    // The box took the focus away: back to the window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    bool opened = false;
    onModal<DlgSingleInputUI>([&opened](DlgSingleInputUI* dialog) {
        opened = true;
        dialog->reject();
    });
    // Q, L, X is the sequence of action 51, which opens a single-input dialog.
    QTest::keyClick(window, Qt::Key_Q);
    QTest::keyClick(window, Qt::Key_L);
    QTest::keyClick(window, Qt::Key_X);
    EXPECT_TRUE(opened);
}

struct UpdateTestCase {
    const char* typed;
    bool checkBox;
    bool test; // "Test", else "Réel"
    // The update mode expected after the answer.
    int modeAfter;
    // The text of the one box expected.
    const char* box;
};

TEST_F(MainWindow, UpdateTestModeNeedsTheAccessCode)
{
    // The cases run in order on the same window, each starting from the mode the previous one
    // left: 0 becomes 2, stays 2, becomes 1, stays 1, then becomes 0. A wrong code, which includes
    // the same words in lowercase, leaves the mode unchanged.
    const UpdateTestCase cases[] = {
        {"Vole la plume bleu", true, true, 2,
         "Mode test pour la mise à jour, avec fichier xml de test de localisation des serveurs."},
        {"vole la plume bleu", false, true, 2, "Mot de passe incorrect"},
        {"Vole la plume bleu", false, true, 1,
         "Mode test pour la mise à jour, avec fichier xml de localisation des serveurs réels."},
        {"", false, false, 1, "Mot de passe incorrect"},
        {"Vole la plume bleu", false, false, 0, "Mode réel pour la mise à jour."},
    };
    // Starts from real mode, so the first case's change is visible.
    window->setUpdateMode(0);
    for (const UpdateTestCase& c : cases) {
        onModal<DlgSingleInputUI>([&c](DlgSingleInputUI* dialog) {
            QTest::keyClicks(dialog->lineEdit(), QString::fromUtf8(c.typed));
            dialog->checkBox()->setChecked(c.checkBox);
            // button1 answers "Test" and button2 answers "Réel".
            auto* button = dialog->findChild<QPushButton*>(c.test ? "button1" : "button2");
            QTest::mouseClick(button, Qt::LeftButton);
        });
        MessageBoxAnswerer answerer;
        action(51)->trigger();
        EXPECT_EQ(window->updateMode(), c.modeAfter) << c.typed;
        EXPECT_EQ(answerer.texts(), QStringList{QString::fromUtf8(c.box)}) << c.typed;
    }
}

TEST_F(MainWindow, SettingsCommandsOpenTheDialogOnTheirTab)
{
    // Actions 36, 37 and 38 open the settings dialog on tabs 0, 2 and 3.
    for (auto [id, tab] : {std::pair{36, 0}, std::pair{37, 2}, std::pair{38, 3}}) {
        int shown = -1;
        onModal<KParamsDlg>([&shown](KParamsDlg* dialog) {
            shown = dialog->panel()->tabWidget()->currentIndex();
            dialog->reject();
        });
        action(id)->trigger();
        EXPECT_EQ(shown, tab) << "action " << id;
    }
}

TEST_F(MainWindow, TabBarNamesThePagesOverTheCurrentTabPicture)
{
    TabViewUI* tabs = window->workspace()->tabView();
    // The names come from the tab bar's own list, while every tab's own text stays empty.
    EXPECT_EQ(tabs->tabNames(),
              QStringList({"Structure", "Contraintes", "Règles de mixage", "Qlmix", "Export"}));
    for (int k = 0; k < tabs->count(); ++k)
        EXPECT_TRUE(tabs->tabText(k).isEmpty());
    // 66 pixels is the tallest the tab bar may be.
    EXPECT_LE(tabs->maximumHeight(), 66);
    // Each tab page offers its help action.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(tabs->toolBar(k)->actions(), QList<QAction*>{action(41 + k)});
}

} // namespace
