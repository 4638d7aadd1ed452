/*
 * Fetches the updater program and starts it, or else offers the manual download page. The server
 * addresses come from the application's settings, with defaults, and the key that checks the
 * updater from the updater settings in the same store. startUpdate downloads the updater and its
 * signature into a private work folder, keeps the program only when the signature verifies, makes
 * it executable and starts it detached, passing the application's folder.
 */
#include "KUpdateLauncher.h"

#include "DlgHttpDownLoad.h"
#include "UpdateSignature.h"
#include "UpdaterSettings.h"
#include "VantrelParams.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// setAuthority lets the host setting carry a port or user part as well.
QString serverUrl(const QString& scheme, const QString& host, const QString& path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setAuthority(host);
    url.setPath(path);
    return url.toString();
}

// The folder is ours alone: a real folder (not a link), owned by this user,
// its mode brought to 0700.
bool isPrivateFolder(const QString& path)
{
    // lstat reads the entry itself, so a link to a folder is refused rather than followed.
    struct stat info;
    const QByteArray local = QFile::encodeName(path);
    if (lstat(local.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    // The mode is checked only after the owner check; a mode of 0755, for example, is changed to
    // 0700 and passes if chmod succeeds.
    return (info.st_mode & 0777) == 0700 || chmod(local.constData(), 0700) == 0;
}

// Read and execute for every class of user, with no write bit, given to the verified updater.
const QFile::Permissions readAndExecute = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser |
                                          QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::ExeOther;

} // namespace

KUpdateServer KUpdateServer::load()
{
    QSettings store(QStringLiteral("Quelm Media"), QStringLiteral("Quelm Vantrel Pro"));
    // The updater settings are read from the same store before the group below is entered.
    const UpdaterSettings updater = UpdaterSettings::load(store);
    store.beginGroup(QStringLiteral("Updater"));
    const QString scheme =
        store.value(QStringLiteral("Scheme"), QStringLiteral("https")).toString();
    KUpdateServer s;
    s.host = store.value(QStringLiteral("Host"), QStringLiteral("www.quelm-media.com")).toString();
    // Each path setting is joined to the scheme and the update host; the news page uses its own
    // host.
    const auto path = [&](const char* key, const char* fallback) {
        return serverUrl(scheme, s.host,
                         store.value(QLatin1String(key), QLatin1String(fallback)).toString());
    };
    s.versionFileUrl =
        path("VersionFilePath", "/beta/dld/files/update/vantrel-pro/qlc-pro-win.update");
    s.testVersionFileUrl =
        path("TestVersionFilePath", "/beta/dld/files/update/test/qlc-pro-win.update");
    s.updaterUrl = path("UpdaterPath", "/beta/dld/files/update/vantrel-pro/win/update/update-1.1");
    s.manualUrl = path("ManualUpdaterPath",
                       "/beta/dld/files/update/vantrel-pro/win/update/quelmvantrelpro-update-1.1");
    s.newsHost =
        store.value(QStringLiteral("NewsHost"), QStringLiteral("www.quelm-media.com")).toString();
    s.newsPageUrl = serverUrl(
        scheme, s.newsHost,
        store.value(QStringLiteral("NewsPath"), QStringLiteral("/article-93-.html")).toString());
    store.endGroup();
    s.testCode = updater.testCode;
    s.publicKey = updater.publicKey;
    return s;
}

QString KUpdateLauncher::workFolder()
{
    const QString folder = VantrelParams::updaterWorkFolder();
    // Nothing is created where a link stands, and isPrivateFolder then refuses it. mkdir makes one
    // level only.
    if (!QFileInfo(folder).isSymLink() && !QFileInfo::exists(folder) &&
        !QDir().mkdir(folder))
        qDebug() << "Cannot create directory : [" + folder + "]";
    if (!isPrivateFolder(folder)) {
        qDebug() << "Not a private directory : [" + folder + "]";
        return QString();
    }
    return folder;
}

bool KUpdateLauncher::startUpdate(QWidget* parent, const QString& appTitle,
                                  const QStringList& arguments)
{
    const KUpdateServer server = KUpdateServer::load();
    const QString appFolder = QCoreApplication::applicationDirPath();
    const QString folder = workFolder();
    // Without a private folder there is no program path, and only the manual offer remains.
    const QString program = folder.isEmpty() ? QString() : folder + '/' + updaterFileName();
    QStringList updaterArguments = arguments;
    // The updater takes the folder with or without the quotes.
    updaterArguments << QStringLiteral("-p") << '"' + appFolder + '"';

    const QString title = appTitle + ' ' +
                          QCoreApplication::translate("QLXAction", "Update");
    const QString text = QCoreApplication::translate(
        "QLXAction", "Impossible de mettre à jour le logiciel automatiquement.\n"
                     "Pour mettre à jour votre logiciel, merci de télécharger\n"
                     "manuellemment le programme de mise à jour.\n\n"
                     "Télécharger le programme de mise à jour maintenant ?");
    const auto askManual = [&] {
        return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) == QMessageBox::Yes;
    };

    bool ready = false;
    if (!program.isEmpty()) {
        // Earlier copies are removed first, so a failed download cannot leave an old file behind
        // to be checked or run.
        QFile::remove(program);
        const QString signature = program + QStringLiteral(".sig");
        QFile::remove(signature);
        // download returns the saved path on success; any other result counts as failure. The
        // signature is fetched only once the program has arrived.
        ready = DlgHttpDownLoad::download(server.updaterUrl, program, server.host, parent) ==
                    program &&
                DlgHttpDownLoad::download(server.updaterUrl + QStringLiteral(".sig"), signature,
                                          server.host, parent) == signature;
        if (ready) {
            QFile file(program);
            QFile sig(signature);
            // The whole file content is checked against the signature with the configured public
            // key.
            ready = file.open(QIODevice::ReadOnly) && sig.open(QIODevice::ReadOnly) &&
                    UpdateSignature::verify(file.readAll(), sig.readAll(), server.publicKey);
            if (!ready)
                qDebug() << "The updater's signature does not match : [" + program + "]";
        }
        // The signature is deleted in every case; the program only when it was not verified.
        QFile::remove(signature);
        if (!ready)
            QFile::remove(program);
    }
    if (ready) {
        QFile::setPermissions(program, readAndExecute);
        if (QProcess::startDetached(program, updaterArguments))
            return true;
    }
    // Reached also when a verified updater fails to start. Accepting asks for the manual page and
    // returns true, as a started updater does; declining returns false.
    if (askManual()) {
        QDesktopServices::openUrl(QUrl(server.manualUrl));
        return true;
    }
    return false;
}
