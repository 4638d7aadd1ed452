#include "QuelmStartup.h"

#include "DiduzuziDizivaZO.h"
#include "KAuxQT.h"
#include "KProgramFiles.h"
#include "KSdlOnDemand.h"
#include "KSplashScreen.h"
#include "KTrackStream.h"
#include "QuelmUpdateCheck.h"
#include "VantrelParams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QResource>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>

#include <memory>

namespace
{
const QString externalResourceName = QStringLiteral("QuelmDream.eus");
} // namespace

QString readLanguage(const QString& programDir)
{
    QSettings languageFile(KProgramFiles::languageFile(programDir), QSettings::IniFormat);
    return languageFile.value(QStringLiteral("LANG"), QStringLiteral("EN")).toString();
}

int quelmStartup(int argc, char** argv)
{
    KTrackStream::raiseOpenFileLimit();
    QApplication app(argc, argv);
    // Fusion for every window, set once: a style given to a single window
    // is handed down to each widget made inside it, one by one.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCoreApplication::setOrganizationName(QStringLiteral("Quelm Media"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quelm-media.com"));
    QCoreApplication::setApplicationName(QStringLiteral("com.quelm-media.QuelmVantrelPro"));
    // Opening a project needs SDL2 (the engine's locks), and loading it with
    // the libraries it links takes about 10 ms: done meanwhile, while the
    // splash screen and the main window are being made.
    std::unique_ptr<QThread> sdlLoader(QThread::create(loadSdlNow));
    sdlLoader->start();
    const int result =
        quelmRun(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1));
    sdlLoader->wait();
    return result;
}

int quelmRun(const QString& programDir, const QStringList& arguments)
{
    const QString language = readLanguage(programDir);
    QTranslator programCatalogue;
    if (!programCatalogue.load(QStringLiteral(":/QuelmTr/") + language)) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("Cannot open Quelm languages files!"));
        return 0;
    }
    QTranslator toolkitCatalogue;
    if (!toolkitCatalogue.load(QStringLiteral(":/QtTr/") + language)) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"),
                              QStringLiteral("Cannot open Qt languages files!"));
        return 0;
    }
    QCoreApplication::installTranslator(&programCatalogue);
    QCoreApplication::installTranslator(&toolkitCatalogue);

    KSplashScreen splash(QStringLiteral(":/Intern/ProIntro"), QString());
    splash.setListGeometry(QRect(QPoint(77, 160), QPoint(433, 274)));
    QFont listFont = splash.font();
    listFont.setWeight(QFont::Bold);
    splash.setListFont(listFont, Qt::white);
    splash.setPrgText(QCoreApplication::translate("main", "Chargement des images..."), 0);
    splash.start();

    const QString resourcePath = KProgramFiles::find(externalResourceName, programDir);
    // A file that is there but cannot be read as resources would leave the
    // program without any picture: it stops start-up the same way.
    QString failure;
    if (!QFile::exists(resourcePath))
        failure = QCoreApplication::translate("main", "Fichier introuvable : ");
    else if (!QResource::registerResource(resourcePath))
        failure = QCoreApplication::translate("main", "Fichier illisible : ");
    if (!failure.isEmpty()) {
        QMessageBox::critical(&splash, QCoreApplication::translate("main", "Erreur"),
                              failure + resourcePath, QMessageBox::Ok);
        return 0;
    }

    splash.setPrgText(QCoreApplication::translate("main", "Dénoyautage des olives..."), 10);
    splash.setPrgText(QCoreApplication::translate("main", "Création de la fenêtre principale..."),
                      30);
    DiduzuziDizivaZO* window = DiduzuziDizivaZO::instance();
    window->show();
    window->params()->setLanguage(language);
    window->setLanguage(language);
    QObject::connect(qApp, &QApplication::lastWindowClosed, qApp, &QApplication::quit);

    splash.setPrgText(QCoreApplication::translate("main", "Préchauffage du four..."), 85);
    if (window->closingRequested())
        return 0;

    splash.setPrgText(QCoreApplication::translate("main", "Gestion des arguments..."), 95);
    const QString project = KAuxQT::searchFileInList(arguments);
    if (!project.isEmpty())
        window->openProjectAtStartup(project);
    splash.finish();
    // The window draws itself before the update check: that check starts the
    // network and its encryption libraries first, and may then wait on a
    // server. Input waits for the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (checkUpdatesAtStartup(window))
        return 0;
    if (project.isEmpty())
        window->showStartupDialog();
    splash.setPrgText(QCoreApplication::translate("main", "Fin du chargement..."), 100);

    if (!window->isVisible())
        return 0;
    return QApplication::exec();
}
