#pragma once

#include "UpdateManifest.h"
#include "UpdaterSettings.h"

#include <QMessageBox>
#include <QWidget>

class ConnexionWindowUi;
class HTTPConnexion;
class UpdateInstaller;
class UpdateWindowUi;

// Drives one update: fetches and checks the signed manifest, downloads what
// it lists one file after the other, checks and installs it all, then starts
// the main program again. Never shown itself; it owns the two windows.
//
// Connecting -> Downloading -> Installing -> Finished, or Failed / Cancelled
// from any of them. Whatever ends the update closes both windows and emits
// updateEnded() once.
//
// The work folder (the system's temporary folder + "/.qlxudttmp" for the
// program) must exist: the manifest and its signature land in it, and the
// downloads in its "QuelmMedia" folder.
class UpdateVantrelPro : public QWidget
{
    Q_OBJECT

public:
    enum State { Idle, Connecting, Downloading, Installing, Finished, Failed, Cancelled };
    Q_ENUM(State)

    UpdateVantrelPro(const UpdaterSettings& settings, const QString& workDir,
                     int stallInterval = 10000, QWidget* parent = nullptr);
    ~UpdateVantrelPro() override;

    // Folder of the installed program; the updater's own folder until set.
    void setInstallDir(const QString& dir);
    QString installDir() const { return m_installDir; }
    // "-c": the right code switches to the test server's manifest. Says which
    // it was in a message; the code itself is never shown nor logged.
    void checkAccessCode(const QString& code);
    bool testMode() const { return m_testMode; }

    State state() const { return m_state; }
    QString newVersion() const { return m_newVersion; }
    ConnexionWindowUi* connexionWindow() const { return m_connexionWindow; }
    UpdateWindowUi* updateWindow() const { return m_updateWindow; }

    // Each download must end within base milliseconds plus one second for
    // every bytesPerSecond bytes it is expected to hold (the manifest's
    // size cap for the manifest, the stated size for a file), however
    // slowly bytes keep coming. 60 s and 64 KiB/s unless set.
    void setTimeLimits(int base, qint64 bytesPerSecond);
    int timeLimitFor(qint64 size) const;

    // File name of the main program in the install folder.
    static QString programName();

public slots:
    void init();
    bool connexionRequest();
    void connexionOK();
    void connexionCanceled();
    void downloadRequest();
    void downloadAndInstall();
    void downloadOk();
    void downloadNotOk();
    void quitUpdate();
    void updateDataReadProgressInit(qint64 done, qint64 total);
    void updateDataReadProgress(qint64 done, qint64 total);
    void timeoutFinishedInit();
    void timeoutFinished();
    void finishOk();

signals:
    void stateChanged(UpdateVantrelPro::State state);
    void updateEnded();

protected:
    // Every message of the update goes through here (tests collect them).
    virtual void showMessage(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                             const QString& title = QString());

private:
    void setState(State state);
    void connexionFailed(const QString& detail);
    // Empty when the download just finished holds what its entry states.
    QString checkLastDownload() const;
    bool readManifest();
    void removeTempFiles(const QStringList& names);
    void resetStallCheck();
    bool workDirIsSafe() const;
    QString manifestFile() const;
    QString signatureFile() const;
    QString downloadDir() const;

    UpdaterSettings m_settings;
    QString m_workDir;
    int m_stallInterval;
    int m_timeLimitBase = 60000;
    qint64 m_timeLimitRate = 64 * 1024;
    QString m_installDir;
    bool m_testMode = false;
    QString m_currentVersion;
    QString m_newVersion = QStringLiteral("?");
    QUrl m_manifestUrl;
    QByteArray m_manifestBytes; // the manifest as signed; read from memory, not from disk again
    bool m_fetchingSignature = false;
    UpdateManifest m_manifest;
    QStringList m_pendingNames;
    QList<UpdateFileRecord> m_pendingRecords;
    QMap<QString, UpdateFileRecord> m_downloadedMap;
    QString m_currentName;
    int m_startedCount = 0;
    int m_failedCount = 0;
    qint64 m_lastDone = 0;
    qint64 m_checkedDone = 0;
    QString m_failureDetail;
    State m_state = Idle;
    bool m_ended = false;

    ConnexionWindowUi* m_connexionWindow = nullptr;
    UpdateWindowUi* m_updateWindow = nullptr;
    HTTPConnexion* m_manifestConnexion = nullptr;
    HTTPConnexion* m_filesConnexion = nullptr;
    UpdateInstaller* m_installer = nullptr;
};
