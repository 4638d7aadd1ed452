/*
 * Plays a document's tracks through one SDL output device. The GUI-thread object picks the tracks,
 * opens the device and starts a mixing thread, then a timer tick polls loading, position, meters
 * and equaliser values. The mixing thread takes queued track additions, removals and equaliser
 * changes from Shared under its mutex, opens files outside it, and renders blocks into a four-slot
 * ring that the SDL callback drains while reporting the frame played. Seeks bump a generation
 * counter so the callback skips slots rendered before the seek. stop() sets quit, wakes and joins
 * the thread, then closes the device before Shared is freed.
 */
#include "KAudioFilePlayer.h"

#include "KCtrlFile.h"
#include "KMixPlan.h"
#include "KMixRenderer.h"
#include "KSelectionSolver.h"
#include "KTrackStream.h"

#include "KEqualization.h"
#include "KLoudness.h"
#include "KThread.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace
{

// Period of the GUI tick: stats go out every third tick (120 ms) and the equaliser is re-read
// every sixth (240 ms).
constexpr int TICK_MS = 40;
// Frames per device buffer asked of SDL; the callback works out its frame count from the byte size
// it is given, so it does not rely on this value.
constexpr int DEVICE_FRAMES = 1024;

// Level steps of a linear peak, for the meters.
double meterLevel(float peak)
{
    // The negated test also sends NaN and negative peaks to the floor value.
    if (!(peak > 0.0f))
        return -240.0;
    // Example: peak 0.5 gives log2 −1, so −30; peak 1.0 gives 0; peaks above 4 pass 60 and are
    // clamped there, and tiny peaks are clamped at −240.
    return std::clamp(30.0 * std::log2(static_cast<double>(peak)), -240.0, 60.0);
}

// Process-wide and never reset, so audioUnavailable goes out at most once per run, whatever the
// number of players.
bool s_audioProblemReported = false;

} // namespace

// What the GUI thread, the mixing thread and the audio callback share.
struct KAudioFilePlayer::Shared {
    // Frames per ring slot; each slot holds BLOCK interleaved stereo frames, hence 2 * BLOCK
    // floats.
    static constexpr int BLOCK = 512;
    // Ring depth: the mixing thread stays at most four blocks (2048 frames) ahead of the callback.
    static constexpr int SLOTS = 4;

    // meterStep is a tenth of a second of frames, at least 1: at 44100 Hz it is 4410.
    explicit Shared(double rate)
        : renderer(rate), meter(newLoudnessMeter(2, rate, QLX_LOUDNESS_LIVE)),
          meterStep(std::max(1, static_cast<int>(rate / 10.0)))
    {
        // Starts at zero so the mixing thread's timed wait blocks until the callback frees a slot,
        // a seek or stop posts it, or 20 ms pass.
        space = SDL_CreateSemaphore(0);
    }
    // In this file m_shared is reset only after the mixing thread is joined and the device closed,
    // so these resources are no longer in use here. The eq freed is one the mixing thread never
    // took.
    ~Shared()
    {
        SDL_DestroySemaphore(space);
        freeEqFilter(&eq);
        freeLoudnessMeter(&meter);
    }

    // Feeds the loudness meter with a block the mixing thread rendered and,
    // every tenth of a second, hands its readings to the GUI thread. The
    // live meter never allocates.
    void measure(const float* frames, int count)
    {
        // A failed meter allocation turns measuring off instead of failing playback.
        if (!meter)
            return;
        addLoudnessFrames(meter, frames, count);
        meterFrames += count;
        // Readings go out once per meterStep frames: with 512-frame blocks at 44100 Hz that is
        // after the ninth block (4608 frames). The count then restarts at zero, dropping the
        // overshoot.
        if (meterFrames < meterStep)
            return;
        meterFrames = 0;
        // Relaxed stores are enough: sendStats reads each value on its own, with no ordering
        // against other data.
        momentary.store(loudnessMomentary(meter), std::memory_order_relaxed);
        shortTerm.store(loudnessShortTerm(meter), std::memory_order_relaxed);
        truePeak.store(loudnessTruePeak(meter), std::memory_order_relaxed);
    }

