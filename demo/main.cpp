// quelm-demo: writes the demo project that a first run opens.
//
//   quelm-demo <folder>
//       synthesises the stems into the folder and writes <folder>/Demo.qlprj
//       (two groups, an implication, an exclusion, two Qlmixes mastered to
//       about -16 LUFS with true peaks under -1 dBTP).
//   quelm-demo --copy <from> <to> [<named>]
//       copies the demo project of <from> and its audio into <to>, the
//       project then naming the copied audio files (as found in <named>
//       when given: the folder <to> will be once installed). Nothing is
//       written when <to> already holds a project.
#include "DemoStems.h"
#include "KCtrlFile.h"
#include "KProjectFile.h"
#include "KXml.h"
#include "QuelmOLib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
const QString projectName = QStringLiteral("Demo.qlprj");

int fail(const QString& message)
{
    std::fprintf(stderr, "quelm-demo: %s\n", message.toLocal8Bit().constData());
    return 1;
}

bool play(KCtrlFile& doc, const QStringList& tracks)
{
    doc.resetEltsStatus();
    for (const QString& t : tracks)
        if (!doc.setEltStatus(t, true, false))
            return false;
    return true;
}

// Masters a named mix to about -16 LUFS with its true peak under -1 dBTP
// (a margin below it, for the players' resampling): the first thing a new
// user hears neither clips nor sounds far louder than other music. Only the
// mix's master level moves, by whole steps, never above either bound.
bool master(KCtrlFile& doc, const QString& mix)
{
    constexpr double TargetLufs = -16.0;
    constexpr double CeilingDbtp = -1.5;
    const double stepDb = 20.0 * std::log10(2.0) / 30.0; // one master level step
    KMixLoudness figures;
    if (!doc.measureQlmixLoudness(mix, 0.0, 2, &figures, nullptr) ||
        !std::isfinite(figures.integratedLufs))
        return false;
    const double gainDb =
        std::min(TargetLufs - figures.integratedLufs, CeilingDbtp - figures.truePeakDbtp);
    const int level = doc.getMixLevel(mix) + static_cast<int>(std::floor(gainDb / stepDb));
    return doc.setMixLevel(mix, level) && doc.getMixLevel(mix) == level;
}

int generate(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create ") + folder);
    const QString dir = QDir(folder).absolutePath();
    KCtrlFile doc;
    for (const DemoStem& stem : DemoStems::make()) {
        const std::string path = DemoStems::write(stem, dir.toStdString());
        if (path.empty())
            return fail(QStringLiteral("cannot write ") + QString::fromStdString(stem.file));
        if (doc.addTrack(QString::fromStdString(path), QString::fromStdString(stem.name)).isEmpty())
            return fail(QStringLiteral("cannot import ") + QString::fromStdString(path));
    }

    const bool built =
        doc.createGroupWithRemovingElements(QStringLiteral("Rhythm"),
                                            {QStringLiteral("Drums"), QStringLiteral("Shaker"),
                                             QStringLiteral("Bass")},
                                            1, 3) &&
        doc.createGroupWithRemovingElements(QStringLiteral("Harmony"),
                                            {QStringLiteral("Pad"), QStringLiteral("Lead A"),
                                             QStringLiteral("Lead B")},
                                            1, 2) &&
        !doc.createImply(QStringLiteral("Lead A"), {QStringLiteral("Bass")},
                         QStringLiteral("The tune needs its bass"))
             .isEmpty() &&
        !doc.createExclu({QStringLiteral("Lead A"), QStringLiteral("Lead B")},
                         QStringLiteral("One lead at a time"))
             .isEmpty() &&
        doc.setElementLevel(QStringLiteral("Shaker"), -30, NoMixSolver, true) &&
        doc.setElementLevel(QStringLiteral("Pad"), -15, NoMixSolver, true) &&
        doc.setPan(QStringLiteral("Shaker"), 0.35) && doc.setPan(QStringLiteral("Lead B"), -0.25) &&
        // The default mix: everything but the second lead.
        play(doc, {QStringLiteral("Drums"), QStringLiteral("Shaker"), QStringLiteral("Bass"),
                   QStringLiteral("Pad"), QStringLiteral("Lead A")}) &&
        doc.saveCurrentMix(QStringLiteral("Full")) &&
        // A lighter mix with the arpeggio, brightened by its equaliser.
        play(doc, {QStringLiteral("Drums"), QStringLiteral("Pad"), QStringLiteral("Lead B")}) &&
        doc.saveCurrentMix(QStringLiteral("Bright")) &&
        doc.setMixMastering(QStringLiteral("Bright"),
                            {{100, -3.0}, {800, -1.5}, {2000, 2.0}, {12000, 5.0}}) &&
        doc.setMixAsDefault(QStringLiteral("Full")) && master(doc, QStringLiteral("Full")) &&
        master(doc, QStringLiteral("Bright")) &&
        doc.setGenMediaInfo(QStringLiteral("Demo"), QStringLiteral("Quelm Vantrel Pro"),
                            QString(), QString(), QStringLiteral("Pop"), 2026);
    if (!built)
        return fail(QStringLiteral("the demo's structure was refused"));
    doc.resetEltsStatus();
    if (!KProjectFile::write(&doc, dir + QLatin1Char('/') + projectName))
        return fail(QStringLiteral("cannot write ") + dir + QLatin1Char('/') + projectName);
    return 0;
}

int copy(const QString& from, const QString& to, const QString& named)
{
    const QString target = QDir(to).absoluteFilePath(projectName);
    if (QFileInfo::exists(target))
        return 0;
    const QString sourceDir = QDir(from).absolutePath();
    const QString text = QuelmOLib::readStreamFromFile(sourceDir + QLatin1Char('/') + projectName);
    if (text.isNull())
        return fail(QStringLiteral("no demo project in ") + sourceDir);
    KXml project(text);
    if (project.isNull() || project.getHeader() != KProjectFile::Header)
        return fail(QStringLiteral("not a project: ") + sourceDir + QLatin1Char('/') + projectName);
    if (!QDir().mkpath(to))
        return fail(QStringLiteral("cannot create ") + to);
    const QDir targetDir(QDir(to).absolutePath());
    const QDir namedDir(named.isEmpty() ? targetDir.absolutePath() : named);
    for (const QStringList& entry :
         project.getAllHeadersAndValues(QStringLiteral("FILE"), nullptr, QStringList())) {
        const QFileInfo audio(entry.last());
        const QString copied = targetDir.filePath(audio.fileName());
        if (!QFileInfo::exists(copied) && !QFile::copy(audio.absoluteFilePath(), copied))
            return fail(QStringLiteral("cannot copy ") + audio.absoluteFilePath());
        // The copies stay writable even when the originals are not.
        QFile::setPermissions(copied, QFile::permissions(copied) | QFileDevice::WriteOwner);
        if (!project.replaceValue(entry, namedDir.filePath(audio.fileName())))
            return fail(QStringLiteral("cannot rename the audio file ") + entry.last());
    }
    // The project last: a copy broken halfway is made again next time.
    if (!QuelmOLib::writeStreamInFile(target, project.exportToStream()))
        return fail(QStringLiteral("cannot write ") + target);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
        return generate(args[0]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == QLatin1String("--copy"))
        return copy(args[1], args[2], args.value(3));
    std::fprintf(stderr, "usage: quelm-demo <folder>\n       quelm-demo --copy <from> <to> [<named>]\n");
    return 2;
}
