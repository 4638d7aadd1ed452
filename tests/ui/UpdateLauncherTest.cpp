// Fetching and starting the updater from the main program.
#include "DiduzuziDizivaZO.h"
#include "KUpdateLauncher.h"
#include "QLXAction.h"
#include "QuelmUpdateCheck.h"
#include "VantrelParams.h"
#include "MessageBoxAnswerer.h"
#include "TestHttpServer.h"
#include "TestReleaseKey.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStatusBar>
#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

// Opens of the manual-download page, caught instead of starting a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL passed to the desktop services for http, in order of opening.
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

class UpdateLauncher : public ::testing::Test
{
protected:
    // TMPDIR points at the test folder, so the launcher's work folder is made inside it. The
    // updater settings send every request to the local test server and check signatures with the
    // test key. The http handler catches the manual-download page instead of opening a browser.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        qputenv("TMPDIR", temp.path().toUtf8());
        output = temp.filePath(QStringLiteral("arguments.txt"));
        // The "updater": writes the arguments it got, one a line.
        script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + output.toUtf8() + "'\n";
        QSettings store(QStringLiteral("Quelm Media"), QStringLiteral("Quelm Vantrel Pro"));
        store.beginGroup(QStringLiteral("Updater"));
        store.setValue(QStringLiteral("Scheme"), QStringLiteral("http"));
        store.setValue(QStringLiteral("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
        store.setValue(QStringLiteral("UpdaterPath"), QStringLiteral("/up"));
        store.setValue(QStringLiteral("ManualUpdaterPath"), QStringLiteral("/manual"));
        store.setValue(QStringLiteral("PublicKey"), QString::fromLatin1(key.publicKey().toBase64()));
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    }
    // Undoes the handler, the updater settings and TMPDIR so later tests reach the real values
    // again.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QSettings(QStringLiteral("Quelm Media"), QStringLiteral("Quelm Vantrel Pro")).remove(QStringLiteral("Updater"));
        qunsetenv("TMPDIR");
    }
    // The program and its signature are served at /up and at /up.sig, the path of the program with
    // .sig appended.
    void serve(const QByteArray& program, const QByteArray& signature)
    {
        server.answer(QStringLiteral("/up"), {200, program, {}, false});
        server.answer(QStringLiteral("/up.sig"), {200, signature, {}, false});
    }
    QString workFolder() const { return temp.filePath(QStringLiteral(".qlxudttmp")); }

    QTemporaryDir temp;
    TestHttpServer server;
    TestReleaseKey key;
    UrlCatcher catcher;
    QString output;
    QByteArray script;
};

} // namespace

TEST_F(UpdateLauncher, StartsTheSignedUpdaterOnTheProgramFolder)
{
    // The updater is started as a separate process, so the test polls for up to five seconds until
    // the script has written its arguments.
    serve(script, key.sign(script));
    ASSERT_TRUE(KUpdateLauncher::startUpdate(nullptr, QStringLiteral("Quelm Vantrel Pro"),
                                             {QStringLiteral("-c"), QStringLiteral("code")}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output) && QFile(output).size() > 0, 5000);
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The program folder is passed after -p with double quotes around it, and the caller's own
    // arguments come first.
    const QString folder = '"' + QCoreApplication::applicationDirPath() + '"';
    EXPECT_EQ(QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"-c", "code", "-p", folder}));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(workFolder()).constData(), &info), 0);
    // The work folder must be readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(catcher.opened.isEmpty());
}

TEST_F(UpdateLauncher, NeverRunsAnUpdaterWhoseSignatureFails)
{
    // The signature covers other bytes, so the downloaded program must never be run.
    serve(script, key.sign("something else"));
    {
        MessageBoxAnswerer declines({QMessageBox::NoRole});
        EXPECT_FALSE(KUpdateLauncher::startUpdate(nullptr, QStringLiteral("Quelm Vantrel Pro"), {}));
        EXPECT_EQ(declines.texts().size(), 1);
    }
    EXPECT_FALSE(QFile::exists(workFolder() + "/update-1.1"));
    // Gives a wrongly started script time to write its output before the check that none was
    // written.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(output));

    // Yes: the manual download page, and the program is to end.
    MessageBoxAnswerer accepts({QMessageBox::YesRole});
    // With Yes, startUpdate returns true although nothing was run, because the manual download
    // page was opened and the program is to end.
    EXPECT_TRUE(KUpdateLauncher::startUpdate(nullptr, QStringLiteral("Quelm Vantrel Pro"), {}));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().path(), QStringLiteral("/manual"));
}

TEST_F(UpdateLauncher, RefusesAWorkFolderThatIsNotItsOwn)
{
    serve(script, key.sign(script));
    QTemporaryDir elsewhere;
    // The work folder is a symbolic link to another folder. The launcher must refuse it before
    // fetching anything: no request reaches /up and nothing is written through the link.
    ASSERT_TRUE(QFile::link(elsewhere.path(), workFolder()));
    MessageBoxAnswerer declines({QMessageBox::NoRole});
    EXPECT_FALSE(KUpdateLauncher::startUpdate(nullptr, QStringLiteral("Quelm Vantrel Pro"), {}));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(server.requestCount(QStringLiteral("/up")), 0);
}

#include "UpdateLauncherTest.moc"

// Without a server to answer, the check made at start-up leaves a note in
// the status line and lets the program go on; the check asked for from the
// menu says so in a box.
TEST_F(UpdateLauncher, AFailedCheckAtStartUpIsOnlyANoteTheMenusCheckABox)
{
    // A version file path the test server does not serve makes the check fail.
    QSettings(QStringLiteral("Quelm Media"), QStringLiteral("Quelm Vantrel Pro"))
        .setValue(QStringLiteral("Updater/VersionFilePath"), QStringLiteral("/nowhere"));
    DiduzuziDizivaZO* window = DiduzuziDizivaZO::instance();
    window->params()->setUpdateSearch(VantrelParams::UpdateCheckAtStartup);
    window->statusBar()->clearMessage();
    {
        MessageBoxAnswerer answerer;
        // At start-up the failed check returns false and shows no message box; the reason goes to
        // the status line.
        EXPECT_FALSE(checkUpdatesAtStartup(window));
        EXPECT_TRUE(answerer.texts().isEmpty()) << qPrintable(answerer.texts().join('|'));
    }
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(
        QStringLiteral("Recherche de mise à jour impossible : ")))
        << qPrintable(window->statusBar()->currentMessage());

    MessageBoxAnswerer answerer;
    // The same failure from the menu action shows exactly one box.
    window->actions()->action(QLXAction::Update)->trigger();
    ASSERT_EQ(answerer.texts().size(), 1);
    EXPECT_TRUE(answerer.texts()[0].startsWith(
        QStringLiteral("Impossible de vérifier la présence d'une mise à jour.")))
        << qPrintable(answerer.texts()[0]);
}
