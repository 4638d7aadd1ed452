/*
 * Tests the updater's command-line parsing, its settings and its signature check, each on its own.
 * Arguments are parsed into a mode, an install folder, an access code and a packing level.
 * Settings are read from an empty store first, and then from one with values set, to show which
 * defaults each value replaces. The signature check gets a key pair and a detached signature made
 * with libsodium, and then each input is changed in turn.
 */
#include "UpdateSignature.h"
#include "UpdaterCommandLine.h"
#include "UpdaterSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sodium.h>

TEST(UpdaterCommandLine, ReadsTheInstallFolderTheCodeAndThePackingMode)
{
    struct Case {
        QStringList arguments;
        UpdaterCommandLine::Mode mode;
        QString installDir;
    };
    // An install folder loses its double quotes only when it has one at each end; a single leading
    // quote is kept. Packing with -a needs a source and a destination and cannot be mixed with -p.
    // An option with no value, or an unknown option, gives Usage.
    const Case cases[] = {
        {{"u"}, UpdaterCommandLine::Update, ""},
        {{"u", "-p", "\"/opt/Quelm Vantrel\""}, UpdaterCommandLine::Update, "/opt/Quelm Vantrel"},
        {{"u", "-p", "\"/opt/q"}, UpdaterCommandLine::Update, "\"/opt/q"},
        {{"u", "-c", "code", "-p", "/q"}, UpdaterCommandLine::Update, "/q"},
        {{"u", "-a", "src", "dst"}, UpdaterCommandLine::Pack, ""},
        {{"u", "-p", "/q", "-a", "src", "dst"}, UpdaterCommandLine::Usage, ""},
        {{"u", "-a", "src"}, UpdaterCommandLine::Usage, ""},
        {{"u", "-p"}, UpdaterCommandLine::Usage, ""},
        {{"u", "-x", "y"}, UpdaterCommandLine::Usage, ""},
    };
    for (const Case& c : cases) {
        const UpdaterCommandLine line = UpdaterCommandLine::parse(c.arguments);
        EXPECT_EQ(line.mode, c.mode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.installDir, c.installDir) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(UpdaterCommandLine::parse({"u", "-c", "code"}).accessCode, QStringLiteral("code"));
    // The packing level is the optional argument after the two paths. It is 9 when absent and -1
    // when it is not a number.
    EXPECT_EQ(UpdaterCommandLine::parse({"u", "-a", "s", "d", "3"}).level, 3);
    EXPECT_EQ(UpdaterCommandLine::parse({"u", "-a", "s", "d"}).level, 9);
    EXPECT_EQ(UpdaterCommandLine::parse({"u", "-a", "s", "d", "fast"}).level, -1);
}

TEST(UpdaterSettings, DefaultsToTheReleaseServerOverHttpsAndTheReleaseKey)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // With an empty store, every value falls back to its default: a secure scheme, the built-in
    // key of 32 bytes, and no current version.
    UpdaterSettings s = UpdaterSettings::load(store);
    EXPECT_EQ(s.manifestUrl.scheme(), QStringLiteral("https"));
    EXPECT_EQ(s.manifestUrl.path(),
              QStringLiteral("/beta/dld/files/update/vantrel-pro/qlc-pro-win.update.xml"));
    EXPECT_EQ(s.testManifestUrl.path(),
              QStringLiteral("/beta/dld/files/update/test/qlc-pro-win.update.xml"));
    EXPECT_EQ(s.publicKey.size(), 32);
    EXPECT_EQ(s.testCode, QStringLiteral("JardinOrageBrume"));
    EXPECT_TRUE(s.currentVersion.isEmpty());

    store.setValue(QStringLiteral("CurrentVersion"), QStringLiteral("1.1"));
    store.setValue(QStringLiteral("Updater/Scheme"), QStringLiteral("http"));
    // The test host only changes the test manifest's URL, and the http scheme applies to it as
    // well.
    store.setValue(QStringLiteral("Updater/TestHost"), QStringLiteral("test.example:8080"));
    // Text that is not a valid key leaves the key empty rather than falling back to the default.
    store.setValue(QStringLiteral("Updater/PublicKey"), QStringLiteral("not a key"));
    s = UpdaterSettings::load(store);
    EXPECT_EQ(s.currentVersion, QStringLiteral("1.1"));
    EXPECT_EQ(s.testManifestUrl.toString(),
              QStringLiteral(
                  "http://test.example:8080/beta/dld/files/update/test/qlc-pro-win.update.xml"));
    EXPECT_TRUE(s.publicKey.isEmpty());
}

TEST(UpdateSignature, AcceptsOnlyTheSignatureOfTheSameBytesByTheSameKey)
{
    ASSERT_GE(sodium_init(), 0);
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
    const QByteArray manifest = "<update/>";
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(manifest.constData()),
                         manifest.size(),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    // The signature is expected as base64 text; a trailing CRLF is tolerated.
    const QByteArray text = signature.toBase64() + "\r\n";
    QByteArray otherKey = publicKey;
    // Flipping one bit of the key gives a different public key, which must reject the same
    // signature.
    otherKey[0] = char(otherKey[0] ^ 1);

    EXPECT_TRUE(UpdateSignature::verify(manifest, text, publicKey));
    // A single added space in the signed bytes is enough to fail.
    EXPECT_FALSE(UpdateSignature::verify("<update />", text, publicKey));
    EXPECT_FALSE(UpdateSignature::verify(manifest, text, otherKey));
    EXPECT_FALSE(
        UpdateSignature::verify(manifest, signature, publicKey)); // raw bytes: not the format
    EXPECT_FALSE(UpdateSignature::verify(manifest, "????", publicKey));
    // An empty key never verifies anything.
    EXPECT_FALSE(UpdateSignature::verify(manifest, text, QByteArray()));
}
