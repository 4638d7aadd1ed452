/*
 * Renders an interactive file through the listener core's C player API rather than the editor's
 * document. openVersion opens the file and selects either the version a seed draws or a named mix.
 * checkListenerVersion uses it to list the tracks that version switches on, and renderWithListener
 * uses it to write the version to a file. renderBlocks is the shared loop: it seeks to the start,
 * decodes and renders blocks of stereo float frames, applies a gain, folds them to mono when
 * asked, and hands each block to a callback while advancing progress. With normalisation the
 * version is rendered twice, into a loudness meter and then into the writer.
 */
#include "ListenerRender.h"

#include "ToolError.h"

#include "KErrors.h"
#include "KLoudness.h"
#include "KMixWriter.h"
#include "KObjFile.h"
#include "KObjProgress.h"
#include "KStreamFormat.h"

#include <quelm_listener.h>

#include <QFileInfo>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using PlayerHandle = std::unique_ptr<quelm_player, void (*)(quelm_player*)>;

// The file open in the core with the job's version chosen; null with
// `error` set when it cannot be.
PlayerHandle openVersion(const ListenerRenderJob& job, QString& error)
{
    quelm_player* raw = nullptr;
    const int opened = quelm_player_open_file(job.input.toUtf8().constData(), &raw);
    // The handle takes ownership right after the open call, so a player the core returned together
    // with an error is still closed when the function returns.
    PlayerHandle player(raw, quelm_player_close);
    if (opened != QUELM_OK) {
        // When the core gave back a player, that player holds the detailed message; otherwise only
        // the result code can be turned into text.
        error = raw ? QString::fromUtf8(quelm_player_error(raw))
                    : QString::fromUtf8(quelm_result_text(opened));
        return PlayerHandle(nullptr, quelm_player_close);
    }
    // A seed takes precedence; the mix name is read only when there is no seed.
    const int chosen = job.seed
                           ? quelm_player_select_seed(player.get(), *job.seed)
                           : quelm_player_select_mix(player.get(), job.mix.toUtf8().constData());
    if (chosen != QUELM_OK) {
        error = QString::fromUtf8(quelm_player_error(player.get()));
        return PlayerHandle(nullptr, quelm_player_close);
    }
    return player;
}

// Renders the whole version at the rate in the channels (the mean of left
// and right for 1) and hands each block to take; progress goes from `from`
// to `to`. False when take refuses, a decoding fails or a cancel is asked.
bool renderBlocks(quelm_player* player, int channels, double gain, KObjProgress* progress,
                  double from, double to, bool& cancelled, QString& error,
                  const std::function<bool(const float*, int)>& take)
{
    const int64_t length = quelm_player_length(player);
    // Each block holds interleaved stereo, two floats per frame, whatever channel count is asked
    // for; mono is folded into its own buffer.
    std::vector<float> block(2 * QUELM_MAX_RENDER_FRAMES);
    std::vector<float> mono(QUELM_MAX_RENDER_FRAMES);
    // Seeking to the start lets a second pass, the write after the measurement, cover the whole
    // version again.
    quelm_player_seek(player, 0);
    for (int64_t done = 0;;) {
        // Cancellation is checked before each block, so a cancel stops the render within one
        // block.
        if (progress && progress->isCancelRequested()) {
            cancelled = true;
            return false;
        }
        if (quelm_player_decode_ahead(player) != QUELM_OK) {
            error = QStringLiteral("a track of the file cannot be decoded");
            return false;
        }
        const int frames = quelm_player_render(player, block.data(), QUELM_MAX_RENDER_FRAMES);
        if (frames < 0) {
            error = QString::fromUtf8(quelm_player_error(player));
            return false;
        }
        // Zero frames marks the end of the version and is the only exit that returns true.
        if (frames == 0)
            return true;
        // The gain is a linear factor, and at exactly 1 the samples are left untouched.
        const float scale = static_cast<float>(gain);
        if (scale != 1.0f)
            for (int i = 0; i < 2 * frames; ++i)
                block[static_cast<size_t>(i)] *= scale;
        const float* given = block.data();
        // Mono takes the mean of left and right: 0.8 and 0.2 give 0.5.
        if (channels == 1) {
            for (int i = 0; i < frames; ++i)
                mono[static_cast<size_t>(i)] = 0.5f * (block[2 * i] + block[2 * i + 1]);
            given = mono.data();
        }
        if (!take(given, frames))
            return false;
        done += frames;
        // Maps the frames done into the from..to span: halfway through with from 0.5 and to 1
        // gives 0.75. With a length of zero, progress is left where it is.
        if (progress && length > 0)
            progress->setProg(from + (to - from) * static_cast<double>(done) / length);
    }
}

// Copies the meter's three figures into the report's type.
KMixLoudness mixLoudness(const KLoudnessFigures& figures)
{
    return {figures.integratedLufs, figures.loudnessRangeLu, figures.truePeakDbtp};
}

} // namespace

