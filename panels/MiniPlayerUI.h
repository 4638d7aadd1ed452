#pragma once

#include "KVUiGlobal.h"

#include <QPointer>
#include <QWidget>

class KAudioFilePlayer;
class KButton;
class KCtrlFile;
class KIsActiveFuncClass;
class KSliderTime;
class KWaveStrip;
class QLabel;
class QTime;

// The compact transport bar that previews the document's current mix:
// play, pause, stop, repeat and mute, a time display and a seek slider
// over the summed peak overview of the tracks it plays.
// The mixing desk does the muting; the bar keeps the level to restore.
class KVUI_EXPORT MiniPlayerUI : public QWidget
{
    Q_OBJECT

public:
    // The width the controls are laid out on, up to the end of the time display.
    static constexpr int NaturalWidth = 585;

    MiniPlayerUI(KCtrlFile* document, QWidget* parent = nullptr);
    ~MiniPlayerUI() override;

    KAudioFilePlayer* getKAFPlayer() const { return m_player; }
    // The buttons act only while the object says it is active.
    void setActiveObject(KIsActiveFuncClass* object);
    // Time display and slider back to zero; the player is left alone.
    void resetMiniPlayer();

    // -1 while not muted; else the level to restore.
    int savedMuteLevel() const { return m_savedMuteLevel; }
    KButton* playButton() const { return m_play; }
    KButton* pauseButton() const { return m_pause; }
    KButton* stopButton() const { return m_stop; }
    KButton* repeatButton() const { return m_repeat; }
    KButton* muteButton() const { return m_mute; }
    QLabel* timeLabel() const { return m_time; }
    KSliderTime* timeSlider() const { return m_slider; }
    // The summed peak overview of the tracks the mix plays, behind the slider.
    KWaveStrip* waveStrip() const { return m_wave; }
    // Plays and shows the document's mix (null: none).
    void setKFile(KCtrlFile* document);

Q_SIGNALS:
    void muted(bool check);
    void played();
    // Playing stopped (the stop button, the end of the mix, or the owner).
    void stopped();

public Q_SLOTS:
    // The desk's mute state: the level to restore, or -1 for none.
    void muteChange(double vol);
    // 2 (a check box's checked state) turns the rules on in the player.
    void setConstraintsUsing(int check);
    void stop();
    void setMute();

private Q_SLOTS:
    void newUserTime(double value);
    void newUserVolume(int value);
    void setRepeat();
    void setDate(double sec);
    void button_stop();
    void play();
    void pause();
    void showAudioProblem(const QString& message);
    void refreshWave();

private:
    void printFileTime(const QTime& time);

    KAudioFilePlayer* m_player;
    int m_savedMuteLevel = -1;
    KButton* m_play;
    KButton* m_pause;
    KButton* m_stop;
    KButton* m_repeat;
    KButton* m_mute;
    QLabel* m_background;
    QLabel* m_time;
    KSliderTime* m_slider;
    KWaveStrip* m_wave;
    QPointer<KCtrlFile> m_document;
};