    // Owned by the mixing thread while it runs.
    KMixRenderer renderer;
    KLoudnessMeter* meter; // null without memory: no loudness then
    int meterStep;         // frames between two readings
    // Frames fed since the last published reading; only the mixing thread touches it.
    int meterFrames = 0;
    // The meter's last readings (LUFS, LUFS, dBTP), -infinity for silence.
    std::atomic<double> momentary{QLX_LOUDNESS_SILENT};
    std::atomic<double> shortTerm{QLX_LOUDNESS_SILENT};
    std::atomic<double> truePeak{QLX_LOUDNESS_SILENT};

    // The ring: slots written by the mixing thread, read by the callback.
    // head and tail count slots since the start; head - tail are full.
    float data[SLOTS][2 * BLOCK];
    // start is the timeline frame of a slot's first sample. count is its frame count, fewer than
    // BLOCK at the end of the piece. generation is the seek generation the slot was rendered in.
    int64_t start[SLOTS] = {};
    int count[SLOTS] = {};
    int generation[SLOTS] = {};
    // head is stored with release after a slot is filled and tail after it is drained, so each
    // side sees the other's slot fields; the slot index is the counter modulo SLOTS.
    std::atomic<int> head{0};
    std::atomic<int> tail{0};
    int readOffset = 0;                    // the callback's place in the tail slot
    std::atomic<int> currentGeneration{0}; // slots of older generations are dropped
    std::atomic<int64_t> played{0};        // timeline frame the device is at
    SDL_sem* space = nullptr;              // posted when the callback frees a slot

    // Set by stop(); the mixing loop checks it on every pass and between file opens.
    std::atomic<bool> quit{false};
    // Set by the mixing thread when the end is reached without repeat, and cleared by a seek; tick
    // stops only once the ring is also empty.
    std::atomic<bool> ended{false};
    // Set after the first batch of additions is opened; tick then unpauses the device.
    std::atomic<bool> ready{false};
    std::atomic<bool> repeat{false};
    // loaded also counts tracks added later by followSelection, so it can pass toLoad; getLoading
    // caps its percentage at 100 for that reason.
    std::atomic<int> toLoad{0};
    std::atomic<int> loaded{0};
    std::atomic<int> unreadable{0};
    // Pending seek frame, −1 for none; the mixing thread takes it with exchange, so each request
    // is applied once.
    std::atomic<int64_t> seekTo{-1};
    // Timeline length in frames, refreshed from the renderer on every pass of the mixing loop.
    std::atomic<int64_t> length{0};

    // Changes handed to the mixing thread; the lock is never taken by the
    // callback and held only to move these fields.
    struct TrackSpec {
        std::string name;
        std::string path;
        int64_t startFrame;
        // Also held in m_controls, so the gains set on the GUI thread and the peaks read back go
        // through the same object.
        std::shared_ptr<KTrackControl> control;
    };
    std::mutex lock;
    std::vector<TrackSpec> adds;
    std::vector<std::string> removes;
    // Equaliser waiting for the mixing thread. It is nulled when passed to the renderer; otherwise
    // the destructor or the next replacement in tick frees it.
    KEqFilter* eq = nullptr;
    bool eqChanged = false;
};

KAudioFilePlayer::KAudioFilePlayer(KCtrlFile* document, QObject* parent) : QObject(parent)
{
    // The timer is only started by a successful play.
    m_timer.setInterval(TICK_MS);
    connect(&m_timer, &QTimer::timeout, this, &KAudioFilePlayer::tick);
    setKFile(document);
}

KAudioFilePlayer::~KAudioFilePlayer()
{
    stop();
}

