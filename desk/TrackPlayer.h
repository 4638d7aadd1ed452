#pragma once

#include "KVUiProGlobal.h"

#include <QString>
#include <QTime>
#include <QWidget>

class KAudioFilePlayer;
class KButton;
class KCtrlFile;
class KSlider;
class KWaveStrip;
class QLabel;

// The small player of one track: play, pause and stop, a position slider
// and the time label "position/length", with the track's peak overview
// behind the slider. It owns the preview player it
// drives and follows that player's position reports.
class KVUIPRO_EXPORT TrackPlayer : public QWidget
{
    Q_OBJECT

public:
    TrackPlayer(KCtrlFile* document, QWidget* parent = nullptr);
    ~TrackPlayer() override;

    void setKCtrlFile(KCtrlFile* document);
    // The track the next play() plays.
    void setTrackName(const QString& name);
    QString trackName() const { return m_trackName; }
    // Stops and resets the player; both buttons show unchecked.
    void stop();
    KAudioFilePlayer* getKAFPlayer() const { return m_player; }

    KButton* playButton() const { return m_play; }
    KButton* pauseButton() const { return m_pause; }
    KButton* stopButton() const { return m_stop; }
    KSlider* slider() const { return m_slider; }
    QLabel* timeLabel() const { return m_time; }
    // The track's peak overview, behind the position bar.
    KWaveStrip* waveStrip() const { return m_wave; }

public Q_SLOTS:
    // The slider's position as a fraction of the track, while dragged.
    void newUserTime(double value);
    // A position report of the player, in seconds.
    void setDate(const double& sec);
    void button_stop();
    void play();
    void pause();

private Q_SLOTS:
    void audioUnavailable_slot(const QString& message);

private:
    void printFileTime(const QTime& time);

    KAudioFilePlayer* m_player;
    KButton* m_play;
    KButton* m_pause;
    KButton* m_stop;
    KSlider* m_slider;
    KWaveStrip* m_wave;
    QLabel* m_time;
    QString m_lengthText = QStringLiteral("0:00");
    QString m_trackName;
};
