#pragma once

#include "KVUiProGlobal.h"

#include <QPointer>
#include <QWidget>

class KAudioFilePlayer;
class KButton;
class KCtrlFile;
class KSlider;
class KTextBox;
class QLabel;
class QLineEdit;
class QSlider;

// The master strip of the mixing desk: master level and pan, the meters of
// the whole mix, its loudness while it plays (momentary and short-term in
// LUFS, true peak in dBTP), a mute-all and a clear button. It reports through its
// signals; the desk wires the two buttons.
//
// The children carry object names (masterLevelSlider, masterLevelText,
// masterPanSlider, masterPanText, masterJaugeLeft, masterJaugeRight,
// masterMuteButton, masterClearButton, and masterMomentaryText,
// masterShortTermText, masterTruePeakText for the loudness of what plays).
class KVUIPRO_EXPORT KMasterMix : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinLevelDB = -24;
    static constexpr int MaxLevelDB = 6;

    KMasterMix(KCtrlFile* document, QWidget* parent);

    void setKCtrlFile(KCtrlFile* document);
    // Shows the document's master values (and reports them, as the user would).
    void applyMasterValues(double pan, int level_cB);

    KButton* muteButton() const { return m_mute; }
    KButton* clearButton() const { return m_clear; }
    KSlider* levelSlider() const { return m_level; }
    QSlider* jaugeLeft() const { return m_jaugeLeft; }
    QSlider* jaugeRight() const { return m_jaugeRight; }
    KAudioFilePlayer* player() const { return m_player; }
    QLabel* momentaryText() const { return m_momentary; }
    QLabel* shortTermText() const { return m_shortTerm; }
    QLabel* truePeakText() const { return m_truePeak; }

public Q_SLOTS:
    // Shows the loudness the player measures (-infinity: silence).
    void showLoudness(double momentaryLufs, double shortTermLufs, double truePeakDbtp);
    // Playback stopped: momentary and short-term are blanked, the true peak
    // of the play stays.
    void clearLoudness();

Q_SIGNALS:
    void panoValueChanged(double dValue);
    void masterValueChanged(int cB);

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void newUserVolume(int value);
    void newUserPano(int value);
    void setLabel();
    void setPano();

private:
    QPointer<KCtrlFile> m_doc;
    KAudioFilePlayer* m_player;
    KTextBox* m_title;
    KSlider* m_pan;
    QLineEdit* m_panText;
    KSlider* m_level;
    QLineEdit* m_levelText;
    QSlider* m_jaugeLeft;
    QSlider* m_jaugeRight;
    KButton* m_mute;
    KButton* m_clear;
    KButton* m_equal;
    QLabel* m_momentary;
    QLabel* m_shortTerm;
    QLabel* m_truePeak;
};
