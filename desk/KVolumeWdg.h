#pragma once

#include "KVirtualUI.h"

#include <QWidget>

class KButton;
class KSlider;
class KSliderMax;
class KSliderMin;
class KSliderVol;
class KTextBox;
class KVolumeUI;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// The channel strip of one element on the mixing desk: name, pan, level,
// meters, mute and solo, and on the mix-rules desk the level range, the
// level mode and a remove button. It never touches the document: every
// user action goes to its row through the KVirtualUI operations.
//
// The children carry object names (levelSlider, levelText, panSlider,
// panText, minSlider, maxSlider, jaugeLeft, jaugeRight, muteButton,
// soloButton, freeButton, linkButton, lockButton, removeButton, nameBox).
class KVUIPRO_EXPORT KVolumeWdg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinLevelCB = -240;
    static constexpr int MaxLevelCB = 60;
    static constexpr int Width = 90;
    static constexpr int Height = 325;

    KVolumeWdg(const QString& elt, const KStructVol& record, int stripHeight, VolUIMode mode,
               KVolumeUI* parent);

    QString getElt() const { return m_elt; }
    double getVolume() const;
    // Shows a level set elsewhere (ignored outside -240 ... 60, and while
    // the user holds the level slider); the row is not told of the level.
    void setVolume(int cB);
    // Report to the row, then show.
    void setMute(bool mute);
    void setSolo(bool solo);
    // Show only.
    void setMuteUI(bool mute);
    void setSoloUI(bool solo);
    bool isEltMute() const;
    bool isEltSolo() const;
    void changeName(const QString& name);
    // Meter values in centibels.
    void setJaugeLeft(double cB);
    void setJaugeRight(double cB);
    double storedMin() const { return m_min; }
    double storedMax() const { return m_max; }

public Q_SLOTS:
    // Back to a free, centred, unmuted strip at 0 dB over the whole range.
    void resetWdg();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void setMin();
    void setMax();
    void closeWdg();
    void zoom();
    void fixVisible(bool visible);
    void changeVolume(int value);
    void changeMute(bool mute);
    void changeSolo(bool solo);
    void radioButtCheck();
    void newUserPano(int value);
    void setLabel();
    void setPano();

private:
    void buildControls(const KStructVol& record, int stripHeight);
    void buildRulesControls(const KStructVol& record, int top);
    // Stores, reports and shows one end of the range.
    void applyMin(int cB);
    void applyMax(int cB);
    void startDrag(const QPoint& hotSpot);
    // Shows the level the document holds, which the rules may have moved
    // from what the user asked (or refused).
    void showStoredLevel();

    KVolumeUI* m_row;
    QString m_elt;
    VolUIMode m_mode;
    double m_min;
    double m_max;
    bool m_levelSetByProgram = false;
    bool m_panSetByProgram = true;
    bool m_levelHeld = false;
    QPoint m_pressPos{-1, -1};
    int m_faderHeight = 0;

    KTextBox* m_name = nullptr;
    KSlider* m_pan = nullptr;
    QLineEdit* m_panText = nullptr;
    KSliderVol* m_level = nullptr;
    QLineEdit* m_levelText = nullptr;
    KSliderMax* m_maxSlider = nullptr;
    KSliderMin* m_minSlider = nullptr;
    QSlider* m_jaugeLeft = nullptr;
    QSlider* m_jaugeRight = nullptr;
    KButton* m_mute = nullptr;
    KButton* m_solo = nullptr;
    KButton* m_equal = nullptr;
    QPushButton* m_fixMax = nullptr;
    QPushButton* m_fixMin = nullptr;
    QLabel* m_maxLabel = nullptr;
    QLabel* m_minLabel = nullptr;
    QButtonGroup* m_modes = nullptr;
    QRadioButton* m_free = nullptr;
    QRadioButton* m_linked = nullptr;
    QRadioButton* m_locked = nullptr;
    KButton* m_remove = nullptr;
    QCheckBox* m_pin = nullptr;
};
