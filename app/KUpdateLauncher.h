#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Where the update check and the updater download go, from the settings
// store ("Updater/..." keys, shared with the updater; every key has a
// default: the release server over HTTPS).
struct KUpdateServer {
    QString versionFileUrl;     // "Updater/VersionFilePath" on the host
    QString testVersionFileUrl; // "Updater/TestVersionFilePath" on the host
    QString updaterUrl;         // "Updater/UpdaterPath": the updater program
    QString manualUrl;          // "Updater/ManualUpdaterPath": its page for a manual download
    QString host;               // "Updater/Host" (name[:port])
    QString newsHost;           // "Updater/NewsHost"
    QString newsPageUrl;        // "Updater/NewsPath" on the news host
    QString testCode;           // "Updater/TestCode": what "-c" gives the updater
    QByteArray publicKey;       // "Updater/PublicKey": signs the updater program

    static KUpdateServer load();
};

// Fetches the updater program into the work folder and starts it on the
// program's folder.
//
// The work folder is ".qlxudttmp" in the temporary directory. It is made
// for this user only (mode 0700); an existing one that is a link or
// belongs to someone else is not used, since anyone may write in the
// temporary directory. The updater runs on the system's Qt libraries:
// nothing else is copied beside it. The downloaded program is started only
// when its Ed25519 signature (the program's address + ".sig", base64 of
// the 64 bytes) verifies against the release key; otherwise it is deleted
// and the user is offered the manual download.
class KUpdateLauncher
{
public:
    // True when the updater was started or the user chose the manual
    // download (the program must then end); false when the user declined.
    // appTitle names the program in the question boxes.
    static bool startUpdate(QWidget* parent, const QString& appTitle, const QStringList& arguments);

    // The work folder, made or checked as above; "" when it cannot be used.
    static QString workFolder();
    // The updater file in the work folder.
    static QString updaterFileName() { return QStringLiteral("update-1.1"); }
};
