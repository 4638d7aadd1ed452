#pragma once

#include "KRubberBand.h"
#include "KVirtualUI.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class KCtrlFile;
class KMasterMix;
class KVolumeUI;
class QPushButton;
class QVBoxLayout;

// The mixing desk: the master strip and a row of channel strips for the
// elements of one depth of the structure. In RulesMode it edits the mix
// rule being opened (elements arrive by drag and drop, changes mark the
// rule as modified); in MixMode it mirrors what plays in the mix view.
// The desk is the only part of it that writes the document, and it does so
// at once, so that a playing preview hears every change.
class KVUIPRO_EXPORT KSuperUI : public QWidget, public KVirtualUI
{
    Q_OBJECT

public:
    KSuperUI(KCtrlFile* document, int stripHeight, VolUIMode mode, QWidget* parent = nullptr);

    void setKCtrlFile(KCtrlFile* document);
    void setPixmapPath(const QString& suffix);
    // Shows the elements of that depth (without changing the current depth).
    void setLevel(int depth);
    // Connects (true) or disconnects the document's signals.
    void activeExternConnections(bool on);
    // Members of the rule being edited; -1 when none.
    int getActiveElementsNb() const;
    ELevelMode getElementMode(const QString& elt) const;
    // A strip's record filled from the document.
    KStructVol fillRecord(const QString& elt) const;

    KMasterMix* getMasterMix() const { return m_master; }
    KVolumeUI* getVolumeUI() const { return m_row; }
    VolUIMode mode() const { return m_mode; }
    int depth() const { return m_depth; }
    QStringList currentLevelList() const { return m_levelList; }
    QString currentRule() const { return m_rule; }
    QStringList pinnedElements() const { return m_pinned; }
    bool isModified() const { return m_modified; }
    bool isAllMuted() const { return m_allMuted; }
    bool rulesMix() const { return m_rulesMix; }

Q_SIGNALS:
    void needsSelectItem(const QStringList& list);
    void needsSwitchToLAstRule();
    void mutedState(double vol);
    void dropWithoutRule(const QStringList& list);
    void needsRuleListUpdate();
    void masterPanChanged(double pan);
    void masterLvlChanged(int cB);
    void changedMix();
    void mustStopPlayer();

public Q_SLOTS:
    void changeVolume(const QString& elt, int cB) override;
    void setVolume(const QString& elt, int cB) override;
    void setChangedVolumes(const QStringList& list);
    QMap<QString, KStructVol> getGroupInfos(const QString& group) override;
    void changeStatus(const QString& elt, int id, double dB) override;
    void changeMin(const QString& elt, int cB) override;
    void changeMax(const QString& elt, int cB) override;
    void changeMute(const QString& elt, bool mute) override;
    void changeSolo(const QString& elt, bool solo) override;
    void changeVisible(const QString& elt, bool visible) override;
    void setPano(const QString& elt, double pan) override;
    void changeName(const QString& oldName, const QString& newName) override;
    void selectItem(const QStringList& list);
    void updateSliders(const QMap<QString, QList<double>>& levels, double left, double right);
    // Every meter back to silence (the player stopped).
    void clearMeters();
    void allMute(bool mute);
    void updateMasterInfo(double pan, int level_cB);
    void newRule_slot(const QString& name, const QString& desc);
    void switchRule_slot(const QString& name);
    void renameRule_slot(const QString& oldName, const QString& newName);
    void removeRule_slot(const QString& name);
    void saveRule_slot();
    void removedWidgetSlot(const QString& elt, int pendingWidgets);
    void addedWidgetSlot(const QString& elt);
    // Asks whether to keep the changes of the rule being edited.
    void checkSaveForModidf();
    void setRulesMix(bool on);
    // Rebuilds the desk at the current depth (walking up when it is empty),
    // closing the rule and clearing every mute and solo.
    void resetUI();
    // Shows the document that undo, redo or a declined rule put in place,
    // as it stands: the rule being edited, while it is still there, or the
    // depth last shown, with their strips, levels, mutes and solos. The
    // document is not touched, so the history keeps its steps.
    void showReloadedDocument();
    void endDrop() override;

private Q_SLOTS:
    void moveUp();
    void moveDown();
    void allClear();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void initVolUI(const QStringList& list);
    void deleteRow();
    // The row of the current depth (walking up when it is empty), as the
    // document stands.
    void showCurrentDepth();
    // The master mute lit when every strip of a non-empty row is muted.
    void showMasterMuteOfRow();
    QStringList playing(const QStringList& list) const;
    void saveDefaultLevels();
    void markModified();
    void showMasterMute(bool on);
    // A drag position as x in the strips' viewport, and the scroll offset.
    int viewportX(const QPointF& position) const;
    int scroll() const;
    void placeRedBand(int column, bool stripMove);
    QRect bandRect(int x, int width) const;
    void connectDocument(KCtrlFile* document, bool on);

    KMasterMix* m_master;
    bool m_rulesMix = false;
    QString m_pixmapSuffix;
    QPointer<KCtrlFile> m_doc;
    KVolumeUI* m_row = nullptr;
    QVBoxLayout* m_rowLayout;
    QPushButton* m_up;
    QPushButton* m_down;
    int m_stripHeight;
    int m_depth = 0;
    // The depth a host last asked for with setLevel; -1 while none.
    int m_shownLevel = -1;
    QStringList m_levelList;
    QStringList m_lastInit;
    QString m_rule;
    VolUIMode m_mode;
    QStringList m_pinned;
    bool m_modified = false;
    bool m_allMuted = false;
    bool m_connected = false;

    int m_dropX = 0;
    int m_dragStartX = 0;
    bool m_dragStarted = false;
    bool m_dragExternal = false;
    int m_countPlusOne = 0;
    // Drop markers, made on the first drag over the desk and dropped on reset.
    std::unique_ptr<KRubberBand> m_greyBand;
    std::unique_ptr<KRubberBand> m_redBand;
};