void KAudioFilePlayer::setKFile(KCtrlFile* document)
{
    // Stopping first means no playback goes on with tracks or gains taken from the previous
    // document.
    stop();
    // Dropping every connection to the old document avoids duplicate slot calls if the same
    // document is set again.
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = document;
    m_startFrame = 0;
    if (!m_doc)
        return;
    connect(m_doc, &KCtrlFile::eltStatusChanged, this, &KAudioFilePlayer::followSelection);
    connect(m_doc, &KCtrlFile::mixChanged, this, &KAudioFilePlayer::followSelection);
    connect(m_doc, &KCtrlFile::removedElement, this, &KAudioFilePlayer::followSelection);
    connect(m_doc, &KCtrlFile::levelChanged, this, &KAudioFilePlayer::updateGains);
    connect(m_doc, &KCtrlFile::reloaded, this, &KAudioFilePlayer::documentReloaded);
}

void KAudioFilePlayer::init(const QString& track)
{
    // Stops first so the next play builds a new Shared for the new track set, starting from frame
    // 0.
    stop();
    m_track = track;
    m_startFrame = 0;
}

int KAudioFilePlayer::getState() const
{
    return m_state;
}

void KAudioFilePlayer::setRepeat(bool repeat)
{
    // Kept for the next play and also passed to a running mixing thread, which reads it on
    // reaching the end.
    m_repeat = repeat;
    if (m_shared)
        m_shared->repeat = repeat;
}

void KAudioFilePlayer::setVolume(double gain)
{
    // Negative gains are clamped to silence.
    m_volume = std::max(0.0, gain);
    updateGains();
}

void KAudioFilePlayer::setMaster(int level, double pan)
{
    // From now on updateGains uses this pair instead of the document's master; nothing in this
    // file clears it.
    m_master = std::make_pair(level, pan);
    updateGains();
}

void KAudioFilePlayer::setConstraintsUsing(bool use)
{
    if (use == m_useConstraints)
        return;
    m_useConstraints = use;
    emit constraintsUsingChanged(use);
}

double KAudioFilePlayer::lengthSeconds() const
{
    if (!m_doc)
        return 0.0;
    // The piece ends where the latest-ending track ends: one starting at 10 s lasting 30 s and one
    // at 0 s lasting 35 s give 40 s.
    double end = 0.0;
    const QStringList tracks = m_track.isEmpty() ? tracksToPlay() : QStringList{m_track};
    for (const QString& track : tracks)
        end = std::max(end, m_doc->getTrackStart(track) + m_doc->getTrackLength(track));
    return end;
}

QTime KAudioFilePlayer::getMusicLen() const
{
    return QTime(0, 0).addMSecs(static_cast<int>(lengthSeconds() * 1000.0));
}

double KAudioFilePlayer::getTime() const
{
    // While playing, length and position come from the mixing thread in frames. When stopped, the
    // remembered start frame is compared with the document's length at the last rate used.
    // Example: frame 22050 of 88200 gives 0.25.
    const double length =
        m_shared ? static_cast<double>(m_shared->length.load()) : lengthSeconds() * m_rate;
    const double frame =
        m_shared ? static_cast<double>(m_shared->played.load()) : static_cast<double>(m_startFrame);
    return length > 0.0 ? std::clamp(frame / length, 0.0, 1.0) : 0.0;
}

int KAudioFilePlayer::getLoading() const
{
    // 101 signals "not loading".
    if (m_state != Loading || !m_shared)
        return 101;
    const int total = m_shared->toLoad.load();
    // Example: 3 of 4 tracks opened gives 75.
    return total > 0 ? std::min(100, 100 * m_shared->loaded.load() / total) : 100;
}

