#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QSettings;

// What the updater takes from the program's settings store (organisation
// "Quelm Media", application "Quelm Vantrel Pro"). Every value but the
// installed version has a default, so a fresh installation updates from the
// release server and trusts the release key.
struct UpdaterSettings {
    // "CurrentVersion", written by the main program; empty when absent.
    QString currentVersion;
    // "Updater/Scheme" (default "https") + "Updater/Host" (a host name, with
    // ":port" when needed) + "Updater/ManifestPath".
    QUrl manifestUrl;
    // The same scheme + "Updater/TestHost" + "Updater/TestManifestPath": the
    // manifest of the test server, used after "-c" with the right code.
    QUrl testManifestUrl;
    // "Updater/PublicKey": the Ed25519 key that signs manifests, stored in
    // base64; here the raw 32 bytes, or empty when the stored text is not a key.
    QByteArray publicKey;
    // "Updater/TestCode": the access code that "-c" must give.
    QString testCode;

    static UpdaterSettings load();
    static UpdaterSettings load(QSettings& store);

    static const char* const releasePublicKey;
};
