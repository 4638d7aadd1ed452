/*
 * Controller widget that runs an update from start to end: it fetches the manifest and its
 * signature, downloads each listed file, installs them and restarts the program. setState moves
 * through Connecting, Downloading, Installing and Finished, or else to Failed or Cancelled. Each
 * slot returns early when m_ended is set or the state is not the one it handles, so late signals
 * from either connection are ignored. m_manifestConnexion fetches the manifest and then its
 * signature. m_filesConnexion fetches one file at a time, and its done signal re-enters
 * downloadAndInstall, which judges the finished file before starting the next. UpdateInstaller
 * does the checks and the writing, and quitUpdate closes everything once.
 */
#include "UpdateVantrelPro.h"

#include "ConnexionWindowUi.h"
#include "HTTPConnexion.h"
#include "InstallFolder.h"
#include "UpdateInstaller.h"
#include "UpdateSignature.h"
#include "UpdateWindowUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace
{
// Title used by showMessage when the caller passes none.
const QString updaterTitle = QStringLiteral("Quelm Vantrel Update 1.1");
// A signature line is 88 characters; this leaves room for white space.
constexpr qint64 signatureSizeLimit = 1024;

// Fits 64-bit counts into a progress bar: negative values become 0, and 3,000,000,000 becomes the
// largest int.
int progressInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}
} // namespace

// The install folder defaults to the application's folder. setInstallDir only takes effect if
// called before downloadRequest creates the installer.
UpdateVantrelPro::UpdateVantrelPro(const UpdaterSettings& settings, const QString& workDir,
                                   int stallInterval, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_workDir(workDir), m_stallInterval(stallInterval),
      m_installDir(QCoreApplication::applicationDirPath()),
      m_currentVersion(settings.currentVersion)
{
    init();
}

UpdateVantrelPro::~UpdateVantrelPro() = default;

QString UpdateVantrelPro::programName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("QuelmVantrelPro.exe");
#else
    return QStringLiteral("QuelmVantrelPro");
#endif
}

// m_newVersion is still unread here; the window receives the real value later through
// setNewVersion.
void UpdateVantrelPro::init()
{
    m_connexionWindow = new ConnexionWindowUi(this);
    m_updateWindow = new UpdateWindowUi(m_currentVersion, m_newVersion, this);
    m_updateWindow->hide();
    m_updateWindow->setFinished(false);
    m_manifestConnexion = new HTTPConnexion(m_stallInterval, this);
    m_filesConnexion = new HTTPConnexion(m_stallInterval, this);
    m_startedCount = 0;
    m_failedCount = 0;
    m_lastDone = 0;
    m_checkedDone = 0;

    connect(m_connexionWindow, &ConnexionWindowUi::nextPressed, this,
            &UpdateVantrelPro::downloadRequest);
    connect(m_connexionWindow, &ConnexionWindowUi::cancelPressed, this,
            &UpdateVantrelPro::connexionCanceled);
    connect(m_connexionWindow, &QDialog::rejected, this, &UpdateVantrelPro::connexionCanceled);
    connect(m_updateWindow, &UpdateWindowUi::ok, this, &UpdateVantrelPro::finishOk);
    connect(m_updateWindow, &UpdateWindowUi::cancelled, this, &UpdateVantrelPro::connexionCanceled);
    connect(m_updateWindow, &QDialog::rejected, this, &UpdateVantrelPro::connexionCanceled);
    // Success and error of the manifest connection share one slot, which tells them apart through
    // hasError.
    connect(m_manifestConnexion, &HTTPConnexion::done, this, &UpdateVantrelPro::connexionOK);
    connect(m_manifestConnexion, &HTTPConnexion::errorRequest, this,
            &UpdateVantrelPro::connexionOK);
    connect(m_manifestConnexion, &HTTPConnexion::dataReadProgress, this,
            &UpdateVantrelPro::updateDataReadProgressInit);
    connect(m_manifestConnexion, &HTTPConnexion::timeout, this,
            &UpdateVantrelPro::timeoutFinishedInit);
    connect(m_filesConnexion, &HTTPConnexion::done, this, &UpdateVantrelPro::downloadAndInstall);
    connect(m_filesConnexion, &HTTPConnexion::dataReadProgress, this,
            &UpdateVantrelPro::updateDataReadProgress);
    connect(m_filesConnexion, &HTTPConnexion::errorRequest, this, &UpdateVantrelPro::downloadNotOk);
    connect(m_filesConnexion, &HTTPConnexion::timeout, this, &UpdateVantrelPro::timeoutFinished);
}