QStringList KAudioFilePlayer::tracksToPlay() const
{
    if (!m_doc)
        return {};
    // One-track mode plays the named track only if the document still has it as a track; otherwise
    // nothing plays.
    if (!m_track.isEmpty())
        return m_doc->isTrack(m_track) ? QStringList{m_track} : QStringList();
    const QStringList selection = m_doc->getPlayedTracks();
    if (!selection.isEmpty())
        return selection;
    // Nothing ticked: the whole structure plays.
    QStringList all;
    for (const QString& track : m_doc->getTrackNames())
        if (m_doc->getEltDepth(track) >= 0)
            all.append(track);
    return all;
}

QStringList KAudioFilePlayer::prepareSelection()
{
    // In one-track mode, or without constraints, the selection is taken as it stands.
    if (!m_track.isEmpty() || !m_useConstraints)
        return tracksToPlay();
    const QStringList selection = m_doc->getPlayedTracks();
    KSelectionSolver solver(*m_doc);
    // A non-empty selection that breaks no rule is kept unchanged; an empty one always goes to the
    // solver.
    if (!selection.isEmpty() && solver.violatedRules(selection).isEmpty())
        return selection;
    QStringList drawn;
    // A fresh seed each time; the draw is the version that seed names.
    if (!solver.draw(std::random_device()(), drawn, selection)) {
        // Conflicting rules do not refuse playback: the conflict is kept in lastError and the
        // unconstrained selection plays.
        m_lastError = tr("Les règles de sélection se contredisent : %1")
                          .arg(solver.conflictingRules().join(QStringLiteral(", ")));
        return tracksToPlay();
    }
    // The rules chose: the document's selection follows, and the views with it.
    QStringList changed;
    // setEltStatus runs without constraints so the drawn set is applied exactly; only tracks whose
    // status really changed are collected.
    const auto apply = [&](const QString& track, bool play) {
        if (m_doc->isPlay(track) != play && m_doc->setEltStatus(track, play, false))
            changed.append(track);
    };
    // Unticking comes before ticking, so each track ends in its drawn state.
    for (const QString& track : selection)
        if (!drawn.contains(track))
            apply(track, false);
    for (const QString& track : drawn)
        apply(track, true);
    // One signal for the whole batch lets the views refresh once.
    if (!changed.isEmpty())
        emit changedEltStatus(changed);
    return drawn;
}

bool KAudioFilePlayer::openDevice(double rate)
{
    // SDL's audio start brings its event system, which would otherwise catch
    // SIGINT and SIGTERM for a quit event nobody reads: the program must
    // still end when it is told to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The audio subsystem is initialised once per process; later players reuse it.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportAudioProblem(QString::fromUtf8(SDL_GetError()));
        return false;
    }
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    // The rate is rounded to the nearest integer, e.g. 48000.0 gives 48000.
    wanted.freq = static_cast<int>(std::lround(rate));
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = DEVICE_FRAMES;
    wanted.callback = &KAudioFilePlayer::audioCallback;
    // The callback gets a raw pointer to Shared. Every path here closes the device before m_shared
    // is reset, so Shared outlives the device.
    wanted.userdata = m_shared.get();
    SDL_AudioSpec obtained;
    // SDL converts to whatever the device takes: the callback always sees
    // stereo float at the document's rate.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    // SDL opens the device paused; tick unpauses it once the first tracks are opened.
    if (m_device == 0) {
        reportAudioProblem(QString::fromUtf8(SDL_GetError()));
        return false;
    }
    return true;
}

void KAudioFilePlayer::closeDevice()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    // Zero marks "no device", so a second call does nothing.
    m_device = 0;
}

void KAudioFilePlayer::reportAudioProblem(const QString& message)
{
    m_lastError = tr("Aucune sortie audio utilisable : %1").arg(message);
    // lastError is updated every time, but the signal goes out once per process.
    if (s_audioProblemReported)
        return;
    s_audioProblemReported = true;
    emit audioUnavailable(m_lastError);
}

