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
    // True while a mix is being edited.
    bool isActive() override;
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
    QString currentMix() const { return m_currentMix; }
    bool saveCheck() const { return m_saveCheck; }
    bool mixRulesUsed() const { return m_mixRules; }
    int chosenLevelRow() const { return m_chosenRow; }
    QList<QPair<int, int>> levelRanges() const { return m_levelRanges; }

Q_SIGNALS:
    void mixActivated(const QString& mix);

public Q_SLOTS:
    void setConstraintsUse(bool use);
    void setMixRules(bool use);
    void addMixes(const QStringList& mixes);
    void addMix(const QString& mix);
    void removeMix(const QString& mix);
    void renameMix(const QString& oldName, const QString& newName);
    void setKFile(KCtrlFile* document);
    // Offers to save pending changes before the mix or the tab changes.
    bool currentMixChanged(const QString& mix);
    void resetMix();
    void getEquals();
    void saveMix();
    void setPixmapPath(const QString& path);
    void createMix();
    void setSaveCheck(bool check);
    void setSaveCheck();

private Q_SLOTS:
    void itemActivated_slots(const QString& mix);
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
    void showStep(int page);
    void refreshMaster(const QString& mix);
    void actionImpossible();
    void triggerCreate();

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
    bool m_saveCheck = false;
    bool m_mixRules = true;
    QLabel* m_stepLabel;
    QPushButton* m_createButton;
    QPushButton* m_nextButton;
    QPushButton* m_prevButton;
    QPushButton* m_saveButton;
    QToolBar* m_toolBar;
    QPointer<QAction> m_createAction;
    QList<QMetaObject::Connection> m_docConnections;
};
