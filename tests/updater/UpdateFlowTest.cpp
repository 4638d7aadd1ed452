// Whole updates against a local server: what ends up in the install folder,
// and what is refused before anything is written.
#include "TestFiles.h"
#include "TestReleaseKey.h"
#include "TestUpdateServer.h"
#include "UpdateSignature.h"
#include "UpdateVantrelPro.h"
#include "UpdateWindowUi.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QNetworkProxy>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Records each message the updater would show instead of opening a dialog, so tests check the
// texts without a user.
class RecordingUpdater : public UpdateVantrelPro
{
public:
    using UpdateVantrelPro::UpdateVantrelPro;
    QStringList messages;

protected:
    void showMessage(QMessageBox::Icon, QWidget*, const QString& text, const QString&) override
    {
        messages.append(text);
    }
};

// Read and execute for owner, group and others: the mode expected of installed programs.
constexpr QFileDevice::Permissions readAndRun = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther;
// A program as a package installs it, writable by its owner.
constexpr QFileDevice::Permissions program = readAndRun | QFileDevice::WriteOwner;

// The file's mode; the "user" flags tell what the caller may do (root may write all).
QFileDevice::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Every entry under root, with the content and permissions of files.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    // Maps each entry's path, relative to root, to a description. A link gives its target and a
    // folder gives "folder". A file gives its mode in hex followed by its content. Comparing two
    // snapshots therefore catches any change of content, mode, link or layout.
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        entries[name] = info.isSymLink() ? "link to " + info.symLinkTarget().toUtf8()
                        : info.isDir()   ? QByteArray("folder")
                                         : QByteArray::number(int(modeOf(info.filePath())), 16) +
                                             ' ' + TestFiles::readAll(info.filePath());
    }
    return entries;
}

// Runs the event loop in slices of up to 20 ms until the condition holds or 30 s have passed, then
// returns the condition's last value. The updater's network work advances only while events are
// processed.
bool waitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(30000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

QString version(const QString& number, const QString& entries)
{
    return QStringLiteral("<version number=\"%1\">%2</version>\n").arg(number, entries);
}
} // namespace