// Opens the version only to inspect it. The tracks returned are the elements that are not groups
// and that the core reports as on (1), and the player is closed on return. A failure is thrown
// prefixed with the input path.
QStringList checkListenerVersion(const ListenerRenderJob& job)
{
    QString error;
    PlayerHandle player = openVersion(job, error);
    if (!player)
        throw failure(QStringLiteral("%1: %2").arg(job.input, error));
    QStringList tracks;
    const int count = quelm_player_element_count(player.get());
    for (int i = 0; i < count; ++i)
        if (quelm_player_element_is_group(player.get(), i) == 0) {
            const char* name = quelm_player_element_name(player.get(), i);
            if (quelm_player_element_on(player.get(), name) == 1)
                tracks.append(QString::fromUtf8(name));
        }
    return tracks;
}

bool renderWithListener(const ListenerRenderJob& job, const QString& output,
                        const KStreamFormat* format, KObjProgress* progress,
                        KRenderLoudness* loudness, QString& error)
{
    // fail stores the message in error and, when there is a progress record, also sets it as that
    // record's message and error and marks the record failed. It always returns false, so callers
    // can return its result directly.
    auto fail = [&](const QString& message) {
        error = message;
        if (progress) {
            progress->setMsg(message);
            progress->setError(message);
            progress->setState(KObjProgress::Failed);
        }
        return false;
    };
    if (progress)
        progress->setState(KObjProgress::Running);
    PlayerHandle player = openVersion(job, error);
    if (!player)
        return fail(error);
    // A rate of zero or below keeps the core's own rate. The rate is read back from the player
    // either way, so the meter and the writer use the rate the core actually renders at.
    if (format->rate > 0.0 && quelm_player_set_rate(player.get(), format->rate) != QUELM_OK)
        return fail(QString::fromUtf8(quelm_player_error(player.get())));
    const double rate = quelm_player_rate(player.get());
    // Any channel count other than 1 is rendered as stereo.
    const int channels = format->channels == 1 ? 1 : 2;
    bool cancelled = false;

    // Normalising measures the version first, as it will be written.
    double gainDb = 0.0;
    // With normalisation, the measuring pass fills progress from 0 to 0.5 and the write fills it
    // from 0.5 to 1; without normalisation, the write covers 0 to 1.
    const double writeFrom = loudness && loudness->normalize ? 0.5 : 0.0;
    if (loudness && loudness->normalize) {
        // The meter is freed on every exit path, and a null meter makes measured false without
        // rendering anything.
        std::unique_ptr<KLoudnessMeter, void (*)(KLoudnessMeter*)> meter(
            newLoudnessMeter(channels, rate, QLX_LOUDNESS_FULL),
            [](KLoudnessMeter* m) { freeLoudnessMeter(&m); });
        KLoudnessFigures before{};
        const bool measured =
            meter &&
            renderBlocks(player.get(), channels, 1.0, progress, 0.0, writeFrom, cancelled, error,
                         [&](const float* frames, int count) {
                             return addLoudnessFrames(meter.get(), frames, count) == QLX_OK;
                         }) &&
            loudnessFigures(meter.get(), &before) == QLX_OK;
        // The message prefers "interrupted", then any error renderBlocks set, and falls back to a
        // generic one when the meter itself failed.
        if (!measured)
            return fail(cancelled ? QStringLiteral("interrupted")
                                  : error.isEmpty() ? QStringLiteral("cannot measure the mix")
                                                    : error);
        loudness->before = mixLoudness(before);
        // The gain in dB comes from the measured figures, the target loudness and the true-peak
        // ceiling. It is turned into a linear factor for the write: -6 dB gives 10^(-6/20) ≈
        // 0.501.
        gainDb = loudnessNormalizationGain(&before, loudness->targetLufs, loudness->ceilingDbtp);
    }
    // gainDb stays 0 when no normalisation is done, so the write factor is 1.
    if (loudness)
        loudness->gainDb = gainDb;

    int code = QLX_OK;
    // The writer gets an absolute path, and the same bytes are used afterwards to measure the
    // written file.
    const QByteArray target = QFileInfo(output).absoluteFilePath().toUtf8();
    KMixWriter* writer = openMixWriter(target.constData(), format->format, rate, channels, &code);
    if (!writer)
        return fail(code == QLX_ERR_MIX_CREATE
                        ? QStringLiteral("cannot write %1").arg(output)
                        : QStringLiteral("the output format is refused"));
    const bool rendered =
        renderBlocks(player.get(), channels, std::pow(10.0, gainDb / 20.0), progress, writeFrom,
                     1.0, cancelled, error, [&](const float* frames, int count) {
                         code = writeMixFrames(writer, frames, count);
                         return code == QLX_OK;
                     });
    // The writer is always closed. Its flag is true only when rendering reached the end, the last
    // write succeeded and nothing was cancelled.
    const int closed = closeMixWriter(&writer, rendered && code == QLX_OK && !cancelled);
    // The checks run in order. A cancel takes precedence. A render that stopped while the writer's
    // code was still OK failed in decoding or in the core, so its own error is used. After that, a
    // write error or a failed close both give the disk message.
    if (cancelled)
        return fail(QStringLiteral("interrupted"));
    if (!rendered && code == QLX_OK)
        return fail(error);
    if (code == QLX_OK)
        code = closed;
    if (code != QLX_OK)
        return fail(QStringLiteral("writing %1 failed (disk full or writing refused)").arg(output));
    // The written file is measured again from disk. A failed measurement only leaves measured
    // false and does not fail the render.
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
