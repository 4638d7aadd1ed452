#pragma once

#include <QObject>

class ActionManager;
class QAction;

// Every command of the main program: the actions, created once under
// fixed ids (0 to 54) and kept in the action manager, and the slots they
// trigger. Menus, tool bars and context menus fetch the actions by id.
class QLXAction : public QObject
{
    Q_OBJECT

public:
    // Action ids; 46, 49 and 50 are unused.
    enum Id {
        NewProject = 0,
        OpenProject = 1,
        SaveProject = 2,
        SaveProjectAs = 3,
        CloseProject = 4,
        Quit = 5,
        ViewTrackList = 6,
        CreateRule = 7,
        ViewTabProp = 8,
        Forums = 9,
        Help = 10,
        About = 11,
        ImportAudio = 12,
        ModifyAudio = 13,
        DeleteAudio = 14,
        CreateMix = 15,
        CreateGroup = 16,
        CreateGroupRightButton = 17,
        ModifyGroup = 18,
        DeleteGroup = 19,
        ExportToQuelmFile = 20,
        CreateImply = 21,
        CreateExclu = 22,
        ViewTabGroups = 23,
        ViewTabMix = 24,
        ViewTabConstraints = 25,
        ViewTabQlMix = 26,
        ViewTabExport = 27,
        NameMix = 28,
        ModifyImply = 29,
        ModifyExclu = 30,
        DeleteImply = 31,
        DeleteExclu = 32,
        BugReport = 33,
        WebSite = 34,
        Update = 35,
        Parameters = 36,
        OptionsQlmix = 37,
        OptionsConv = 38,
        ModifyTracks = 39,
        DeleteTracks = 40,
        HowStruct = 41,
        HowConstraints = 42,
        HowPreMix = 43,
        HowMix = 44,
        HowExport = 45,
        TrackProperty = 47,
        GroupProperty = 48,
        UpdateTest = 51,
        QtVersion = 52,
        Undo = 53,
        Redo = 54,
    };

    explicit QLXAction(QObject* parent = nullptr);
    ~QLXAction() override;

    ActionManager* manager() const { return m_manager; }
    QAction* action(int id) const;
    // The action that shows a workspace page (0 to 4), or null.
    QAction* tabAction(int page) const;

    // Web addresses of the maker.
    static QString forumsUrl();
    static QString webSiteUrl();
    // The bug-report page, naming this program and version.
    static QString bugReportUrl(const QString& version);

Q_SIGNALS:
    // An editing operation changed the project.
    void projectModified();

public:
    // Fetches the updater and starts it on the program's folder with the
    // extra arguments (KUpdateLauncher). True when the program must end.
    bool startUpdate(const QStringList& arguments);

public Q_SLOTS:
    void newProject(bool checked = false);
    void saveProject(bool checked = false);
    void saveProjectAs(bool checked = false);
    void openProject(bool checked = false);
    void closeProject(bool checked = false);
    void quit(bool checked = false);
    void viewTrackList(bool checked = false);
    void viewTabProp(bool checked = false);
    void viewTabGroups(bool checked = false);
    void viewTabMix(bool checked = false);
    void viewTabQlMix(bool checked = false);
    void viewTabExport(bool checked = false);
    void viewTabConstraints(bool checked = false);
    void forums(bool checked = false);
    void help(bool checked = false);
    void about(bool checked = false);
    void bugReport(bool checked = false);
    void QuelmWebSite(bool checked = false);
    void updateTest(bool checked = false);
    void update(bool checked = false);
    void parameters(bool checked = false);
    void options_Qlmix(bool checked = false);
    void options_conv(bool checked = false);
    void createRule(bool checked = false);
    void createMix(bool checked = false);
    void nameMix(bool checked = false);
    void importAudio(bool checked = false);
    void modifyAudio(bool checked = false);
    void deleteAudio(bool checked = false);
    void createGroup(bool checked = false);
    void createGroupRightButton(bool checked = false);
    void modifyGroup(bool checked = false);
    void deleteGroup(bool checked = false);
    void exportToQuelmFile(bool checked = false);
    void createImply(bool checked = false);
    void createExclu(bool checked = false);
    void modifyExclu(bool checked = false);
    void modifyImply(bool checked = false);
    void deleteExclu(bool checked = false);
    void deleteImply(bool checked = false);
    void qtVersion(bool checked = false);
    void undo(bool checked = false);
    void redo(bool checked = false);
    void howStruct(bool checked);
    void howStruct();
    void howConstraints(bool checked);
    void howConstraints();
    void howPreMix(bool checked);
    void howPreMix();
    void howMix(bool checked);
    void howMix();
    void howExport(bool checked);
    void howExport();
    void trackProperty(bool checked);
    void trackProperty();
    void groupProperty(bool checked);
    void groupProperty();

private:
    void createActions();
    void showPage(int page);
    // At least one track placed in the structure (not only in the library).
    bool hasStructureTracks() const;
    // The project holds at least one track, in the library or placed.
    bool hasTracks() const;
    // Shows the page; true with structure tracks, without tells so in a box
    // titled `title`. Only what the command then changes marks the project.
    bool showPageWithStructureTracks(int page, const QString& title);
    void openLocalDoc(const QString& page);
    // The Constraints page's flows for an implication (kind 0) or an
    // exclusion (kind 1).
    void createConstraint(int kind, const QString& title);
    void modifyConstraint(int kind);
    void deleteConstraint(int kind);
    void openWebPage(const QString& url);

    ActionManager* m_manager;
};