class UpdateFlow : public ::testing::Test
{
protected:
    // Direct connections keep any system proxy away from requests to the local server.
    void SetUp() override { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    // Serves bytes and gives the manifest entry that installs them as name under path.
    QString fileEntry(const QString& name, const QString& path, const QByteArray& bytes,
                      QString urlPath = {})
    {
        // By default the bytes are served at /files/ followed by the name.
        if (urlPath.isEmpty())
            urlPath = QStringLiteral("/files/") + name;
        server.serve(urlPath, bytes);
        // The entry carries the hex SHA-256 and exact size of the served bytes, so a correct
        // download passes both checks.
        return QStringLiteral("<file name=\"%1\"><url>%2</url><path>%3</path><sha256>%4</sha256>"
                              "<size>%5</size></file>")
            .arg(name, server.url(urlPath).toString(), path,
                 QString::fromLatin1(UpdateSignature::sha256Hex(bytes)))
            .arg(bytes.size());
    }

    // The same as fileEntry, for an archive element, always served at /files/ followed by the
    // name.
    QString archiveEntry(const QString& type, const QString& name, const QString& install,
                         const QString& file, const QByteArray& bytes)
    {
        server.serve(QStringLiteral("/files/") + name, bytes);
        return QStringLiteral("<archive type=\"%1\"><install>%2</install><file>%3</file>"
                              "<url>%4</url><sha256>%5</sha256><size>%6</size></archive>")
            .arg(type, install, file, server.url(QStringLiteral("/files/") + name).toString(),
                 QString::fromLatin1(UpdateSignature::sha256Hex(bytes)))
            .arg(bytes.size());
    }

    // Serves the manifest with its signature by the test key. It returns the exact signed bytes,
    // so a case can alter either one afterwards.
    QByteArray publish(const QString& versions)
    {
        const QByteArray xml = "<update>\n" + versions.toUtf8() + "</update>\n";
        server.serve(QStringLiteral("/update.xml"), xml);
        server.serve(QStringLiteral("/update.xml.sig"), key.sign(xml));
        return xml;
    }

    // Builds a fresh updater for the given installed version. It uses the test key unless
    // publicKey is set, and installDir when set instead of the temporary folder. stallInterval,
    // the time limits, publicKey and installDir must therefore be set before this call.
    RecordingUpdater& start(const QString& installed = QStringLiteral("1.1"))
    {
        UpdaterSettings settings;
        settings.currentVersion = installed;
        settings.manifestUrl = server.url(QStringLiteral("/update.xml"));
        settings.testManifestUrl = server.url(QStringLiteral("/test.xml"));
        settings.publicKey = publicKey.isEmpty() ? key.publicKey() : publicKey;
        settings.testCode = QStringLiteral("PassePartout");
        // Downloads go to the work folder, which the tests expect to be empty after every end.
        updater = std::make_unique<RecordingUpdater>(settings, work.path(), stallInterval);
        updater->setInstallDir(installDir.isEmpty() ? install.path() : installDir);
        updater->setTimeLimits(timeLimit, timeLimitRate);
        return *updater;
    }

    RecordingUpdater& run(const QString& installed = QStringLiteral("1.1"))
    {
        // Starts the update, then waits for Finished, Failed or Cancelled; a timeout leaves
        // whatever state was reached.
        start(installed).connexionRequest();
        waitUntil([this] {
            const auto state = updater->state();
            return state == UpdateVantrelPro::Finished || state == UpdateVantrelPro::Failed ||
                   state == UpdateVantrelPro::Cancelled;
        });
        return *updater;
    }

    QString installed(const QString& name) const { return install.filePath(name); }

    // Long enough never to fire unless a case wants it to.
    int stallInterval = 30000;
    // These are handed to setTimeLimits when start runs; limitTimeClosely shrinks them for the
    // trickling cases.
    int timeLimit = 60000;
    qint64 timeLimitRate = 64 * 1024;
    QByteArray publicKey; // the release key, when not the test key
    QString installDir;   // the folder the updater is given, when not install's
    QTemporaryDir install;
    QTemporaryDir work;
    TestUpdateServer server;
    TestReleaseKey key;
    // Replaced at each start, so a second start destroys the first updater.
    std::unique_ptr<RecordingUpdater> updater;
};

TEST_F(UpdateFlow, InstallsReplacesDeletesAndUnpacksWhatNewerVersionsList)
{
    ASSERT_TRUE(TestFiles::writeAll(installed("QuelmVantrelPro"), "old program"));
    QFile::setPermissions(installed("QuelmVantrelPro"), program);
    ASSERT_TRUE(QDir(install.path()).mkpath(QStringLiteral("docs")));
    ASSERT_TRUE(QDir(install.path()).mkpath(QStringLiteral("emptydir")));
    ASSERT_TRUE(TestFiles::writeAll(installed("docs/README.txt"), "old readme"));
    ASSERT_TRUE(TestFiles::writeAll(installed("obsolete.dat"), "obsolete"));
    QByteArray tool;
    for (int i = 0; i < 3000; ++i)
        tool.append(char(i % 251));
    // The qtcomp archive holds the tool packed by qCompress at level 9.
    const QByteArray packedTool = qCompress(tool, 9);

    // Version 1.0 is not newer than the installed 1.1 and is skipped. Version 1.3 overrides the
    // readme from 1.2 under another URL. The final empty 1.1 element only sets newVersion.
    publish(
        version(QStringLiteral("1.0"),
                fileEntry(QStringLiteral("ancient.txt"), QStringLiteral("./"), "ancient")) +
        version(QStringLiteral("1.2"),
                fileEntry(QStringLiteral("QuelmVantrelPro"), QStringLiteral("./"), "new program") +
                    fileEntry(QStringLiteral("README.txt"), QStringLiteral("docs/"), "readme 1.2") +
                    fileEntry(QStringLiteral("notes.txt"), QString(), "downloaded only") +
                    QStringLiteral("<delete path=\"obsolete.dat\"/><delete path=\"emptydir\"/>"
                                   "<delete path=\"\"/>") +
                    archiveEntry(QStringLiteral("qtcomp"), QStringLiteral("tool.qtcomp"),
                                 QStringLiteral("bin/"), QStringLiteral("tool"), packedTool) +
                    archiveEntry(QStringLiteral("tar.gz"), QStringLiteral("extras.tar.gz"),
                                 QStringLiteral("extras/"), QStringLiteral("extras"),
                                 "not unpacked")) +
        version(QStringLiteral("1.3"),
                fileEntry(QStringLiteral("README.txt"), QStringLiteral("docs/"), "readme 1.3",
                          QStringLiteral("/files/1.3/README.txt"))) +
        version(QStringLiteral("1.1"), QString()));

    RecordingUpdater& u = run();

    // On failure, the recorded messages are printed to explain it.
    ASSERT_EQ(u.state(), UpdateVantrelPro::Finished) << u.messages.join('\n').toStdString();
    EXPECT_TRUE(u.messages.isEmpty());
    // The last version element, whatever its number.
    EXPECT_EQ(u.newVersion(), QStringLiteral("1.1"));
    EXPECT_EQ(TestFiles::readAll(installed("QuelmVantrelPro")), "new program");
    // The replaced program keeps the mode it had before.
    EXPECT_EQ(modeOf(installed("QuelmVantrelPro")), program);
    EXPECT_EQ(TestFiles::readAll(installed("docs/README.txt")), "readme 1.3");
    EXPECT_EQ(TestFiles::readAll(installed("bin/tool")), tool);
    // The unpacked tool, new under bin/, gets read and execute for everyone.
    EXPECT_EQ(modeOf(installed("bin/tool")), readAndRun);
    for (const char* absent : {"obsolete.dat", "emptydir", "notes.txt", "ancient.txt", "extras"})
        EXPECT_FALSE(QFileInfo::exists(installed(QString::fromLatin1(absent)))) << absent;
    // Version 1.0 is skipped entirely, so its file is never even requested.
    EXPECT_FALSE(server.requests().contains(QStringLiteral("/files/ancient.txt")));
    // After a successful update nothing is left in the work folder.
    EXPECT_TRUE(QDir(work.path()).isEmpty())
        << snapshot(work.path()).keys().join(' ').toStdString();

    const QString log = u.updateWindow()->log();
    // The log lines are checked in the updater's own French wording.
    for (const char* line :
         {"Téléchargement : README.txt", "Installation : README.txt", "Suppression : obsolete.dat",
          "Décompression : tool.qtcomp", "Décompression : extras.tar.gz"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(u.updateWindow()->status(), QStringLiteral("Mise à jour réussie !"));
    // After success only the OK button is visible; Cancel is hidden.
    EXPECT_TRUE(u.updateWindow()
                    ->findChild<QPushButton*>(QStringLiteral("okButton"))
                    ->isVisibleTo(u.updateWindow()));
    EXPECT_FALSE(u.updateWindow()
                     ->findChild<QPushButton*>(QStringLiteral("cancelButton"))
                     ->isVisibleTo(u.updateWindow()));
}

namespace
{
// The bytes of a real program of the system, which runs without arguments.
QByteArray systemProgram()
{
    // Returns the bytes of the first executable true found, or an empty array when there is none,
    // which fails the test's precondition.
    for (const char* path : {"/usr/bin/true", "/bin/true"})
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return TestFiles::readAll(QString::fromLatin1(path));
    return {};
}
} // namespace

// The installed package keeps its programs in bin/ (the folder the main
// program hands the updater), its libraries in lib/ and its files in
// share/. Whatever mode a program had, or if it is new, the update leaves
// every program runnable; other files do not become programs.
TEST_F(UpdateFlow, EveryProgramOfTheInstalledLayoutRunsAfterTheUpdate)
{
    const QByteArray binary = systemProgram();
    ASSERT_FALSE(binary.isEmpty());
    QDir prefix(install.path());
    for (const char* folder : {"bin", "lib", "share/quelmvantrelpro"})
        ASSERT_TRUE(prefix.mkpath(QString::fromLatin1(folder)));
    // The updater is given bin/ as its folder, so ./ in the entries means bin/.
    installDir = prefix.filePath(QStringLiteral("bin"));
    // The main program as the package installed it, the updater as an
    // older update left it: without its execute bit.
    ASSERT_TRUE(TestFiles::writeAll(installed("bin/QuelmVantrelPro"), "old program"));
    QFile::setPermissions(installed("bin/QuelmVantrelPro"), program);
    ASSERT_TRUE(TestFiles::writeAll(installed("bin/vantrelupdate"), "old updater"));
    // The old updater has read bits only and no execute bits.
    QFile::setPermissions(
        installed("bin/vantrelupdate"),
        readAndRun & ~(QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    // A shell script, runnable through its #! line.
    const QByteArray script = "#!/bin/sh\nexit 0\n";
    publish(
        version(QStringLiteral("1.2"),
                fileEntry(QStringLiteral("QuelmVantrelPro"), QStringLiteral("./"), binary) +
                    fileEntry(QStringLiteral("vantrelupdate"), QStringLiteral("./"), binary) +
                    fileEntry(QStringLiteral("quelmtool"), QStringLiteral("./"), binary) +
                    fileEntry(QStringLiteral("quelm-open"), QStringLiteral("./"), script) +
                    fileEntry(QStringLiteral("notes.txt"), QStringLiteral("./"), "not a program")));

    RecordingUpdater& u = run();

    ASSERT_EQ(u.state(), UpdateVantrelPro::Finished) << u.messages.join('\n').toStdString();
    // Each of the four must run and exit with 0 after the update. This includes the updater, which
    // had lost its execute bits, and the new tool, which had no mode before.
    for (const char* name : {"QuelmVantrelPro", "vantrelupdate", "quelmtool", "quelm-open"}) {
        const QString path = installed(QStringLiteral("bin/") + QString::fromLatin1(name));
        // At least read and execute for everyone, whatever other bits the file has.
        EXPECT_EQ(modeOf(path) & readAndRun, readAndRun) << name;
        QProcess run;
        run.start(path, {});
        ASSERT_TRUE(run.waitForFinished(30000)) << name;
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(run.exitCode(), 0) << name;
    }
    EXPECT_EQ(modeOf(installed("bin/QuelmVantrelPro")), program) << "its own mode, kept";
    // A new file that is not a program gets the ordinary mode with no execute bit.
    EXPECT_EQ(modeOf(installed("bin/notes.txt")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther);
}

namespace
{
// Runs one of the release scripts; its exit code, with what it printed.
int runScript(const QString& name, const QStringList& arguments, QByteArray* output = nullptr)
{
    // Runs a script from the source tree's scripts folder with standard output and error merged.
    // It returns -1 after 60 s without an end or after a crash, and otherwise the exit code; the
    // output is read only once the script has finished.
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(QUELM_SOURCE_DIR "/scripts/") + name, arguments);
    if (!script.waitForFinished(60000))
        return -1;
    if (output)
        *output = script.readAll();
    return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
}
} // namespace

TEST_F(UpdateFlow, AReleaseSignedByTheScriptsInstallsItsFolderAsItIs)
{
    QTemporaryDir keys;
    QTemporaryDir site;
    const QString secret = keys.filePath(QStringLiteral("release.key"));
    QByteArray said;
    // The key script writes the secret key and a .pub file beside it.
    ASSERT_EQ(runScript(QStringLiteral("make-release-key"), {secret}, &said), 0) << said.data();
    // The secret key is readable and writable by its owner only.
    EXPECT_EQ(modeOf(secret), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray secretText = TestFiles::readAll(secret);
    // A second key never replaces the first.
    EXPECT_NE(runScript(QStringLiteral("make-release-key"), {secret}), 0);
    EXPECT_EQ(TestFiles::readAll(secret), secretText);
    // The .pub file holds the public key in base64, and it must decode to 32 bytes.
    publicKey = QByteArray::fromBase64(TestFiles::readAll(secret + QStringLiteral(".pub")));
    ASSERT_EQ(publicKey.size(), 32);

    // The release covers a nested path, a name with a space and an ampersand, a 70000-byte file
    // and an empty file.
    const QMap<QString, QByteArray> release = {
        {QStringLiteral("QuelmVantrelPro"), "new program"},
        {QStringLiteral("doc/EN/HTML/index.html"), "<html>help</html>"},
        {QStringLiteral("demo/a tune & more.wav"), QByteArray(70000, '\x7f')},
        {QStringLiteral("empty.txt"), QByteArray()},
    };
    const QDir folder(site.filePath(QStringLiteral("1.2")));
    for (auto it = release.cbegin(); it != release.cend(); ++it) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(it.key())).path()));
        ASSERT_TRUE(TestFiles::writeAll(folder.filePath(it.key()), it.value()));
        // Each file is served under its percent-encoded path with slashes kept, so demo/a tune &
        // more.wav becomes /1.2/demo/a%20tune%20%26%20more.wav.
        server.serve(QStringLiteral("/1.2/") + QString::fromLatin1(QUrl::toPercentEncoding(
                                                   it.key(), QByteArrayLiteral("/"))),
                     it.value());
    }
    ASSERT_TRUE(TestFiles::writeAll(installed(QStringLiteral("old.txt")), "obsolete"));
    // Signs the folder as version 1.2, with files fetched below the given base URL and old.txt
    // listed for deletion.
    ASSERT_EQ(runScript(QStringLiteral("sign-release"),
                        {folder.path(), QStringLiteral("--key"), secret,
                         QStringLiteral("--version"), QStringLiteral("1.2"),
                         QStringLiteral("--url"), server.url(QStringLiteral("/1.2")).toString(),
                         QStringLiteral("--delete"), QStringLiteral("old.txt")},
                        &said),
              0)
        << said.data();
    // The script writes the manifest and its .sig beside the release folder.
    const QString manifest = site.filePath(QStringLiteral("qlc-pro-win.update.xml"));
    server.serve(QStringLiteral("/update.xml"), TestFiles::readAll(manifest));
    server.serve(QStringLiteral("/update.xml.sig"),
                 TestFiles::readAll(manifest + QStringLiteral(".sig")));

    RecordingUpdater& u = run();

    ASSERT_EQ(u.state(), UpdateVantrelPro::Finished) << u.messages.join('\n').toStdString();
    EXPECT_EQ(u.newVersion(), QStringLiteral("1.2"));
    for (auto it = release.cbegin(); it != release.cend(); ++it)
        EXPECT_EQ(TestFiles::readAll(installed(it.key())), it.value()) << it.key().toStdString();
    EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("old.txt"))));
    EXPECT_FALSE(secretText.isEmpty());
    // The published manifest must not carry the secret key's text.
    EXPECT_FALSE(TestFiles::readAll(manifest).contains(secretText.trimmed()));
}

