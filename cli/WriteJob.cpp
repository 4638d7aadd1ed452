/*
 * Plumbing shared by the writing commands: the optional --rate, the rate actually used, a writer
 * run under the progress bar with its format record, and the text of loudness figures. runWrite
 * owns the format record for the length of the write and turns a false result into a failure
 * ToolError.
 */
#include "WriteJob.h"

#include "Options.h"
#include "ProgressBar.h"
#include "ToolError.h"

#include "KExportChoice.h"
#include "KObjFile.h"
#include "KObjProgress.h"
#include "KStreamFormat.h"

#include <cmath>
#include <memory>

std::optional<double> rateOption(const ParsedArguments& parsed)
{
    if (!parsed.has(QStringLiteral("rate")))
        return std::nullopt;
    return parseRate(parsed.value(QStringLiteral("rate")));
}

double outputRate(const std::optional<double>& asked, const KObjFile& document)
{
    if (asked)
        return *asked;
    const QList<double> rates = document.getTracksRates();
    // The last entry is taken as the highest rate; a document without tracks gives 44100.
    return rates.isEmpty() ? 44100.0 : rates.last();
}

void runWrite(const QString& label, const QString& output, int code, double rate,
              const std::function<bool(const KStreamFormat*, KObjProgress*)>& write)
{
    // The record may hold MPEG parameters of its own: freed with it.
    std::unique_ptr<KStreamFormat, void (*)(KStreamFormat*)> format(
        KExportChoice::newFormatRecord(code, rate),
        [](KStreamFormat* record) { freeStreamFormat(&record); });
    // A null record is reported as out of memory.
    if (!format)
        throw failure(QStringLiteral("out of memory"));
    KObjProgress progress;
    const bool done =
        runWithProgress(label, progress, [&] { return write(format.get(), &progress); });
    // isCancelRequested tells an interrupt from a writer's own failure, giving writing "out.wav"
    // failed (interrupted).
    if (!done)
        throw failure(QStringLiteral("writing \"%1\" failed%2")
                          .arg(output, progress.isCancelRequested()
                                           ? QStringLiteral(" (interrupted)")
                                           : QString()));
}

QString loudnessText(const KMixLoudness& figures)
{
    // A non-finite integrated loudness reads as too short to measure when the true peak is finite,
    // and as silent when both are non-finite.
    if (!std::isfinite(figures.integratedLufs))
        return std::isfinite(figures.truePeakDbtp)
                   ? QStringLiteral("too short to measure, true peak %1 dBTP")
                         .arg(figures.truePeakDbtp, 0, 'f', 1)
                   : QStringLiteral("silent");
    return QStringLiteral("integrated %1 LUFS, range %2 LU, true peak %3 dBTP")
        .arg(figures.integratedLufs, 0, 'f', 1)
        .arg(figures.loudnessRangeLu, 0, 'f', 1)
        .arg(figures.truePeakDbtp, 0, 'f', 1);
}
