/*
 * Reads the updater's values from the settings store and fills each missing one with a default;
 * load() opens the program's own store, and load(store) reads from any store it is given.
 */
#include "UpdaterSettings.h"

#include <QSettings>

// Set by the build (QUELM_RELEASE_PUBLIC_KEY).
const char* const UpdaterSettings::releasePublicKey = QUELM_RELEASE_PUBLIC_KEY;

namespace
{
// host may name a port too ("name:port").
QUrl serverUrl(const QString& scheme, const QString& host, const QString& path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setAuthority(host);
    url.setPath(path);
    return url;
}
} // namespace

UpdaterSettings UpdaterSettings::load()
{
    QSettings store(QStringLiteral("Quelm Media"), QStringLiteral("Quelm Vantrel Pro"));
    return load(store);
}

UpdaterSettings UpdaterSettings::load(QSettings& store)
{
    const QString defaultHost = QStringLiteral("www.quelm-media.com");
    UpdaterSettings s;
    // Read before beginGroup, so the version sits at the store's top level, not under "Updater".
    s.currentVersion = store.value(QStringLiteral("CurrentVersion")).toString();

    store.beginGroup(QStringLiteral("Updater"));
    const QString scheme =
        store.value(QStringLiteral("Scheme"), QStringLiteral("https")).toString();
    const QString host = store.value(QStringLiteral("Host"), defaultHost).toString();
    s.manifestUrl = serverUrl(
        scheme, host,
        store
            .value(QStringLiteral("ManifestPath"),
                   QStringLiteral("/beta/dld/files/update/vantrel-pro/qlc-pro-win.update.xml"))
            .toString());
    // The test URL shares the scheme; with no TestHost it uses the same host as the release
    // manifest.
    s.testManifestUrl =
        serverUrl(scheme, store.value(QStringLiteral("TestHost"), host).toString(),
                  store
                      .value(QStringLiteral("TestManifestPath"),
                             QStringLiteral("/beta/dld/files/update/test/qlc-pro-win.update.xml"))
                      .toString());

    const QByteArray keyText =
        store.value(QStringLiteral("PublicKey"), QString::fromLatin1(releasePublicKey))
            .toString()
            .toLatin1();
    // A stored key that is not strict base64 or does not decode to exactly 32 bytes leaves
    // publicKey empty; it does not fall back to the built-in key.
    const auto key =
        QByteArray::fromBase64Encoding(keyText.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (key && key.decoded.size() == 32)
        s.publicKey = key.decoded;

    s.testCode =
        store.value(QStringLiteral("TestCode"), QStringLiteral("JardinOrageBrume")).toString();
    store.endGroup();
    return s;
}