void UpdateVantrelPro::setTimeLimits(int base, qint64 bytesPerSecond)
{
    m_timeLimitBase = base;
    // Kept at least 1 so that timeLimitFor never divides by zero.
    m_timeLimitRate = std::max<qint64>(1, bytesPerSecond);
}

// Base plus 1000 per m_timeLimitRate bytes. With base 30000 and rate 65536, a 1,048,576-byte file
// gives 30000 + 16000 = 46000. A size of -1 counts as 0, and the result is clamped to at least 1.
int UpdateVantrelPro::timeLimitFor(qint64 size) const
{
    const qint64 limit = m_timeLimitBase + std::max<qint64>(0, size) * 1000 / m_timeLimitRate;
    return int(std::clamp<qint64>(limit, 1, std::numeric_limits<int>::max()));
}

void UpdateVantrelPro::setInstallDir(const QString& dir)
{
    m_installDir = dir;
}

void UpdateVantrelPro::checkAccessCode(const QString& code)
{
    // Test mode needs a configured, non-empty code that matches exactly; the message box appears
    // either way.
    m_testMode = !m_settings.testCode.isEmpty() && code == m_settings.testCode;
    showMessage(QMessageBox::Information, this,
                m_testMode ? tr("Test en cours !") : tr("Code Inconnu !"),
                QStringLiteral("Update Vantrel"));
}

QString UpdateVantrelPro::manifestFile() const
{
    return QDir(m_workDir).filePath(QStringLiteral("qlc-pro.update.xml"));
}

QString UpdateVantrelPro::signatureFile() const
{
    return QDir(m_workDir).filePath(QStringLiteral("qlc-pro.update.xml.sig"));
}

QString UpdateVantrelPro::downloadDir() const
{
    return QDir(m_workDir).filePath(QStringLiteral("QuelmMedia"));
}

void UpdateVantrelPro::setState(State state)
{
    m_state = state;
    emit stateChanged(state);
}

void UpdateVantrelPro::showMessage(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                                   const QString& title)
{
    QMessageBox box(icon, title.isEmpty() ? updaterTitle : title, text, QMessageBox::Ok, parent);
    box.exec();
}

// A missing folder is accepted. A symlink or a non-folder is refused, and on Unix the folder must
// belong to the current user.
bool UpdateVantrelPro::workDirIsSafe() const
{
    // Downloads wait here before they are checked: another user must not be
    // able to swap them, nor point the folder somewhere else.
    const QFileInfo info(m_workDir);
    if (!info.exists())
        return true; // get() reports it
    if (info.isSymLink() || !info.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::getuid())
        return false;
#endif
    return true;
}

// Both counters are reset for each request, so stall detection never compares against the previous
// transfer.
void UpdateVantrelPro::resetStallCheck()
{
    m_lastDone = 0;
    m_checkedDone = 0;
}

bool UpdateVantrelPro::connexionRequest()
{
    setState(Connecting);
    m_connexionWindow->setStatus(QString());
    m_connexionWindow->show();
    m_connexionWindow->activateWindow();
    // Chosen once; later requests keep the same URL even if test mode changes.
    if (m_manifestUrl.isEmpty())
        m_manifestUrl = m_testMode ? m_settings.testManifestUrl : m_settings.manifestUrl;

    if (!workDirIsSafe()) {
        showMessage(QMessageBox::Critical, this,
                    tr("Le dossier temporaire « %1 » n'est pas sûr. La mise à jour est abandonnée.")
                        .arg(QDir::toNativeSeparators(m_workDir)));
        connexionCanceled();
        return false;
    }
    m_fetchingSignature = false;
    resetStallCheck();
    m_manifestConnexion->setSizeLimit(UpdateManifest::maximumSize);
    m_manifestConnexion->setTimeLimit(timeLimitFor(UpdateManifest::maximumSize));
    if (!m_manifestConnexion->setUrl(m_manifestUrl, manifestFile())) {
        showMessage(QMessageBox::Critical, this, m_manifestConnexion->message());
        connexionCanceled();
        return false;
    }
    m_connexionWindow->setStatus(tr("Initialisation"));
    if (!m_manifestConnexion->get()) {
        showMessage(QMessageBox::Critical, this, m_manifestConnexion->message());
        connexionCanceled();
        return false;
    }
    return true;
}