TEST_F(UpdateFlow, FollowsARedirectionOnTheSameServer)
{
    TestUpdateServer::Answer moved;
    moved.status = 302;
    // /files/moved answers 302 to /files/real on the same server.
    moved.location = "/files/real";
    server.answer(QStringLiteral("/files/moved"), moved);
    const QString entry = fileEntry(QStringLiteral("data.bin"), QStringLiteral("./"), "payload",
                                    QStringLiteral("/files/real"));
    // The entry keeps the hash and size of the real payload but points at the moved URL.
    publish(version(QStringLiteral("1.2"), QString(entry).replace(QStringLiteral("/files/real"),
                                                                  QStringLiteral("/files/moved"))));

    RecordingUpdater& u = run();

    ASSERT_EQ(u.state(), UpdateVantrelPro::Finished) << u.messages.join('\n').toStdString();
    EXPECT_EQ(TestFiles::readAll(installed("data.bin")), "payload");
}

TEST_F(UpdateFlow, WhenNothingIsNewerOkOnlyRestartsTheProgramFromTheInstallFolder)
{
    // Stand-in for the main program: it leaves a mark where it runs from.
    ASSERT_TRUE(TestFiles::writeAll(installed("QuelmVantrelPro"),
                                    "#!/bin/sh\necho started > \"$(dirname \"$0\")/started\"\n"));
    QFile::setPermissions(installed("QuelmVantrelPro"), program);
    // Only version 1.0 is listed, while 1.2 is installed, so nothing is newer.
    publish(version(QStringLiteral("1.0"),
                    fileEntry(QStringLiteral("QuelmVantrelPro"), QStringLiteral("./"), "x")));
    const auto before = snapshot(install.path());

    RecordingUpdater& u = run(QStringLiteral("1.2"));
    ASSERT_EQ(u.state(), UpdateVantrelPro::Finished) << u.messages.join('\n').toStdString();
    // Nothing changed in the install folder, and only the manifest and its signature were fetched.
    EXPECT_EQ(snapshot(install.path()), before);
    EXPECT_EQ(server.requests(),
              QStringList({QStringLiteral("/update.xml"), QStringLiteral("/update.xml.sig")}));

    QSignalSpy ended(&u, &UpdateVantrelPro::updateEnded);
    // Clicking OK emits updateEnded once and launches the program from the install folder, which
    // leaves its mark.
    u.updateWindow()->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(waitUntil([this] { return QFile::exists(installed("started")); }));
}

