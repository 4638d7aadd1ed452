#pragma once

#include "KVUiGlobal.h"

#include "KIsActiveFuncClass.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QWidget>

class KCheckableTreeView;
class KCheckMixTV;
class KCtrlFile;
class KListWidget;
class KSuperUI;
class MainEqualsUi;
class MiniPlayerUI;
class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolBar;

// The Qlmix page: the list of the project's named mixes and the editor that
// builds one in three steps (tick its tracks, set their levels on the desk,
// set the master equalisation), with a mini player to hear it.
//
// Selecting a mix shows it (its tracks and levels on the desk, ready to
// play); "Modifier" or a double click opens it in the three steps. Every
// change the user makes to the mix open (tracks, levels, pans, master
// level and pan, equalisation) stays pending until the user stores the mix
// or answers the question asked on every way out of it: another mix, a new
// one, leaving the page, saving, closing or quitting the project
// (currentMixChanged). Answering No returns the document to the stored mix.
// What the selection rules change by themselves (the user's tick bringing
// or stopping other tracks, the player choosing a valid selection) is told
// in the notice line and is no change of the user.
class KVUI_EXPORT MixViewUI : public QWidget, public KIsActiveFuncClass
{
    Q_OBJECT

public:
    // The tree view argument is not used: the page builds its own tree.
    MixViewUI(KCtrlFile* document, KCheckableTreeView* unused, QWidget* parent = nullptr);
    ~MixViewUI() override;

    KCheckableTreeView* getKCheckableTV() const;
    MiniPlayerUI* getMiniPlayer() const { return m_player; }
    KSuperUI* getSuperUI() const { return m_desk; }
    void expandAll();
    // The action that "Créer un Qlmix" (tool bar, button, list menu) triggers.
    void setCreateQlmixAction(QAction* action);
    // Back to the idle face: page 0, nothing being edited.
    void initUI();
    // Opens the list's current mix again (when the tab is shown again).
    void openMix();
    // True while a mix is shown or edited (the player may then play it).
    bool isActive() override;
    // True while the three steps are shown.
    bool isEditing() const { return m_face == Editing; }
    void setEquals(const QMap<int, double>& values);

    KListWidget* mixList() const { return m_list; }
    KCheckMixTV* mixTree() const { return m_tree; }
    MainEqualsUi* equaliser() const { return m_equals; }
    QListWidget* levelList() const { return m_levelList; }
    QStackedWidget* pages() const { return m_pages; }
    QLabel* stepLabel() const { return m_stepLabel; }
    QPushButton* createButton() const { return m_createButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    QPushButton* previousButton() const { return m_prevButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* modifyAction() const { return m_modifyAction; }
    // What the rules last changed by themselves ("" when nothing).
    QLabel* ruleNotice() const { return m_ruleNotice; }
    QString currentMix() const { return m_currentMix; }
    bool saveCheck() const { return m_saveCheck; }
    bool mixRulesUsed() const { return m_mixRules; }
    int chosenLevelRow() const { return m_chosenRow; }
    QList<QPair<int, int>> levelRanges() const { return m_levelRanges; }

Q_SIGNALS:
    void mixActivated(const QString& mix);
    // The page changed the project's mixes (stored, renamed, deleted, made
    // default): the project has something new to save.
    void mixesEdited();

public Q_SLOTS:
    void setConstraintsUse(bool use);
    void setMixRules(bool use);
    void addMixes(const QStringList& mixes);
    void addMix(const QString& mix);
    void removeMix(const QString& mix);
    void renameMix(const QString& oldName, const QString& newName);
    void setKFile(KCtrlFile* document);
    // Offers to save pending changes before the mix or the tab changes, or
    // the project is saved or closed. False when the user chose to store
    // the mix and it could not be (it stays pending, the caller stops).
    bool currentMixChanged(const QString& mix);
    // The list as the document has its mixes; the mix open, while it is
    // still there, shows again as the document now has it (after an undo
    // or a redo), pending edits dropped.
    void resetMix();
    void getEquals();
    void saveMix();
    void setPixmapPath(const QString& path);
    void createMix();
    void setSaveCheck(bool check);
    void setSaveCheck();

private Q_SLOTS:
    // A mix selected in the list: shown, ready to play.
    void itemActivated_slots(const QString& mix);
    // A mix to edit in the three steps (double click, "Modifier").
    void editItem(const QString& mix);
    void editItem();
    void documentStatusChanged(const QStringList& names);
    void currentMixChanged(const QStringList& list);
    void removeMixWithConfirm(const QString& mix);
    void nextPage();
    void previousPage();
    void setListLevel();
    void displayItem(QListWidgetItem* item);
    bool modifyMix(const QString& name);
    void modifyItem(const QString& mix);
    void modifyItem();
    void removeItem();
    void save_slot(const QString& mix);
    void save_slot();
    void saveEqual_slot();
    void printMixAsDefault(const QString& mix);
    void masterPanChanged_slot(double pan);
    void masterLvlChanged_slot(int level);

private:
    enum Face { Idle, Showing, Editing };

    void showStep(int page);
    void showMixFace();
    // The working master values on the desk (not an edit of the user).
    void refreshMaster();
    // The preview hears the working master, as the stored mix will sound.
    void hearMaster();
    void actionImpossible();
    void triggerCreate();
    // Applies the stored mix to the document and the page; the previous
    // mix's edits must be settled first.
    void loadMix(const QString& mix);
    // Asks about the pending edits; false when the user chose to store them
    // and the mix could not be stored.
    bool settleEdits();
    // The pending edits are dropped: the document takes the stored mix again.
    void dropEdits();
    // Puts the list's current item back on the mix open.
    void keepListOnCurrent();
    // The notice of what the rules changed beside the user's own change.
    void explainRules(const QStringList& changed, const QStringList& direct);
    QString ruleText(const QString& rule) const;

    QPointer<KCtrlFile> m_doc;
    KListWidget* m_list;
    KCheckMixTV* m_tree;
    MiniPlayerUI* m_player;
    KSuperUI* m_desk;
    MainEqualsUi* m_equals = nullptr;
    QStackedWidget* m_pages;
    QListWidget* m_levelList;
    QList<QPair<int, int>> m_levelRanges;
    int m_chosenRow = 0;
    QString m_currentMix;
    QMap<int, double> m_equalisation;
    // The mix's equalisation as stored; the panel writes the working one
    // into the mix so that the preview hears it, and a drop puts it back.
    QMap<int, double> m_storedEqualisation;
    int m_masterLevel = 0;
    double m_masterPan = 0.0;
    Face m_face = Idle;
    // Set while the page itself changes the document (opening a mix,
    // showing the master): nothing the user should answer for.
    bool m_loading = false;
    bool m_saveCheck = false;
    bool m_mixRules = true;
    QLabel* m_stepLabel;
    QLabel* m_ruleNotice;
    QAction* m_modifyAction;
    QPushButton* m_createButton;
    QPushButton* m_nextButton;
    QPushButton* m_prevButton;
    QPushButton* m_saveButton;
    QToolBar* m_toolBar;
    QPointer<QAction> m_createAction;
    QList<QMetaObject::Connection> m_docConnections;
};
