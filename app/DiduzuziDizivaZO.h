#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSet>
#include <QStringList>

class ExcluWidget;
class ExportUI;
class KCtrlFile;
class KDragDropTreeView;
class KDragTrackList;
class KProjectReader;
class KXml;
class MixViewUI;
class PreMixView;
class ProjectPropUI;
class QSplitter;
class QLXAction;
class QMenu;
class QToolBar;
class VantrelParams;
class WorkSpaceUI;

// The program's single main window. It is created on first use by
// instance() and lives as long as the process. It owns the open document
// (the only place that creates or deletes it), the actions, the settings
// and every page, and hands each new document to the pages through
// newKOFile.
class DiduzuziDizivaZO : public QMainWindow
{
    Q_OBJECT

public:
    static DiduzuziDizivaZO* instance();

    VantrelParams* params() const { return m_params; }
    QLXAction* actions() const { return m_actions; }
    KCtrlFile* document() const { return m_document; }
    WorkSpaceUI* workspace() const { return m_workspace; }
    KDragTrackList* trackList() const { return m_trackList; }
    KDragDropTreeView* treeView() const { return m_treeView; }
    // The Constraints, Mix-rules, Qlmix and Export panels (the project
    // properties are on the Export page), made when first shown or first
    // asked for.
    ExcluWidget* constraintsPanel();
    PreMixView* preMixView();
    MixViewUI* mixView();
    ExportUI* exportPanel();
    ProjectPropUI* projectProp();
    QMenu* viewMenu() const { return m_viewMenu; }
    QMenu* projectMenu() const { return m_projectMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    QToolBar* mainToolBar() const { return m_mainToolBar; }

    // Interface language code ("EN" or "FR").
    void setLanguage(const QString& code);
    QString language() const { return m_language; }

    // True once a close event was accepted; read by the start-up routine.
    bool closingRequested() const { return m_closingRequested; }
    // Update-check mode chosen in the hidden update-test dialog: 0 real,
    // 1 test with the real server list, 2 test with the test server list.
    int updateMode() const { return m_updateMode; }
    void setUpdateMode(int mode) { m_updateMode = mode; }

    bool isSaved() const { return m_saved; }
    // Full path of the project file; empty for a project never saved.
    QString projectPath() const { return m_projectPath; }
    void setProjectPath(const QString& path) { m_projectPath = path; }

    // Replaces the document by a new empty one and hands it to the pages.
    void createDocument();
    // Hands a null document to the pages, then deletes the document.
    void dropDocument();
    // Brings the pages in step with a document just loaded and enables them.
    void refreshAfterLoad();
    // The state without a project: pages cleared and disabled, project
    // actions and menus off, bare title.
    void resetToNoProject();
    // The state with a project: pages, project actions and menus on.
    void enableProjectUI();
    // Project name (or "[Sans Titre]"), "*" when not saved, " - ", application title.
    void updateTitle(bool saved);

    // Shows a workspace page (0 to 4) through its tab, as a tab click does.
    void selectPage(int page);
    // The page shown by the workspace.
    int currentPage() const;
    // Opens a project named on the command line.
    void openProjectAtStartup(const QString& path);
    // What the user is offered when the program starts without a project.
    void showStartupDialog();

    // Projects. The questions asked first offer to save (Yes, No, Cancel).
    // A new empty project, asking first when `ask` and there are unsaved changes.
    void newProject(bool ask);
    // Asks first when `ask`, then lets the user choose a project file. False
    // when the user cancelled or nothing was opened.
    bool openProject(bool ask);
    // Opens recent project `index`; -1 (or an index without a project) asks
    // for the file. True when a project was loaded.
    bool openProjectFile(int index);
    // Replaces the document by the project file's, relocating missing audio
    // files with the user. True when loaded; otherwise lastLoadError() says why.
    bool loadProject(const QString& path);
    QString lastLoadError() const { return m_lastLoadError; }
    // The box text of a project that did not open: the file and why.
    QString cannotOpenText(const QString& path) const;
    // Saves to the current path, or (no path, or `useCurrentPath` false)
    // under a name the user chooses. A failed save keeps the earlier file.
    bool saveProject(bool useCurrentPath);
    // Writes the project file; an earlier file at the path is replaced only
    // once the new one is complete on disk.
    bool writeProject(const QString& path);
    // Closes the project, asking first when `ask`; false when the user cancelled.
    bool closeProject(bool ask);

    // Audio import: imports the files as tracks under the progress dialog,
    // then deals with the stereo ones as the settings say.
    void importFiles(const QStringList& files);
    // Makes a mono copy of the track's stereo file (where the settings or
    // the user say) and points the track at it.
    void convertTrackToMono(const QString& track);
    // Offers to relocate, keep without audio or give up every track of the
    // parsed project whose audio file is missing; the tracks kept without
    // audio are added to kept. False when the project could not be updated.
    bool checkAudioFiles(KProjectReader& project, QSet<QString>& kept);

    // Undo and redo of the document's last edit (players stopped first);
    // the pages follow the document put back.
    void undoEdit();
    void redoEdit();

    // A short message in the status line.
    void showStatus(const QString& text);
    // Tells, in the status line, that the command chosen is not available yet.
    void showNotAvailable();

    // Structure page operations, on the selection of the track library or
    // of the structure tree.
    // A group of the library's selected tracks, or inside the tree's
    // selected group.
    void createGroupRightButton();
    // The tree's selected group in the group dialog; a track's properties.
    void modifyGroup();
    // Deletes the tree's selected group after asking, or takes the selected
    // track out of its group (back to the library from the top).
    void deleteGroup();
    // Edits the library's selected tracks one after the other.
    void modifyAudio();
    // Deletes the library's selected tracks after asking, up to the first
    // that cannot be removed.
    void deleteAudio();
    // The property panel of the selected track, in a modal dialog.
    void trackProperty();

Q_SIGNALS:
    void newKOFile(KCtrlFile* kOFile);
    void closed();
    void collapsed(QString element);
    void expanded(QString element);

public Q_SLOTS:
    void setSavedProject(bool saved);
    void setUnsavedProject();
    void export_slot();
    void changeViewIntermed(int index);
    void changeViewMenu(int index);
    void beforeClosing();
    void listView_visibilityChanged(bool b);
    void eltProp_visibilityChanged(bool b);
    // Edits a track's file and name; false when cancelled or refused.
    bool renameAudio(QString tName);
    void collapse_slot(QString element);
    void expand_slot(QString element);
    void colorSelection_slot(QString element, QPoint pos);
    void dropOnRootTV(QStringList draggedElts);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A mouse button released or the focus leaving a field ends the gesture
    // under way (KCtrlFile::endGesture).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DiduzuziDizivaZO();
    void initUI();
    void buildMenus();
    QToolBar* makePanelToolBar(QWidget* panel, const QList<int>& ids, const QSize& iconSize);
    void fillPanel(QWidget* panel, QToolBar* toolBar, QWidget* content, const QString& caption);
    void checkTabAction(int page);
    // Makes the panel of page 1, 2 or 3 if it is not made yet, in step with
    // the document and the other pages; other pages are made at start.
    void buildPage(int page);
    // Connects a tree of a page made later to the others' opening and
    // closing of groups, after giving it the structure tree's.
    template <typename Tree>
    void followTrees(Tree* tree, void (Tree::*collapsedSignal)(const QString&),
                     void (Tree::*expandedSignal)(const QString&),
                     void (Tree::*collapseSlot)(const QString&),
                     void (Tree::*expandSlot)(const QString&));
    // Undo and redo actions: enabled and labelled as the history says; the
    // title's "*" follows the saved point.
    void followHistory();
    void stopPlayers();
    void restoreEdit(bool undo);
    void setProjectUIEnabled(bool enabled);
    // The project properties, placed in the Export page.
    void buildProjectProp();
    // The Constraints page and the project properties without a project,
    // and in step with a project just loaded.
    void clearConstraintsAndProperties();
    void loadConstraintsAndProperties();
    // The Mix-rules page: its create-rule action; before any page change,
    // its player stops and its desk may save the rule being edited; which
    // page the rules desk follows the document on.
    void wirePreMixView();
    void leavePreMixPage();
    void connectPreMixDesk(int page);
    // The Qlmix page: its create action; before leaving it, the mix being
    // edited may be saved (false keeps the page); which page its desk
    // follows the document on, and the mix opened again when it shows.
    void wireMixView();
    bool leaveMixPage(int page);
    // Before the project is saved, closed or left: the Qlmix page asks about
    // the edits of the mix open. False when they could not be kept as the
    // user asked (the caller stops).
    bool settleMixEdits();
    void connectMixDesk(int page);
    // The Export page, when it is the one shown: first tab, options hidden,
    // rates and mixes of the document.
    void refreshExportPage(int page);
    // Before an interactive export: what the document's check finds
    // (KDocumentCheck: invalid elements, rules that cannot all be honoured,
    // elements that can never play) and the named mixes that clip (measured
    // under a progress dialog) are shown in words; true when nothing is
    // found or the author exports anyway, false too when the author stops
    // the measure.
    bool acceptExportWarnings();

    bool m_closingRequested = false;
    int m_updateMode = 0;
    QString m_language;
    KDragTrackList* m_trackList = nullptr;
    KDragDropTreeView* m_treeView = nullptr;
    QWidget* m_trackPanel = nullptr;
    bool m_saved = true;
    QLXAction* m_actions = nullptr;
    WorkSpaceUI* m_workspace = nullptr;
    QWidget* m_constraintsPage = nullptr;
    QSplitter* m_preMixPage = nullptr;
    QSplitter* m_mixPage = nullptr;
    QWidget* m_exportPage = nullptr;
    ExcluWidget* m_constraintsPanel = nullptr; // null until page 1 is made
    MixViewUI* m_mixView = nullptr;            // null until page 3 is made
    PreMixView* m_preMixView = nullptr;        // null until page 2 is made
    ExportUI* m_exportPanel = nullptr;         // null until page 4 is made
    ProjectPropUI* m_projectProp = nullptr;    // the same
    QMenu* m_viewMenu = nullptr;
    QMenu* m_projectMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    bool m_gestureEndQueued = false;
    VantrelParams* m_params = nullptr;
    KCtrlFile* m_document = nullptr;
    QString m_lastLoadError;
    QString m_lastSaveError; // the system's reason of the last failed write
    QString m_projectPath;
};