TEST_F(UpdateFlow, CancelStopsTheDownloadAndClearsTheWorkFolder)
{
    TestUpdateServer::Answer slow;
    slow.body = QByteArray(4000, 'x');
    // The entry states 8000 bytes, and the stalled answer announces 8000 but sends 4000, so the
    // download never ends on its own.
    slow.stall = true;
    server.answer(QStringLiteral("/files/big.bin"), slow);
    publish(version(
        QStringLiteral("1.2"),
        QStringLiteral("<file name=\"big.bin\"><url>%1</url><path>./</path><sha256>%2</sha256>"
                       "<size>8000</size></file>")
            .arg(server.url(QStringLiteral("/files/big.bin")).toString(),
                 QString(64, QLatin1Char('0')))));
    RecordingUpdater& u = start();
    QSignalSpy ended(&u, &UpdateVantrelPro::updateEnded);
    u.connexionRequest();
    // Waits until the request has reached the server, so the cancel hits a download in progress.
    ASSERT_TRUE(
        waitUntil([this] { return server.requests().contains(QStringLiteral("/files/big.bin")); }));

    // The click acts at once, so the state is checked without waiting.
    u.updateWindow()->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();

    EXPECT_EQ(u.state(), UpdateVantrelPro::Cancelled);
    EXPECT_EQ(ended.count(), 1);
    // Cancelling removes the partial download, and the install folder stays as empty as it
    // started.
    EXPECT_TRUE(QDir(work.path()).isEmpty());
    EXPECT_TRUE(QDir(install.path()).isEmpty());
}

