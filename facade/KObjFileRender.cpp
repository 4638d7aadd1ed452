// Playback queries of KObjFile and the offline rendering of a named mix.
#include "KObjFile.h"

#include "KMixPlan.h"
#include "KMixRenderer.h"
#include "KObjProgress.h"
#include "KSelectionSolver.h"
#include "KTrackStream.h"

#include "KElt.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KLoudness.h"
#include "KMix.h"
#include "KMixWriter.h"
#include "KMuteSolo.h"
#include "KStreamFormat.h"
#include "KTrackAudio.h"

#include "Levels.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

double KObjFile::getOutputRate() const
{
    const double rate = m_file && m_file->format ? m_file->format->rate : -1.0;
    return rate > 0.0 ? rate : 44100.0;
}

double KObjFile::getTrackStart(const QString& track) const
{
    KElt* element = elt(track);
    KTrackChunk* chunk = trackChunkOf(element);
    if (!chunk)
        return 0.0;
    const double rate = ::getTrackRate(m_file, chunk);
    return rate > 0.0 ? chunk->date / rate : 0.0;
}

bool KObjFile::getTrackOutputGains(const QString& track, double gains[2]) const
{
    KElt* element = elt(track);
    gains[0] = 0.0;
    gains[1] = 0.0;
    if (!trackChunkOf(element))
        return false;
    if (!isStructureElt(element))
        return true;
    const bool heard =
        m_file->soloCount >= 1 ? isEltSoloed(element) != 0 : isEltMuted(element) == 0;
    if (!heard)
        return true;
    double gain = 1.0;
    // Bounded by the element count: a damaged graph cannot keep it going.
    int budget = m_file->eltCount + 1;
    for (KElt* e = element; e && budget-- > 0; e = getVisibleFather(e))
        gain *= qlisten::heardGainOfStep(e->level ? e->level->step : 0);
    gains[0] = gain;
    gains[1] = gain;
    if (!getPanGains(element, gains)) {
        gains[0] = 0.0;
        gains[1] = 0.0;
    }
    return true;
}

QStringList KObjFile::conflictingRules() const
{
    return KSelectionSolver(*this).conflictingRules();
}

void KObjFile::masterGains(int level, double pan, double gains[2])
{
    qlisten::masterGains(level, pan, gains);
}

namespace
{

// The document a named mix is rendered from: a copy of the caller's with
// the mix applied and the desk's mute and solo cleared.
class KMixCopy : public KObjFile
{
public:
    KMixCopy(KFile* source, const QString& mix)
    {
        freeKFile(m_file);
        m_file = copyKFile(source);
        m_ready = m_file && selectMix(m_file, mix.toUtf8().constData()) == QLX_OK;
        if (m_ready)
            clearMuteSolo(m_file);
    }
    bool isReady() const { return m_ready; }

private:
    bool m_ready = false;
};

void fail(KObjProgress* progress, QString& lastError, const QString& message)
{
    lastError = message;
    if (!progress)
        return;
    progress->setMsg(message);
    progress->setError(message);
    progress->setState(KObjProgress::Failed);
}

} // namespace

namespace
{

KMixLoudness mixLoudness(const KLoudnessFigures& figures)
{
    return {figures.integratedLufs, figures.loudnessRangeLu, figures.truePeakDbtp};
}

// The mix's tracks opened on a renderer at the rate, with their gains, the
// master gains scaled by gainDb and the mix's equaliser. Null, with the
// error set, when the mix has no track or a track cannot be read.
std::unique_ptr<KMixRenderer> openMixRenderer(const KObjFile& document, KFile* file,
                                              const QString& mix, double rate, double gainDb,
                                              QString& error)
{
    KMixCopy copy(file, mix);
    const QStringList tracks = copy.isReady() ? copy.getPlayedTracks() : QStringList();
    if (tracks.isEmpty()) {
        error = QCoreApplication::translate("KObjFile", "Le Qlmix \"%1\" ne contient aucune piste.")
                    .arg(mix);
        return nullptr;
    }
    auto renderer = std::make_unique<KMixRenderer>(rate);
    renderer->setWorkers(KMixRenderer::renderWorkers());
    for (const QString& track : tracks) {
        auto stream = openTrackStream(copy, track, rate);
        if (!stream) {
            error = QCoreApplication::translate("KObjFile", "Fichier audio illisible : %1")
                        .arg(copy.getTrackPath(track));
            return nullptr;
        }
        auto control = std::make_shared<KTrackControl>();
        double gains[2];
        copy.getTrackOutputGains(track, gains);
        control->setGains(gains[0], gains[1]);
        renderer->addTrack(track.toStdString(), std::move(stream), control);
    }
    double master[2];
    KObjFile::masterGains(document.getMixLevel(mix), document.getMixPan(mix), master);
    const double gain = std::pow(10.0, gainDb / 20.0);
    renderer->setMasterGains(master[0] * gain, master[1] * gain);
    renderer->setEqFilter(masterEqFilter(document.getMixMastering(mix), rate));
    return renderer;
}

// Hands rendered blocks to a taker on a thread of its own, one at a time
// and in order, so that what is done with a block (conversion, encoding,
// writing) overlaps the mixing of the next one.
class BlockTaker
{
public:
    explicit BlockTaker(std::function<bool(const float*, int)> take)
        : m_take(std::move(take)), m_thread([this] { run(); })
    {
    }
    ~BlockTaker() { finish(); }
    BlockTaker(const BlockTaker&) = delete;
    BlockTaker& operator=(const BlockTaker&) = delete;