void KAudioFilePlayer::play()
{
    if (!m_doc)
        return;
    // play() while paused resumes through pause()'s toggle.
    if (m_state == Paused) {
        pause();
        return;
    }
    // While loading or playing, a second play is ignored.
    if (m_state != Stopped)
        return;
    m_lastError.clear();
    const QStringList tracks = prepareSelection();
    m_rate = m_doc->getOutputRate();
    // A new Shared per play, so ring, counters and meter start fresh at the document's current
    // output rate.
    m_shared = std::make_unique<Shared>(m_rate);
    m_shared->repeat = m_repeat;
    if (!openDevice(m_rate)) {
        m_shared.reset();
        return;
    }
    // Controls are rebuilt under the lock, because queueTrack appends to Shared's add list.
    m_controls.clear();
    {
        std::lock_guard<std::mutex> hold(m_shared->lock);
        for (const QString& track : tracks)
            queueTrack(track);
        // The mix's equalisation applies only to the mix, not to one-track mode.
        if (m_track.isEmpty()) {
            m_eqValues = m_doc->getMixMastering(m_doc->getMixOnPlay());
            m_shared->eq = masterEqFilter(m_eqValues, m_rate);
            m_shared->eqChanged = true;
        }
    }
    m_shared->toLoad = static_cast<int>(tracks.size());
    // The mixing thread's first pass seeks to the remembered start and bumps the generation;
    // played is set too, so getTime shows the start before any audio plays.
    m_shared->seekTo = m_startFrame;
    m_shared->played = m_startFrame;
    // Gains reach the controls before the thread starts, so the first rendered block already uses
    // them.
    updateGains();
    m_thread = newKThread(&KAudioFilePlayer::mixLoop, m_shared.get(), "QuelmMixer");
    if (!m_thread || !KThread_start(m_thread)) {
        // Undoes the partial start in reverse order: thread, device, shared state.
        _KThread_destroy(m_thread);
        m_thread = nullptr;
        closeDevice();
        m_shared.reset();
        return;
    }
    // Loading lasts until the mixing thread sets ready; the device stays paused until then.
    m_state = Loading;
    m_ticks = 0;
    m_timer.start();
}

void KAudioFilePlayer::pause()
{
    if (m_state == Playing) {
        // A paused device stops calling back; the mixing thread fills the ring and then waits on
        // the semaphore.
        SDL_PauseAudioDevice(m_device, 1);
        m_state = Paused;
    } else if (m_state == Paused) {
        SDL_PauseAudioDevice(m_device, 0);
        m_state = Playing;
    }
}

void KAudioFilePlayer::stop()
{
    m_timer.stop();
    if (m_shared) {
        // Only a running player is sent back to frame 0. A position chosen with changeTime while
        // stopped survives a stop with nothing playing.
        m_startFrame = 0;
        // Order matters: set quit, post so a thread in SDL_SemWaitTimeout returns at once, join,
        // and only then close the device and free Shared, which both the thread and the callback
        // use.
        m_shared->quit = true;
        SDL_SemPost(m_shared->space);
        if (m_thread) {
            KTHREAD_WAIT(m_thread, nullptr);
            _KThread_destroy(m_thread);
            m_thread = nullptr;
        }
        closeDevice();
        m_shared.reset();
    }
    m_controls.clear();
    m_state = Stopped;
}

void KAudioFilePlayer::reset()
{
    stop();
    // reset clears the start frame in every case, even when nothing was playing.
    m_startFrame = 0;
}

void KAudioFilePlayer::changeTime(double fraction)
{
    // NaN becomes 0 and anything outside [0, 1] is clamped.
    fraction = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    if (!m_shared) {
        // When stopped, the fraction becomes a start frame: 0.5 of a 60 s piece at 48000 Hz gives
        // 1440000.
        m_startFrame = static_cast<int64_t>(fraction * lengthSeconds() *
                                            (m_doc ? m_doc->getOutputRate() : m_rate));
        return;
    }
    const int64_t length = m_shared->length.load();
    const auto frame = static_cast<int64_t>(fraction * static_cast<double>(length));
    // The mixing thread takes seekTo; played is set now so the position display jumps at once, and
    // the post wakes a thread waiting for ring space.
    m_shared->seekTo = frame;
    m_shared->played = frame;
    SDL_SemPost(m_shared->space);
}

void KAudioFilePlayer::updateGains()
{
    // No controls means nothing is playing, so neither track gains nor the master are touched.
    if (!m_doc || m_controls.isEmpty())
        return;
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        double gains[2] = {1.0, 1.0};
        // One-track mode plays unscaled: its gains and master stay at 1.0.
        if (m_track.isEmpty())
            m_doc->getTrackOutputGains(it.key(), gains);
        it.value()->setGains(gains[0], gains[1]);
    }
    double master[2] = {1.0, 1.0};
    // A master set by setMaster wins over the document's; the volume then scales both sides, e.g.
    // master 0.8 and volume 0.5 give 0.4.
    if (m_track.isEmpty() && m_master)
        KObjFile::masterGains(m_master->first, m_master->second, master);
    else if (m_track.isEmpty())
        KObjFile::masterGains(m_doc->getMasterLvl(), m_doc->getMasterPan(), master);
    if (m_shared)
        m_shared->renderer.setMasterGains(master[0] * m_volume, master[1] * m_volume);
}

void KAudioFilePlayer::queueTrack(const QString& track)
{
    auto control = std::make_shared<KTrackControl>();
    m_controls.insert(track, control);
    // Start seconds become frames at this play's rate: 2.5 s at 44100 Hz gives frame 110250.
    const auto start = static_cast<int64_t>(std::llround(m_doc->getTrackStart(track) * m_rate));
    m_shared->adds.push_back(
        {track.toStdString(), m_doc->getTrackPath(track).toStdString(), start, control});
}

void KAudioFilePlayer::followSelection()
{
    // Only a running mix follows the document; one-track mode ignores selection changes.
    if (!m_shared || !m_track.isEmpty() || !m_doc)
        return;
    const QStringList wanted = tracksToPlay();
    std::lock_guard<std::mutex> hold(m_shared->lock);
    // Iterating over the keys() copy lets entries be removed inside the loop. The mixing thread
    // drops removed tracks on its next pass.
    for (const QString& track : m_controls.keys())
        if (!wanted.contains(track)) {
            m_controls.remove(track);
            m_shared->removes.push_back(track.toStdString());
        }
    // Newly wanted tracks get a control and are opened by the mixing thread while playback goes
    // on.
    for (const QString& track : wanted)
        if (!m_controls.contains(track))
            queueTrack(track);
    // Runs under the lock, so new controls have their gains before the mixing thread can take them
    // from the add list.
    updateGains();
}

void KAudioFilePlayer::documentReloaded()
{
    // A reload may change the track list, so a running player stops and tells the views.
    if (m_state != Stopped) {
        stop();
        emit stopped();
    }
    m_startFrame = 0;
}

void KAudioFilePlayer::sendStats()
{
    QMap<QString, QList<double>> levels;
    QMap<QString, std::pair<float, float>> peaks;
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        // exchange resets each peak, so the next reading covers only the time since this one.
        const float left = it.value()->peakLeft.exchange(0.0f);
        const float right = it.value()->peakRight.exchange(0.0f);
        // Groups show the loudest of their tracks.
        for (QString name = it.key(); !name.isEmpty() && m_doc->getEltDepth(name) >= 0;
             name = m_doc->getParent(name)) {
            auto& peak = peaks[name];
            peak.first = std::max(peak.first, left);
            peak.second = std::max(peak.second, right);
        }
    }
    for (auto it = peaks.cbegin(); it != peaks.cend(); ++it)
        levels.insert(it.key(), {meterLevel(it.value().first), meterLevel(it.value().second)});
    // The renderer takes and resets the master peaks in the same way.
    const double left = meterLevel(m_shared->renderer.takeMasterPeak(0));
    const double right = meterLevel(m_shared->renderer.takeMasterPeak(1));
    emit newStatsView(levels, left, right);
    // These are the last values the mixing thread published, at most a tenth of a second of
    // rendered audio old.
    emit newLoudness(m_shared->momentary.load(std::memory_order_relaxed),
                     m_shared->shortTerm.load(std::memory_order_relaxed),
                     m_shared->truePeak.load(std::memory_order_relaxed));
}