TEST_F(UpdateFlow, OnlyTheRightAccessCodeSwitchesToTheTestManifest)
{
    struct Case {
        const char* code;
        const char* message;
        const char* manifest;
    };
    // Only the exact, case-sensitive code switches to /test.xml. The lower-case variant keeps
    // /update.xml and gets the unknown-code message.
    for (const Case& c : {Case{"PassePartout", "Test en cours !", "/test.xml"},
                          Case{"passepartout", "Code Inconnu !", "/update.xml"}}) {
        SCOPED_TRACE(c.code);
        RecordingUpdater& u = start();
        // The count before connecting, so the wait below sees this updater's own request.
        const qsizetype asked = server.requests().size();
        u.checkAccessCode(QString::fromLatin1(c.code));
        u.connexionRequest();
        ASSERT_TRUE(waitUntil([&] { return server.requests().size() > asked; }));
        EXPECT_EQ(server.requests().last(), QString::fromLatin1(c.manifest));
        EXPECT_EQ(u.messages.value(0), QString::fromUtf8(c.message));
        // No message may echo the code, in any letter case.
        for (const QString& message : u.messages)
            EXPECT_FALSE(message.contains(QStringLiteral("PassePartout"), Qt::CaseInsensitive));
        // Ends the connection before the next start replaces this updater.
        u.connexionCanceled();
    }
}

