#include "QuelmUpdateCheck.h"

#include "DiduzuziDizivaZO.h"
#include "KAuxQT.h"
#include "KUpdateLauncher.h"
#include "QLXAction.h"
#include "VantrelParams.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QObject>

bool checkUpdatesAtStartup(DiduzuziDizivaZO* window)
{
    VantrelParams* params = window->params();
    const int search = params->updateSearch();
    if (search == VantrelParams::UpdateManual)
        return false;
    const KUpdateServer server = KUpdateServer::load();
    bool upToDate = false;
    QString failure;
    // The release version file only: the test modes are for the menu. A
    // check the user did not ask for fails quietly (no network is common):
    // a note in the status line, no box; the menu's check says more.
    if (!KAuxQT::versionCheckUp(upToDate, params->version(), server.versionFileUrl,
                                params->appTitle(), server.newsHost, server.newsPageUrl,
                                QStringLiteral("qlc_update.tmp"), window,
                                search == VantrelParams::UpdateCheckAtStartup, &failure)) {
        if (!failure.isEmpty())
            window->showStatus(QCoreApplication::translate(
                                   "DiduzuziDizivaZO", "Recherche de mise à jour impossible : %1")
                                   .arg(failure));
        return false;
    }
    if (window->actions()->startUpdate({}))
        return true;
    QMessageBox::warning(window, QObject::tr("Update"), QObject::tr("Cannot start update !"));
    return false;
}