void KAudioFilePlayer::tick()
{
    if (!m_shared)
        return;
    ++m_ticks;
    // Loading ends on the tick after the first batch is opened; unreadable files are reported but
    // do not stop playback.
    if (m_state == Loading && m_shared->ready) {
        const int unreadable = m_shared->unreadable.load();
        if (unreadable > 0)
            m_lastError = tr("Pistes sans fichier audio lisible : %1").arg(unreadable);
        SDL_PauseAudioDevice(m_device, 0);
        m_state = Playing;
    }
    // SDL reports a stopped device when the output has gone away; playback ends and the problem is
    // reported.
    if (m_state == Playing && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED) {
        reportAudioProblem(tr("le périphérique audio a disparu."));
        stop();
        emit stopped();
        return;
    }
    // Gains are polled on every tick because some desk changes come without a signal.
    updateGains();
    if (m_track.isEmpty() && m_ticks % 6 == 0) {
        // The equaliser panel edits the mix without a signal.
        const QMap<int, double> values = m_doc->getMixMastering(m_doc->getMixOnPlay());
        // Only a real change builds a new filter. It is built outside the lock and swapped in,
        // freeing any earlier filter the mixing thread had not yet taken.
        if (values != m_eqValues) {
            m_eqValues = values;
            KEqFilter* filter = masterEqFilter(values, m_rate);
            std::lock_guard<std::mutex> hold(m_shared->lock);
            freeEqFilter(&m_shared->eq);
            m_shared->eq = filter;
            m_shared->eqChanged = true;
        }
    }
    if (m_state != Playing)
        return;
    // Every third tick (120 ms) position and meters go to the views.
    if (m_ticks % 3 == 0) {
        emit refreshDate(static_cast<double>(m_shared->played.load()) / m_rate);
        sendStats();
    }
    // Stops only when the mixing thread has nothing left to render and the callback has drained
    // every slot, so the last blocks are heard.
    if (m_shared->ended && m_shared->head.load() == m_shared->tail.load()) {
        stop();
        emit stopped();
    }
}