// Each case spoils one thing in an otherwise good update of the program file.
struct RefusedCase {
    const char* name;
    // Sets up the server and fixture for the case. It runs before the install folder is
    // snapshotted.
    std::function<void(class RefusedUpdate&)> arrange;
    const char* message; // part of what the user is told, in the source language
};

// Exposes the fixture's protected members to the case functions, which are free lambdas and could
// not reach them otherwise.
class RefusedUpdate : public UpdateFlow, public ::testing::WithParamInterface<RefusedCase>
{
public:
    // A good update of the program, plus what the case adds to the same version.
    QByteArray publishWith(const QString& extra)
    {
        return publish(
            version(QStringLiteral("1.2"), fileEntry(QStringLiteral("QuelmVantrelPro"),
                                                     QStringLiteral("./"), "new program") +
                                               extra));
    }
    TestUpdateServer& httpServer() { return server; }
    TestReleaseKey& releaseKey() { return key; }
    QString fileOf(const QString& name, const QString& path, const QByteArray& bytes)
    {
        return fileEntry(name, path, bytes);
    }
    QString archiveOf(const QString& install, const QByteArray& bytes)
    {
        return archiveEntry(QStringLiteral("qtcomp"), QStringLiteral("lib.qtcomp"), install,
                            QStringLiteral("lib.so"), bytes);
    }
    QString installPath() const { return install.path(); }
    // A 200 ms stall interval, so a stalled download is noticed quickly.
    void watchStallsClosely() { stallInterval = 200; }
    void limitTimeClosely()
    {
        // The trickling bodies take far longer than this: 3000 bytes at 20 ms each take 60 s, and
        // 5 bytes at 2000 ms each take 10 s.
        timeLimit = 300;
        timeLimitRate = qint64(1) << 40;
    }
    // A folder outside the install folder; every case expects it to stay empty.
    QString outside() const { return elsewhere.path(); }

protected:
    QTemporaryDir elsewhere;
};