    // Waits until the block given before is taken; false once one was
    // refused (no block is taken after that).
    bool wait()
    {
        std::unique_lock lock(m_mutex);
        m_taken.wait(lock, [&] { return !m_busy; });
        return m_accepted;
    }
    // Gives a block, which the caller leaves alone until the next wait().
    void give(const float* frames, int count)
    {
        {
            std::lock_guard lock(m_mutex);
            m_frames = frames;
            m_count = count;
            m_busy = true;
        }
        m_given.notify_one();
    }
    // Waits for the last block and stops; false if a block was refused.
    bool finish()
    {
        if (m_thread.joinable()) {
            {
                std::lock_guard lock(m_mutex);
                m_stopping = true;
            }
            m_given.notify_one();
            m_thread.join();
        }
        return m_accepted;
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_given.wait(lock, [&] { return m_busy || m_stopping; });
            if (!m_busy)
                return;
            const float* frames = m_frames;
            const int count = m_count;
            const bool accepted = m_accepted;
            lock.unlock();
            const bool taken = accepted && m_take(frames, count);
            lock.lock();
            m_accepted = taken;
            m_busy = false;
            m_taken.notify_one();
        }
    }

    std::function<bool(const float*, int)> m_take;
    std::mutex m_mutex;
    std::condition_variable m_given;
    std::condition_variable m_taken;
    const float* m_frames = nullptr;
    int m_count = 0;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_accepted = true;
    std::thread m_thread; // last: starts once the rest is set
};

// Renders the whole mix and hands each block, in the channels asked for
// (the mean of left and right for 1), to take, which runs on a thread of
// its own; the equaliser's delay is dropped. Progress goes from `from` to
// `to`. False when take fails or the progress record asks to cancel
// (cancelled then says so).
template <typename Take>
bool renderMixBlocks(KMixRenderer& renderer, int channels, KObjProgress* progress, double from,
                     double to, bool& cancelled, Take take)
{
    // The equaliser delays what it gives: its first frames are dropped and
    // as many are rendered past the end.
    const int64_t length = renderer.length();
    int64_t skip = renderer.latency();
    const int64_t total = length + skip;
    // Long blocks let the renderer's workers read several of the tracks'
    // blocks between handovers. Two of them: one is mixed while the other
    // is taken.
    const int block = 16 * KTrackStream::maxBlock();
    // One piece of memory holds both and the taker's mono block.
    const KLargeBlock memory = allocateLargeBlock(5 * static_cast<size_t>(block));
    float* const stereo[2] = {memory.get(), memory.get() + 2 * block};
    float* const mono = memory.get() + 4 * block; // the taker's
    BlockTaker taker([&](const float* out, int count) {
        if (channels == 1) {
            for (int i = 0; i < count; ++i)
                mono[i] = 0.5f * (out[2 * i] + out[2 * i + 1]);
            out = mono;
        }
        return take(out, count);
    });
    int current = 0;
    for (int64_t done = 0; done < total; done += block) {
        if (progress && progress->isCancelRequested()) {
            cancelled = true;
            taker.finish();
            return false;
        }
        const int frames = static_cast<int>(std::min<int64_t>(block, total - done));
        renderer.render(stereo[current], frames);
        const int dropped = static_cast<int>(std::min<int64_t>(skip, frames));
        skip -= dropped;
        if (!taker.wait())
            return false;
        if (frames > dropped)
            taker.give(stereo[current] + 2 * dropped, frames - dropped);
        current = 1 - current;
        if (progress)
            progress->setProg(from + (to - from) * static_cast<double>(done + frames) / total);
    }
    return taker.finish();
}

} // namespace

bool KObjFile::measureQlmixLoudness(const QString& mix, double rate, int channels,
                                    KMixLoudness* figures, KObjProgress* progress)
{
    m_lastError.clear();
    if (progress)
        progress->setState(KObjProgress::Running);
    if (!isMix(mix) || !figures || (channels != 1 && channels != 2)) {
        fail(progress, m_lastError,
             QCoreApplication::translate("KObjFile", "Paramètres d'export incorrects."));
        return false;
    }
    if (rate <= 0.0)
        rate = getOutputRate();
    bool cancelled = false;
    if (!measureMix(mix, rate, channels, 0.0, figures, progress, 0.0, 1.0, cancelled)) {
        if (cancelled)
            fail(progress, m_lastError, QCoreApplication::translate("KObjFile", "Export annulé."));
        return false;
    }
    if (progress) {
        progress->setProg(1.0);
        progress->setState(KObjProgress::Finished);
    }
    return true;
}

