#pragma once

#include "KCtrlFile.h"
#include "QuelmOLibGlobal.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

class KMixRenderer;
struct KThread;
struct KTrackControl;

// The preview player of a document: plays the current selection with the
// desk's levels, pans, mute and solo, the master level and pan and the
// equalisation of the mix on play, or one track alone (init).
//
// Audio leaves through one SDL output device at the document's output rate.
// A mixing thread renders blocks ahead into a small ring that the audio
// callback drains; the callback neither allocates nor locks. Level, pan,
// mute and solo changes reach the mix within a few blocks: the player reads
// them from the document on the GUI thread (the document's signals, and a
// short timer for the changes that have none) and hands them over through
// atomics. Tracks that start or stop playing while the piece plays are
// opened and dropped by the mixing thread.
//
// Without a usable audio device the player says so once (audioUnavailable)
// and stays stopped; the rest of the program goes on.
class QUELMOLIB_EXPORT KAudioFilePlayer : public QObject
{
    Q_OBJECT

public:
    enum KAPStatus {
        Playing = 0,
        Stopped = 1, // nothing to pause
        Paused = 2,
        Loading = 3, // tracks are being opened; playback starts when they are
    };

    explicit KAudioFilePlayer(KCtrlFile* document, QObject* parent = nullptr);
    ~KAudioFilePlayer() override;

    // Stops and follows another document (null: none).
    void setKFile(KCtrlFile* document);
    KCtrlFile* getKFile() const { return m_doc; }

    // One-track mode: the next play plays this track alone, unscaled (an
    // empty name returns to the mix). Stops what plays.
    void init(const QString& track);

    void play();
    // Pauses while playing, resumes while paused; nothing otherwise.
    void pause();
    void stop();
    // Back to the start of the piece, stopped.
    void reset();
    // Moves to a fraction (0 … 1) of the piece; remembered for the next
    // play while stopped.
    void changeTime(double fraction);
    // Linear gain applied after the master (1.0 unchanged).
    void setVolume(double gain);
    // The master level (steps) and pan this player applies from now on in
    // place of the document's: the Qlmix page previews the master of the mix
    // it edits, as the mix is rendered. Until then the player applies the
    // document's master.
    void setMaster(int level, double pan);
    void setRepeat(bool repeat);

    int getState() const;
    // Fraction (0 … 1) of the piece played.
    double getTime() const;
    QTime getMusicLen() const;
    // Percent of the tracks opened while loading; 101 when not loading.
    int getLoading() const;

    void setConstraintsUsing(bool use);
    bool getConstraintsUsing() const { return m_useConstraints; }
    // The last problem met (no audio device, rules that cannot be honoured).
    QString lastError() const { return m_lastError; }

    // The offline check of what plays: the tracks the next play would play.
    QStringList tracksToPlay() const;

signals:
    void refreshDate(double seconds);
    void stopped();
    void changedEltStatus(const QStringList& names);
    void constraintsUsingChanged(bool use);
    // Meter levels (level steps, -240 … 60) of the elements heard, left and
    // right, and of the master.
    void newStatsView(const QMap<QString, QList<double>>& levels, double left, double right);
    // Loudness of what plays, sent with the meter levels: momentary (400 ms)
    // and short-term (3 s) loudness in LUFS and the highest true peak since
    // play in dBTP (ITU-R BS.1770 / EBU R128); -infinity for silence.
    void newLoudness(double momentaryLufs, double shortTermLufs, double truePeakDbtp);
    // No usable audio output; sent once per program run.
    void audioUnavailable(const QString& message);

private slots:
    void tick();
    void followSelection();
    void documentReloaded();

private:
    struct Shared;
    static int mixLoop(void* data);
    static void audioCallback(void* data, unsigned char* stream, int bytes);

    bool openDevice(double rate);
    void closeDevice();
    // Tracks of the next play with the rules applied when they are in use.
    QStringList prepareSelection();
    void updateGains();
    void sendStats();
    // A control for the track and its opening by the mixing thread; the
    // caller holds the shared lock.
    void queueTrack(const QString& track);
    double lengthSeconds() const;
    void reportAudioProblem(const QString& message);

    QPointer<KCtrlFile> m_doc;
    QString m_track;
    bool m_useConstraints = true;
    bool m_repeat = false;
    double m_volume = 1.0;
    // The master given by setMaster (level, pan); none: the document's.
    std::optional<std::pair<int, double>> m_master;
    int m_state = Stopped;
    int64_t m_startFrame = 0;
    QString m_lastError;
    QTimer m_timer;
    int m_ticks = 0;
    unsigned int m_device = 0;
    double m_rate = 44100.0;
    KThread* m_thread = nullptr;
    std::unique_ptr<Shared> m_shared;
    QHash<QString, std::shared_ptr<KTrackControl>> m_controls;
    QMap<int, double> m_eqValues;
};