TEST_P(RefusedUpdate, EndsWithAMessageAndInstallsNothing)
{
    ASSERT_TRUE(TestFiles::writeAll(installed("QuelmVantrelPro"), "old program"));
    // Arranging comes before the snapshot, so anything it creates, such as a link, is part of the
    // expected state.
    GetParam().arrange(*this);
    const auto before = snapshot(install.path());

    RecordingUpdater& u = run();

    EXPECT_EQ(u.state(), UpdateVantrelPro::Failed);
    ASSERT_FALSE(u.messages.isEmpty());
    // The last message must contain the case's text, ignoring letter case.
    EXPECT_TRUE(
        u.messages.last().contains(QString::fromUtf8(GetParam().message), Qt::CaseInsensitive))
        << u.messages.last().toStdString();
    // A refused update leaves the install folder as it was, the work folder empty and the outside
    // folder untouched.
    EXPECT_EQ(snapshot(install.path()), before);
    EXPECT_TRUE(QDir(work.path()).isEmpty())
        << snapshot(work.path()).keys().join(' ').toStdString();
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

namespace
{
TestUpdateServer::Answer answer(int status, const QByteArray& location = {}, bool stall = false)
{
    // The body is 3000 'r' bytes unless a location is given, in which case it is empty.
    return TestUpdateServer::Answer{
        status, location.isEmpty() ? QByteArray(3000, 'r') : QByteArray(), location, stall};
}

// A body of size bytes, sent at once (with or without its length) or one
// byte every 20 ms.
TestUpdateServer::Answer body(qsizetype size, bool announced, int trickle = 0)
{
    TestUpdateServer::Answer a;
    a.body = QByteArray(size, 'b');
    a.unannounced = !announced;
    a.trickle = trickle;
    return a;
}

const RefusedCase refusedCases[] = {
    {"TamperedFile",
     [](RefusedUpdate& t) {
         // The manifest hashes "genuine" while the server sends "GENUINE", so the bytes differ
         // from the stated hash.
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "genuine"));
         t.httpServer().serve(QStringLiteral("/files/lib.so"), "GENUINE");
     },
     "ne correspond pas à son empreinte"},
    {"FileWithoutChecksum",
     [](RefusedUpdate& t) {
         // The entry has neither a sha256 nor a size.
         t.publishWith(QStringLiteral("<file name=\"lib.so\"><url>%1</url><path>./</path></file>")
                           .arg(t.httpServer().url(QStringLiteral("/lib.so")).toString()));
     },
     "Aucune empreinte"},
    {"DamagedArchive",
     [](RefusedUpdate& t) {
         // A length header followed by bytes that are not a zlib stream. The archive entry's own
         // hash and size match these bytes, so only the unpacking fails.
         t.publishWith(
             t.archiveOf(QStringLiteral("./"), QByteArray::fromHex("00001000") + "garbage"));
     },
     "endommagée"},
    {"ManifestSignedByAnotherKey",
     [](RefusedUpdate& t) {
         const QByteArray xml = t.publishWith(QString());
         // Signed by a freshly made key rather than the one the updater trusts.
         t.httpServer().serve(QStringLiteral("/update.xml.sig"), TestReleaseKey().sign(xml));
     },
     "signature valide"},
    {"ManifestChangedAfterSigning",
     [](RefusedUpdate& t) {
         const QByteArray xml = t.publishWith(QString());
         // A single comment added after signing is enough to break the signature.
         t.httpServer().serve(QStringLiteral("/update.xml"), xml + "<!-- -->");
     },
     "signature valide"},
    {"UnsignedManifest",
     [](RefusedUpdate& t) {
         t.publishWith(QString());
         // The signature URL answers 404.
         t.httpServer().answer(QStringLiteral("/update.xml.sig"), answer(404));
     },
     "signature valide"},
    {"ManifestNotFound",
     [](RefusedUpdate& t) { t.httpServer().answer(QStringLiteral("/update.xml"), answer(404)); },
     "échec de la connexion"},
    {"FileAboveTheInstallFolder",
     [](RefusedUpdate& t) {
         // The path climbs above the install folder.
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("../"), "x"));
     },
     "hors du dossier"},
    {"FileAtAnAbsolutePath",
     [](RefusedUpdate& t) {
         // An absolute path into the outside folder.
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), t.outside() + QStringLiteral("/"), "x"));
     },
     "hors du dossier"},
    {"FileNamedWithAFolder",
     [](RefusedUpdate& t) {
         // A file name of .. would resolve to the install folder's parent.
         t.publishWith(t.fileOf(QStringLiteral(".."), QStringLiteral("./"), "x"));
     },
     "hors du dossier"},
    {"FileThroughALinkLeavingTheFolder",
     [](RefusedUpdate& t) {
         // plugins is a link inside the install folder that leads to the outside folder; the
         // snapshot taken afterwards includes it.
         QFile::link(t.outside(), QDir(t.installPath()).filePath(QStringLiteral("plugins")));
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("plugins/"), "x"));
     },
     "hors du dossier"},
    {"DeletionAboveTheInstallFolder",
     [](RefusedUpdate& t) { t.publishWith(QStringLiteral("<delete path=\"a/../../victim\"/>")); },
     "hors du dossier"},
    {"ArchiveToAnAbsolutePath",
     [](RefusedUpdate& t) {
         // A valid packed archive whose install path is absolute and outside.
         QByteArray packed = qCompress(QByteArray("x"));
         t.publishWith(t.archiveOf(t.outside() + QStringLiteral("/"), packed));
     },
     "hors du dossier"},
    {"FileNotFound",
     [](RefusedUpdate& t) {
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "x"));
         // The file's URL answers 404, and the message must quote the status.
         t.httpServer().answer(QStringLiteral("/files/lib.so"), answer(404));
     },
     "404"},
    {"StallingServer",
     [](RefusedUpdate& t) {
         t.watchStallsClosely();
         // Half of what the entry states comes, then nothing.
         t.publishWith(
             t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), QByteArray(6000, 'r')));
         // The entry states 6000 bytes; the stalled answer announces 6000 and sends 3000, then
         // nothing more.
         t.httpServer().answer(QStringLiteral("/files/lib.so"), answer(200, {}, true));
     },
     "n'envoie plus rien"},
    {"FileWithoutSize",
     [](RefusedUpdate& t) {
         // The one-byte x has size 1, so removing this element leaves no size.
         t.publishWith(QString(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "x"))
                           .remove(QStringLiteral("<size>1</size>")));
     },
     "Aucune taille"},
    {"ManifestAboveTheCapAnnounced",
     [](RefusedUpdate& t) {
         // One byte over the cap, announced in Content-Length; the expected message gives the cap
         // as 1048576 bytes.
         t.httpServer().answer(QStringLiteral("/update.xml"),
                               body(UpdateManifest::maximumSize + 1, true));
     },
     "1048576 octets"},
    {"ManifestAboveTheCapUnannounced",
     [](RefusedUpdate& t) {
         // The same size with no Content-Length, so the excess shows only while reading.
         t.httpServer().answer(QStringLiteral("/update.xml"),
                               body(UpdateManifest::maximumSize + 1, false));
     },
     "1048576 octets"},
    {"FileLargerThanStatedAnnounced",
     [](RefusedUpdate& t) {
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "12345"));
         // The entry states 5 bytes, but the server sends 200000.
         t.httpServer().answer(QStringLiteral("/files/lib.so"), body(200000, true));
     },
     "plus que les 5 octets attendus"},
    {"FileLargerThanStatedUnannounced",
     [](RefusedUpdate& t) {
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "12345"));
         t.httpServer().answer(QStringLiteral("/files/lib.so"), body(200000, false));
     },
     "plus que les 5 octets attendus"},
    {"FileSmallerThanStated",
     [](RefusedUpdate& t) {
         // Stating 6 bytes for a 5-byte file makes the download end short, and the hash check
         // reports it.
         t.publishWith(
             QString(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "12345"))
                 .replace(QStringLiteral("<size>5</size>"), QStringLiteral("<size>6</size>")));
     },
     "ne correspond pas à son empreinte"},
    {"TricklingManifest",
     [](RefusedUpdate& t) {
         t.limitTimeClosely();
         // 3000 bytes at one every 20 ms take 60 s.
         t.httpServer().answer(QStringLiteral("/update.xml"), body(3000, true, 20));
     },
     "pas terminé après"},
    {"TricklingFile",
     [](RefusedUpdate& t) {
         t.limitTimeClosely();
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "12345"));
         // 5 bytes at one every 2000 ms take 10 s.
         t.httpServer().answer(QStringLiteral("/files/lib.so"), body(5, true, 2000));
     },
     "pas terminé après"},
    {"RedirectionToAnotherHost",
     [](RefusedUpdate& t) {
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "x"));
         QUrl elsewhere = t.httpServer().url(QStringLiteral("/files/lib.so"));
         elsewhere.setHost(QStringLiteral("localhost"));
         t.httpServer().answer(QStringLiteral("/files/lib.so"), answer(302, elsewhere.toEncoded()));
     },
     "redirection refusée"},
    {"EndlessRedirections",
     [](RefusedUpdate& t) {
         t.publishWith(t.fileOf(QStringLiteral("lib.so"), QStringLiteral("./"), "x"));
         // The URL redirects to itself, so the redirections never end.
         t.httpServer().answer(QStringLiteral("/files/lib.so"), answer(302, "/files/lib.so"));
     },
     "redirect"},
};
} // namespace

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Updater, RefusedUpdate, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });
