// quelmtool info: what a project, interactive file or mix file holds.
#include "Commands.h"
#include "Console.h"

#include "ContainerTracks.h"
#include "DocumentLoader.h"
#include "JsonReport.h"
#include "Options.h"
#include "TextReport.h"
#include "ToolError.h"
#include "WriteJob.h"

#include "KObjProgress.h"
#include "ProgressBar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>

namespace
{

// A figure for JSON: null when it is not finite (the loudness of silence).
QJsonValue figure(double value)
{
    // Rounds to two decimals: -23.456 becomes round(-2345.6) / 100 = -23.46. NaN and both
    // infinities become JSON null, so a report never carries a non-number.
    return std::isfinite(value) ? QJsonValue(std::round(value * 100.0) / 100.0) : QJsonValue();
}

// Renders every mix of the document in memory, as quelmtool render would
// write it in stereo, and adds its loudness to its entry of the report.
void addLoudness(LoadedDocument& loaded, QJsonObject& report)
{
    ToolDocument& doc = *loaded.document;
    // The folder lives until the function returns, so the track files attached into it stay on
    // disk through every measurement below. Its validity is checked only on the interactive path,
    // the only one that uses it.
    QTemporaryDir folder;
    if (loaded.kind == DocumentKind::Interactive) {
        // The tracks are read back from the container once, for every mix.
        QSet<QString> used;
        // Each mix is applied in turn to collect the union of the tracks any mix plays. The set
        // drops duplicates, so a track shared by several mixes is read back once, and the sort
        // gives attachContainerTracks a fixed order.
        for (const QString& mix : doc.getMixNames()) {
            doc.setCurrentMix(mix);
            for (const QString& track : doc.getPlayedTracks())
                used.insert(track);
        }
        // Runs after every mix has been applied, so the status left by the last setCurrentMix is
        // reset before measuring starts.
        doc.resetEltsStatus();
        if (!folder.isValid())
            throw failure(QStringLiteral("cannot make a temporary folder"));
        QStringList tracks = used.values();
        tracks.sort();
        attachContainerTracks(loaded, tracks, folder.path());
    }
    // No rate is forced, so outputRate decides it from the document, and that one rate is used for
    // every mix.
    const double rate = outputRate(std::nullopt, doc);
    // The mix entries were built by infoReport. QJsonArray and QJsonObject hold values, so each
    // entry is read, extended, written back by index, and the whole array is stored into the
    // report at the end.
    QJsonArray mixes = report.value(QStringLiteral("mixes")).toArray();
    for (int i = 0; i < mixes.size(); ++i) {
        QJsonObject entry = mixes.at(i).toObject();
        const QString mix = entry.value(QStringLiteral("name")).toString();
        KMixLoudness figures;
        KObjProgress progress;
        // runWithProgress shows the progress record while the measurement runs, and the lambda's
        // result becomes done. The 2 is the stereo channel count.
        const bool done = runWithProgress(QStringLiteral("loudness of %1").arg(mix), progress, [&] {
            return doc.measureQlmixLoudness(mix, rate, 2, &figures, &progress);
        });
        // One mix that cannot be measured stops the whole command with the document's last error,
        // and nothing is printed for the mixes measured before it.
        if (!done)
            throw failure(
                QStringLiteral("cannot measure the mix \"%1\": %2").arg(mix, doc.lastError()));
        entry.insert(QStringLiteral("integratedLufs"), figure(figures.integratedLufs));
        entry.insert(QStringLiteral("loudnessRangeLu"), figure(figures.loudnessRangeLu));
        entry.insert(QStringLiteral("truePeakDbtp"), figure(figures.truePeakDbtp));
        mixes.replace(i, entry);
    }
    report.insert(QStringLiteral("mixes"), mixes);
}

// Parses the two flags, loads the file, builds the report and prints it as indented JSON or as
// text. With --loudness the file goes through loadPieceDocument, which is given the command name
// for its messages, because the help limits that option to projects and interactive files; without
// it, loadDocument also takes mix files.
int runInfo(const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(
        arguments, {{QStringLiteral("json"), false}, {QStringLiteral("loudness"), false}});
    // Exactly one positional argument is accepted, so no file or two files is a usage error.
    if (parsed.positional.size() != 1)
        throw usageError(QStringLiteral("info takes one file"));
    const bool loudness = parsed.has(QStringLiteral("loudness"));
    LoadedDocument loaded =
        loudness ? loadPieceDocument(parsed.positional.first(), QStringLiteral("info --loudness"))
                 : loadDocument(parsed.positional.first());
    QJsonObject report = infoReport(loaded);
    // Loudness is added after the report is built because it extends the existing mix entries,
    // which it finds by their names.
    if (loudness)
        addLoudness(loaded, report);
    if (parsed.has(QStringLiteral("json")))
        printOut(QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)));
    else
        printOut(textReport(report));
    return ExitOk;
}

} // namespace

// The command's table entry: its name, the one-line summary, the full help text and the function
// that runs it.
const ToolCommand infoCommand = {
    "info", "show the tracks, groups, rules, mixes and song information of a file",
    "usage: quelmtool info FILE [--json] [--loudness]\n"
    "\n"
    "Shows what FILE holds: a project (.qlprj, .qpr), an interactive file\n"
    "(.quelm, .qlx) or a mix file. For a piece: its tracks with their formats\n"
    "and lengths, the group tree with the play counts, the rules, the mixes\n"
    "(the default one marked) and the song information; for a mix file, its\n"
    "mixes.\n"
    "\n"
    "  --json       print the same as a JSON object\n"
    "  --loudness   measure every mix of a project or interactive file,\n"
    "               rendered in memory in stereo (nothing is written):\n"
    "               integrated loudness (LUFS), loudness range (LU) and\n"
    "               true peak (dBTP), after ITU-R BS.1770 / EBU R128; in\n"
    "               JSON each mix gains integratedLufs, loudnessRangeLu and\n"
    "               truePeakDbtp (null for a silent mix; the two loudness\n"
    "               figures also for a mix shorter than 0.4 s)\n",
    runInfo};
