// vantrelupdate: installs an update of the program, or packs a file into an
// update archive with "-a".
#include "UpdateArchive.h"
#include "UpdateVantrelPro.h"
#include "UpdaterCommandLine.h"
#include "UpdaterSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace
{
// Packs one file with compressFile at the parsed level, writing the outcome to stderr after the
// "Compress" line; returns 0 on success, -1 on failure.
int packingMode(const UpdaterCommandLine& line)
{
    fprintf(stderr, "Compress : %s to %s ... ", qPrintable(line.source),
            qPrintable(line.destination));
    if (compressFile(line.source, line.destination, line.level)) {
        fprintf(stderr, " Ok !\n");
        return 0;
    }
    fprintf(stderr, " ERROR !\n");
    return -1;
}

// The updater speaks the language of the program it updates: "LANG" in the
// program's "lang.ini", English when absent.
bool loadTranslations(const QString& folder, QTranslator& program, QTranslator& toolkit)
{
    // The folder passed in is the install folder, so "-p" also chooses the language.
    QSettings languageFile(QDir(folder).filePath(QStringLiteral("lang.ini")), QSettings::IniFormat);
    const QString language =
        languageFile.value(QStringLiteral("LANG"), QStringLiteral("EN")).toString();
    // Both catalogues are loaded before either is installed, so a missing one installs neither and
    // shows its error instead.
    if (!program.load(QStringLiteral(":/QuelmTr/") + language)) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("Cannot open Quelm languages files!"));
        return false;
    }
    if (!toolkit.load(QStringLiteral(":/QtTr/") + language)) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("Cannot open Qt languages files!"));
        return false;
    }
    QCoreApplication::installTranslator(&program);
    QCoreApplication::installTranslator(&toolkit);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    // Arguments are decoded with the local 8-bit encoding; a usage error prints only the program's
    // file name and exits with -1.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const UpdaterCommandLine line = UpdaterCommandLine::parse(arguments);
    if (line.mode == UpdaterCommandLine::Usage) {
        fputs(qPrintable(UpdaterCommandLine::usage(QFileInfo(arguments.value(0)).fileName())),
              stderr);
        return -1;
    }
    if (line.mode == UpdaterCommandLine::Pack) {
        QCoreApplication app(argc, argv);
        return packingMode(line);
    }

    QApplication app(argc, argv);
    // With no "-p", the updater's own folder is taken as the install folder.
    const QString installDir =
        line.installDir.isEmpty() ? QCoreApplication::applicationDirPath() : line.installDir;
    // The catalogues must outlive the event loop once installed, so they live in main's scope.
    QTranslator programCatalogue;
    QTranslator toolkitCatalogue;
    // A catalogue that fails to load ends the program with 0 after its message, before any update
    // starts.
    if (!loadTranslations(installDir, programCatalogue, toolkitCatalogue))
        return 0;

    UpdateVantrelPro updater(UpdaterSettings::load(),
                             QDir::tempPath() + QStringLiteral("/.qlxudttmp"));
    updater.setInstallDir(installDir);
    // Any "-c" is passed on, even with an empty value.
    if (line.accessCode)
        updater.checkAccessCode(*line.accessCode);

    // The update ends through the controller, whichever window closes first.
    app.setQuitOnLastWindowClosed(false);
    // Queued, so quit runs from the event loop after the slot that emitted updateEnded has
    // returned.
    QObject::connect(&updater, &UpdateVantrelPro::updateEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // When the request fails, the program exits with 0 without entering the event loop.
    if (!updater.connexionRequest())
        return 0;
    return QApplication::exec();
}