// Works in two passes, switched by m_fetchingSignature: the first stores the manifest and requests
// its signature, the second verifies it. On success the window becomes ready, and its next button
// leads to downloadRequest.
void UpdateVantrelPro::connexionOK()
{
    if (m_ended || m_state != Connecting)
        return;
    const QString noSignature =
        tr("Le manifeste de mise à jour n'a pas de signature valide. Rien n'est installé.");
    if (m_manifestConnexion->hasError()) {
        // Any failure while fetching the signature is reported as a missing valid signature.
        connexionFailed(m_fetchingSignature ? noSignature : m_manifestConnexion->message());
        return;
    }

    if (!m_fetchingSignature) {
        // The manifest is kept in memory from here on: what is read later is
        // exactly what the signature covers.
        QFile manifest(manifestFile());
        // One byte past the limit is read, so an oversized file shows: 1,048,577 bytes read
        // exceeds the 1,048,576 allowed.
        m_manifestBytes = manifest.open(QIODevice::ReadOnly)
                              ? manifest.read(UpdateManifest::maximumSize + 1)
                              : QByteArray();
        m_manifestConnexion->close();
        if (m_manifestBytes.size() > UpdateManifest::maximumSize) {
            connexionFailed(tr("Le manifeste de mise à jour dépasse %1 octets.")
                                .arg(UpdateManifest::maximumSize));
            return;
        }
        m_fetchingSignature = true;
        QUrl signatureUrl = m_manifestUrl;
        // Only the path changes, so the query is kept: "/u/m.xml?x=1" becomes "/u/m.xml.sig?x=1".
        signatureUrl.setPath(m_manifestUrl.path() + QStringLiteral(".sig"));
        resetStallCheck();
        m_manifestConnexion->setSizeLimit(signatureSizeLimit);
        if (!m_manifestConnexion->setUrl(signatureUrl, signatureFile()) ||
            !m_manifestConnexion->get())
            connexionFailed(noSignature);
        return;
    }

    QFile signature(signatureFile());
    const QByteArray signatureText =
        signature.open(QIODevice::ReadOnly) ? signature.read(signatureSizeLimit) : QByteArray();
    signature.close();
    // The signature file is deleted as soon as it is read; only the manifest bytes in memory are
    // verified.
    signature.remove();
    m_manifestConnexion->close();
    if (!UpdateSignature::verify(m_manifestBytes, signatureText, m_settings.publicKey)) {
        connexionFailed(noSignature);
        return;
    }
    m_connexionWindow->setStatus(tr("Connexion réussie"));
    m_connexionWindow->setReady(true);
}

// Called with an empty list, removeTempFiles removes only the manifest, the signature and an empty
// download folder.
void UpdateVantrelPro::connexionFailed(const QString& detail)
{
    setState(Failed);
    m_manifestConnexion->abort();
    m_connexionWindow->setStatus(tr("Échec de la connexion..."));
    m_connexionWindow->setReady(false);
    m_connexionWindow->lower();
    showMessage(QMessageBox::Critical, this,
                tr("Erreur : échec de la connexion !") + QStringLiteral("\n") + detail);
    removeTempFiles({});
    m_manifestConnexion->close();
    quitUpdate();
}

void UpdateVantrelPro::connexionCanceled()
{
    if (m_ended)
        return;
    setState(Cancelled);
    m_manifestConnexion->abort();
    m_filesConnexion->abort();
    // m_currentName is added so that a partly received file is removed too.
    removeTempFiles(m_downloadedMap.keys() << m_currentName);
    m_manifestConnexion->close();
    m_filesConnexion->close();
    quitUpdate();
}

bool UpdateVantrelPro::readManifest()
{
    if (m_manifestBytes.isEmpty())
        return false;
    // A fresh manifest is used each time, so entries from an earlier read cannot remain.
    m_manifest = UpdateManifest();
    m_manifest.read(m_manifestBytes, m_currentVersion);
    m_newVersion = m_manifest.newVersion;
    m_updateWindow->setNewVersion(m_newVersion);
    return true;
}