bool KObjFile::measureMix(const QString& mix, double rate, int channels, double gainDb,
                          KMixLoudness* figures, KObjProgress* progress, double from, double to,
                          bool& cancelled)
{
    std::unique_ptr<KMixRenderer> renderer =
        openMixRenderer(*this, m_file, mix, rate, gainDb, m_lastError);
    if (!renderer) {
        fail(progress, m_lastError, m_lastError);
        return false;
    }
    KLoudnessMeter* meter = newLoudnessMeter(channels, rate, QLX_LOUDNESS_FULL);
    bool done =
        meter && renderMixBlocks(*renderer, channels, progress, from, to, cancelled,
                                 [meter](const float* frames, int count) {
                                     return addLoudnessFrames(meter, frames, count) == QLX_OK;
                                 });
    KLoudnessFigures measured{};
    done = done && loudnessFigures(meter, &measured) == QLX_OK;
    if (done)
        *figures = mixLoudness(measured);
    freeLoudnessMeter(&meter);
    if (!done && !cancelled)
        fail(
            progress, m_lastError,
            QCoreApplication::translate("KObjFile", "Mémoire insuffisante pour mesurer le Qlmix."));
    return done;
}

bool KObjFile::exportQlmixToAudioFile(const QString& mix, const QString& path,
                                      const KStreamFormat* format, KObjProgress* progress,
                                      KRenderLoudness* loudness)
{
    m_lastError.clear();
    if (progress)
        progress->setState(KObjProgress::Running);
    if (!isMix(mix) || path.isEmpty() || !format) {
        fail(progress, m_lastError,
             QCoreApplication::translate("KObjFile", "Paramètres d'export incorrects."));
        return false;
    }
    const double rate = format->rate > 0.0 ? format->rate : getOutputRate();
    const int channels = format->channels == 1 ? 1 : 2;

    // Normalising measures the mix first, as it will be written, then
    // renders it again with the gain that reaches the target.
    bool cancelled = false;
    double gainDb = 0.0;
    const double writeFrom = loudness && loudness->normalize ? 0.5 : 0.0;
    if (loudness && loudness->normalize) {
        if (!measureMix(mix, rate, channels, 0.0, &loudness->before, progress, 0.0, writeFrom,
                        cancelled)) {
            if (cancelled)
                fail(progress, m_lastError,
                     QCoreApplication::translate("KObjFile", "Export annulé."));
            return false;
        }
        const KLoudnessFigures before{loudness->before.integratedLufs,
                                      loudness->before.loudnessRangeLu,
                                      loudness->before.truePeakDbtp};
        gainDb = loudnessNormalizationGain(&before, loudness->targetLufs, loudness->ceilingDbtp);
    }
    if (loudness)
        loudness->gainDb = gainDb;

    std::unique_ptr<KMixRenderer> renderer =
        openMixRenderer(*this, m_file, mix, rate, gainDb, m_lastError);
    if (!renderer) {
        fail(progress, m_lastError, m_lastError);
        return false;
    }

    int code = QLX_OK;
    const QByteArray target = QFileInfo(path).absoluteFilePath().toUtf8();
    KMixWriter* writer = openMixWriter(target.constData(), format->format, rate, channels, &code);
    if (!writer) {
        fail(progress, m_lastError,
             code == QLX_ERR_MIX_CREATE
                 ? QCoreApplication::translate("KObjFile", "Impossible d'écrire le fichier %1")
                       .arg(path)
                 : QCoreApplication::translate("KObjFile", "Format de sortie refusé."));
        return false;
    }
    renderMixBlocks(*renderer, channels, progress, writeFrom, 1.0, cancelled,
                    [&](const float* frames, int count) {
                        code = writeMixFrames(writer, frames, count);
                        return code == QLX_OK;
                    });
    const int closed = closeMixWriter(&writer, code == QLX_OK && !cancelled);
    if (cancelled) {
        fail(progress, m_lastError, QCoreApplication::translate("KObjFile", "Export annulé."));
        return false;
    }
    if (code == QLX_OK)
        code = closed;
    if (code != QLX_OK) {
        fail(progress, m_lastError,
             QCoreApplication::translate(
                 "KObjFile", "Échec de l'écriture de %1 (disque plein ou écriture refusée).")
                 .arg(path));
        return false;
    }
    // The figures of what was written, encoder included.
    if (loudness) {
        KLoudnessFigures written{};
        loudness->measured = measureAudioFileLoudness(target.constData(), &written) == QLX_OK;
        if (loudness->measured)
            loudness->written = mixLoudness(written);
    }
    if (progress) {
        progress->setProg(1.0);
        progress->setState(KObjProgress::Finished);
    }
    return true;
}