int KAudioFilePlayer::mixLoop(void* data)
{
    // Each pass takes pending changes under the lock, opens new files outside it, applies a
    // pending seek, then renders one block if the ring has room.
    auto* shared = static_cast<Shared*>(data);
    KMixRenderer& renderer = shared->renderer;
    std::vector<Shared::TrackSpec> adds;
    while (!shared->quit) {
        {
            std::lock_guard<std::mutex> hold(shared->lock);
            // swap takes all queued additions at once and leaves Shared an empty list to append
            // to.
            adds.swap(shared->adds);
            for (const std::string& name : shared->removes)
                renderer.removeTrack(name);
            shared->removes.clear();
            if (shared->eqChanged) {
                renderer.setEqFilter(shared->eq);
                // Nulling the field keeps the destructor and tick's next replacement from freeing
                // the filter now passed to the renderer.
                shared->eq = nullptr;
                shared->eqChanged = false;
            }
        }
        // Opening files may take a while: never under the lock.
        for (Shared::TrackSpec& spec : adds) {
            auto stream =
                std::make_unique<KTrackStream>(spec.path, spec.startFrame, renderer.outputRate());
            if (stream->isOpen())
                renderer.addTrack(spec.name, std::move(stream), spec.control);
            else
                ++shared->unreadable;
            ++shared->loaded;
            // Stops opening files once stop is asked for, so the join does not wait for the whole
            // list.
            if (shared->quit)
                break;
        }
        adds.clear();
        shared->length = renderer.length();
        shared->ready = true;

        const int64_t seek = shared->seekTo.exchange(-1);
        if (seek >= 0) {
            renderer.seek(seek);
            // The new generation makes the callback drop every slot rendered before the seek;
            // clearing ended lets a seek after the end play again.
            ++shared->currentGeneration;
            shared->ended = false;
        }
        const int head = shared->head.load(std::memory_order_relaxed);
        // Waits when the end is reached or all four slots are full; the callback's post or a 20 ms
        // timeout wakes it, and the next pass rechecks changes and quit.
        if (shared->ended || head - shared->tail.load(std::memory_order_acquire) >= Shared::SLOTS) {
            SDL_SemWaitTimeout(shared->space, 20);
            continue;
        }
        const int64_t length = shared->length.load();
        int64_t position = renderer.position();
        // Without repeat, or with an empty timeline, playback is marked ended. With repeat it
        // restarts at frame 0 in the same generation, so no slot is dropped.
        if (position >= length) {
            if (!shared->repeat || length == 0) {
                shared->ended = true;
                continue;
            }
            renderer.seek(0);
            position = 0;
        }
        const int slot = head % Shared::SLOTS;
        // The last block is shorter: 300 frames left gives a 300-frame slot.
        const int frames = static_cast<int>(std::min<int64_t>(Shared::BLOCK, length - position));
        renderer.render(shared->data[slot], frames);
        // The meter sees the block as rendered, before the callback's clamping.
        shared->measure(shared->data[slot], frames);
        // Slot fields are written before the release store of head, which makes them visible to
        // the callback.
        shared->start[slot] = position;
        shared->count[slot] = frames;
        shared->generation[slot] = shared->currentGeneration.load();
        shared->head.store(head + 1, std::memory_order_release);
    }
    return 0;
}

// Runs on SDL's audio thread. It copies frames from the tail slots into the device buffer, clamped
// to [−1, 1], and pads with silence when the ring runs dry. It reads head and writes tail,
// readOffset and played.
void KAudioFilePlayer::audioCallback(void* data, unsigned char* stream, int bytes)
{
    auto* shared = static_cast<Shared*>(data);
    auto* out = reinterpret_cast<float*>(stream);
    // Stereo float takes 8 bytes a frame, so 8192 bytes give 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    int done = 0;
    while (done < frames) {
        const int tail = shared->tail.load(std::memory_order_relaxed);
        if (tail == shared->head.load(std::memory_order_acquire))
            break; // late: the rest is silence
        const int slot = tail % Shared::SLOTS;
        // A slot rendered before the latest seek yields nothing and is released at once.
        const bool stale = shared->generation[slot] != shared->currentGeneration.load();
        const int take =
            stale ? 0 : std::min(shared->count[slot] - shared->readOffset, frames - done);
        const float* source = shared->data[slot] + 2 * shared->readOffset;
        for (int i = 0; i < 2 * take; ++i)
            out[2 * done + i] = std::clamp(source[i], -1.0f, 1.0f);
        done += take;
        shared->readOffset += take;
        // played is the timeline frame just after the last sample handed over: slot start 4096
        // with offset 300 gives 4396.
        if (!stale)
            shared->played.store(shared->start[slot] + shared->readOffset,
                                 std::memory_order_relaxed);
        // A drained or stale slot is released, and the post lets a waiting mixing thread render
        // the next block.
        if (stale || shared->readOffset >= shared->count[slot]) {
            shared->readOffset = 0;
            shared->tail.store(tail + 1, std::memory_order_release);
            SDL_SemPost(shared->space);
        }
    }
    // Whatever the ring could not supply is silence.
    std::fill(out + 2 * done, out + 2 * frames, 0.0f);
}