void UpdateVantrelPro::downloadRequest()
{
    if (m_ended || m_state != Connecting)
        return;
    setState(Downloading);
    m_connexionWindow->hide();
    m_updateWindow->show();
    m_updateWindow->activateWindow();
    m_updateWindow->repaint();

    if (!readManifest()) {
        setState(Failed);
        m_updateWindow->appendLog(tr("Téléchargement interrompu..."));
        m_updateWindow->setStatus(tr("Aucun fichier téléchargé"));
        showMessage(QMessageBox::Critical, m_updateWindow, tr("Erreur pendant la mise à jour !"));
        removeTempFiles({});
        quitUpdate();
        return;
    }

    // Created here, so it uses whatever m_installDir holds at this moment.
    m_installer = new UpdateInstaller(m_installDir, downloadDir(), this);
    connect(m_installer, &UpdateInstaller::logged, m_updateWindow, &UpdateWindowUi::appendLog);
    connect(m_installer, &UpdateInstaller::problem, this,
            [this](QtMsgType severity, const QString& text) {
                showMessage(severity == QtCriticalMsg ? QMessageBox::Critical
                                                      : QMessageBox::Warning,
                            this, text);
            });
    const QString refusal = m_installer->checkManifest(m_manifest);
    if (!refusal.isEmpty()) {
        m_failureDetail = refusal;
        downloadNotOk();
        return;
    }
    // A QMap gives keys and values in the same ascending order, so names and records line up by
    // index.
    m_pendingNames = m_manifest.fileMap.keys();
    m_pendingRecords = m_manifest.fileMap.values();
    downloadAndInstall();
}

void UpdateVantrelPro::downloadAndInstall()
{
    if (m_ended || m_state != Downloading)
        return;
    // The last download's error is looked at first, so that a failed last
    // file cannot pass for the end of the list.
    if (m_filesConnexion->hasError()) {
        m_updateWindow->appendLog(tr("Échec du téléchargement...."));
        ++m_failedCount;
        m_failureDetail = m_filesConnexion->message();
        downloadNotOk();
        return;
    }
    // Each file is judged as soon as it is there, by the hash taken while it came.
    if (const QString refusal = checkLastDownload(); !refusal.isEmpty()) {
        m_failureDetail = refusal;
        downloadNotOk();
        return;
    }
    // The manifest file on disk is no longer needed; the checks ahead use the parsed m_manifest.
    if (m_pendingNames.isEmpty() || m_pendingRecords.isEmpty()) {
        m_updateWindow->setStatus(tr("Installation des fichiers téléchargés..."));
        m_filesConnexion->close();
        QFile::remove(manifestFile());
        downloadOk();
        return;
    }

    m_currentName = m_pendingNames.takeFirst();
    const UpdateFileRecord record = m_pendingRecords.takeFirst();
    // Recorded before the request, so any cleanup also removes a partly received file.
    m_downloadedMap.insert(m_currentName, record);
    const QFileInfo folder(downloadDir());
    // A symlinked download folder is refused; a missing one is created, one level only.
    if (folder.isSymLink() || (!folder.isDir() && !QDir().mkdir(downloadDir()))) {
        showMessage(QMessageBox::Critical, m_updateWindow,
                    tr("Impossible de créer les dossiers d'installation !"));
        downloadNotOk();
        return;
    }
    if (!m_filesConnexion->setUrl(QUrl(record.url), QDir(downloadDir()).filePath(m_currentName))) {
        m_failureDetail = m_filesConnexion->message();
        downloadNotOk();
        return;
    }
    m_updateWindow->appendLog(tr("Téléchargement : %1").arg(m_currentName));
    m_updateWindow->setProgressValue(0);
    resetStallCheck();
    // The stated size bounds both the bytes accepted and the time allowed for the transfer.
    m_filesConnexion->setSizeLimit(record.size);
    m_filesConnexion->setTimeLimit(timeLimitFor(record.size));
    if (!m_filesConnexion->get()) {
        m_failureDetail = m_filesConnexion->message();
        downloadNotOk();
        return;
    }
    ++m_startedCount;
}

// Compares the byte count and the hash taken during the transfer with the record: 499 bytes
// received for a stated 500 is refused. Before the first download, with no current name, it
// accepts.
QString UpdateVantrelPro::checkLastDownload() const
{
    if (m_currentName.isEmpty())
        return {};
    const UpdateFileRecord record = m_downloadedMap.value(m_currentName);
    if (m_filesConnexion->bytesReceived() != record.size ||
        m_filesConnexion->sha256Hex() != record.sha256)
        return m_installer->mismatch(m_currentName);
    return {};
}

