#pragma once

#include "KVirtualUI.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class KCtrlFile;
class KSuperUI;
class KVolumeWdg;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// One row of channel strips, side by side in a horizontally scrolling
// area: the elements of one depth of the structure, or (nested) the
// members of one group the user zoomed into. User actions on a strip go up
// unchanged to the desk, or to the parent row of a nested row.
class KVUIPRO_EXPORT KVolumeUI : public QWidget, public KVirtualUI
{
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 90;
    static constexpr int RowHeight = 325;

    KVolumeUI(const QMap<QString, KStructVol>& elts, bool nested, int stripHeight, VolUIMode mode,
              KSuperUI* parent);
    KVolumeUI(const QMap<QString, KStructVol>& elts, bool nested, int stripHeight, VolUIMode mode,
              KVolumeUI* parent);

    void setKCtrlFile(KCtrlFile* document);
    void setPixmapPath(const QString& suffix);
    int getNbElt() const { return static_cast<int>(m_strips.size()); }
    // The strips' element names in display order.
    QStringList getListElt() const;
    int getEltVolume(const QString& elt) const;
    // The element's level as the document holds it; false without a document.
    bool storedLevel(const QString& elt, int* level) const;
    // True when every strip is muted, and with no strip.
    bool isAllMute() const;
    // Mute and solo of every strip as the document has them.
    void updateMuteSolo();
    void setAllMute(bool mute);
    // Every strip unmuted and unsoloed.
    void clearAll();
    // Takes the element's strip off the row (the element stops playing);
    // an empty name takes every strip off, silently.
    void resetWidgets(const QString& elt);
    // Adds, moves or (mix desk) drops the strips of the elements; see the
    // desk for the columns.
    void switchWidgets(const QMap<QString, KStructVol>& elts, bool fromDrop, int startX, int dropX);

    KVolumeWdg* strip(const QString& elt) const;
    KVolumeUI* nestedRow() const { return m_nested; }
    bool isNested() const { return m_isNested; }
    int scrollValue() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* stripContainer() const { return m_container; }

Q_SIGNALS:
    void addedElementWidget(const QString& elt);
    void removedElementWidget(const QString& elt, int pendingWidgets);

public Q_SLOTS:
    // A context menu offering to reset every strip.
    void menu();
    // Closes the nested row and shows this row's strips again.
    void closeMePlease();
    void resetKVolUI();
    void setJauge(const QMap<QString, QList<double>>& levels);
    // Every strip's meters back to silence, nested row included.
    void clearJauges();
    // Opens a nested row on the members of the group.
    void zoom(const QString& group);

    void changeVolume(const QString& elt, int cB) override;
    void setVolume(const QString& elt, int cB) override;
    QMap<QString, KStructVol> getGroupInfos(const QString& group) override;
    void changeStatus(const QString& elt, int id, double dB) override;
    void changeMin(const QString& elt, int cB) override;
    void changeMax(const QString& elt, int cB) override;
    void changeMute(const QString& elt, bool mute) override;
    void changeSolo(const QString& elt, bool solo) override;
    void changeVisible(const QString& elt, bool visible) override;
    void changeName(const QString& oldName, const QString& newName) override;
    void setPano(const QString& elt, double pan) override;
    void endDrop() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KVolumeUI(const QMap<QString, KStructVol>& elts, bool nested, int stripHeight, VolUIMode mode,
              KVirtualUI* up, QWidget* parent);
    void addStrip(int column, const QString& elt, const KStructVol& record);
    void takeStrip(KVolumeWdg* strip);
    void placeStrip(KVolumeWdg* strip, int column);
    void resizeContainer();
    // Sets the element playing, and for a group its first member too.
    void startPlaying(const QString& elt);

    KVirtualUI* m_up;
    QPointer<KCtrlFile> m_doc;
    QList<KVolumeWdg*> m_strips;
    QStringList m_names;
    QList<KStructVol> m_records;
    VolUIMode m_mode;
    int m_stripHeight;
    bool m_isNested;
    KVolumeUI* m_nested = nullptr;
    QScrollArea* m_scroll;
    QWidget* m_container;
    QHBoxLayout* m_stripLayout;
    QHBoxLayout* m_outer;
    QLabel* m_empty;
    QPushButton* m_reset;
    QPushButton* m_close = nullptr;
    QString m_pixmapSuffix;
};