void UpdateVantrelPro::downloadOk()
{
    setState(Installing);
    // The manifest is checked again and every file is verified on disk before anything is written.
    QString refusal = m_installer->checkManifest(m_manifest);
    if (refusal.isEmpty())
        refusal = m_installer->checkDownloads(m_downloadedMap, m_manifest.archiveList);
    if (!refusal.isEmpty()) {
        m_failureDetail = refusal;
        downloadNotOk();
        return;
    }
    // A file that cannot be written stops the install here; the window keeps
    // its "Annuler" button.
    if (!m_installer->installFiles(m_downloadedMap))
        return;
    m_installer->deletePaths(m_manifest.deleteList);
    m_installer->unpackArchives(m_manifest.archiveList);
    // Files listed without an install path were downloaded only.
    removeTempFiles(m_downloadedMap.keys());
    m_updateWindow->setStatus(tr("Mise à jour réussie !"));
    m_updateWindow->setFinished(true);
    setState(Finished);
}

// Ignored once the update has finished. A detail set by the caller takes priority over the
// connection's own message.
void UpdateVantrelPro::downloadNotOk()
{
    if (m_ended || m_state == Finished)
        return;
    setState(Failed);
    if (m_failureDetail.isEmpty() && m_filesConnexion->hasError())
        m_failureDetail = m_filesConnexion->message();
    m_filesConnexion->close();
    m_pendingNames.clear();
    m_pendingRecords.clear();
    // removeTempFiles removes only names that InstallFolder::isPlainName accepts.
    removeTempFiles(m_downloadedMap.keys() << m_currentName);
    if (!m_failureDetail.isEmpty())
        m_updateWindow->appendLog(m_failureDetail);
    m_updateWindow->lower();
    QString text = tr("Impossible de mettre à jour votre logiciel Quelm Vantrel ! Le programme de "
                      "mise à jour va s'arrêter !");
    if (!m_failureDetail.isEmpty())
        text = m_failureDetail + QStringLiteral("\n\n") + text;
    showMessage(QMessageBox::Critical, this, text);
    quitUpdate();
}

// Guarded by m_ended, so windows are closed and updateEnded is emitted only once.
void UpdateVantrelPro::quitUpdate()
{
    if (m_ended)
        return;
    m_ended = true;
    m_connexionWindow->close();
    m_updateWindow->close();
    close();
    emit updateEnded();
}

void UpdateVantrelPro::updateDataReadProgressInit(qint64 done, qint64 total)
{
    // The latest count is recorded for the stall check in the timeout slots.
    m_lastDone = done;
    m_connexionWindow->setProgressMaximum(progressInt(total));
    m_connexionWindow->setProgressValue(progressInt(done));
}

void UpdateVantrelPro::updateDataReadProgress(qint64 done, qint64 total)
{
    m_lastDone = done;
    m_updateWindow->setProgressMaximum(progressInt(total));
    m_updateWindow->setProgressValue(progressInt(done));
}

void UpdateVantrelPro::timeoutFinishedInit()
{
    if (m_ended || m_state != Connecting)
        return;
    // A stall means no new bytes since the previous tick: 4096 at both ticks fails, while 4096 and
    // then 8192 restarts the timer. A first tick with nothing received counts as a stall.
    const bool stalled = m_checkedDone == m_lastDone;
    m_checkedDone = m_lastDone;
    if (stalled)
        connexionFailed(tr("Le serveur n'envoie plus rien."));
    else
        m_manifestConnexion->restartTimer();
}

void UpdateVantrelPro::timeoutFinished()
{
    if (m_ended || m_state != Downloading)
        return;
    const bool stalled = m_checkedDone == m_lastDone;
    m_checkedDone = m_lastDone;
    if (stalled) {
        m_filesConnexion->abort();
        m_failureDetail = tr("Le serveur n'envoie plus rien.");
        downloadNotOk();
    } else {
        m_filesConnexion->restartTimer();
    }
}

// Starts the program detached, with the install folder as working folder. The updater quits even
// when the start fails.
void UpdateVantrelPro::finishOk()
{
    if (m_ended || m_state != Finished)
        return;
    const QDir folder(m_installDir);
    const QString program = folder.absoluteFilePath(programName());
    if (!QProcess::startDetached(program, {}, folder.absolutePath()))
        showMessage(QMessageBox::Critical, m_updateWindow,
                    tr("Impossible de démarrer « %1 » !").arg(QDir::toNativeSeparators(program)));
    quitUpdate();
}

// Names that are not plain are skipped. rmdir removes the download folder only when it is empty,
// and the manifest and signature files are always removed.
void UpdateVantrelPro::removeTempFiles(const QStringList& names)
{
    for (const QString& name : names) {
        if (InstallFolder::isPlainName(name))
            QFile::remove(QDir(downloadDir()).filePath(name));
    }
    QDir().rmdir(downloadDir());
    QFile::remove(manifestFile());
    QFile::remove(signatureFile());
}
