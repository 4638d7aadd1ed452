/*
 * Drives the version check against a local HTTP server. SetUp publishes a newer, an equal, an
 * older and an unreadable answer under fixed paths, and `check` calls the check with or without
 * the question to the user. Each test creates a MessageBoxAnswerer, which records the text of
 * every box it answers. It then compares the return value (whether an install is to start) and the
 * upToDate flag written back through the reference. PageRecorder takes over https URLs so that the
 * news page is recorded instead of opened.
 */
#include "KAuxQT.h"
#include "MessageBoxAnswerer.h"
#include "TestHttpServer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The running version that each published one is compared with: "1.2" is newer, "1.1" is equal and
// "1.0.9" is older.
const QString Version = QStringLiteral("1.1 (2009-02-17)");
const QString Title = QStringLiteral("Quelm Vantrel Pro");
// Name of the temporary download file. The first test checks after every case that no file of this
// name is left in the temp folder.
const QString TmpName = QStringLiteral("qlc_update_test.tmp");

// Records the pages handed to the browser instead of opening them.
class PageRecorder : public QObject
{
    Q_OBJECT

public:
    // The slot is looked up by name, so `open` must stay a slot. The destructor unregisters it, so
    // later code gets the default https handling again.
    PageRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~PageRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

class VersionCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server must be listening before answers are registered and before url() builds the
        // addresses that check() uses.
        ASSERT_TRUE(server.isListening());
        // The extra lines follow the version line, so "/newer" also carries a date and a notes
        // line, which the question is expected to quote.
        publish(QStringLiteral("/newer"), "1.2", "\ndate=2024-05-01\nnotes=Export plus rapide.");
        publish(QStringLiteral("/same"), "1.1", "");
        publish(QStringLiteral("/older"), "1.0.9", "");
        // A 200 reply whose body lacks the header line. It must count as a failed check, not as up
        // to date.
        server.answer(QStringLiteral("/garbage"), {200, "<html>Bienvenue</html>", {}, false});
    }

    void publish(const QString& path, const QByteArray& version, const QByteArray& more)
    {
        // The body is the header line, then "version=" plus the value, then any extra lines, then
        // a closing newline. For example, "/same" ends with "version=1.1\n".
        server.answer(path, {200, "QUELM-VERSION 1\nversion=" + version + more + "\n", {}, false});
    }

    // Returns whether an install is to start. The check itself writes upToDate, so callers seed it
    // with the opposite value to prove it was set.
    bool check(const QString& path, bool ask, bool& upToDate)
    {
        return KAuxQT::versionCheckUp(upToDate, Version, server.url(path), Title,
                                      QStringLiteral("news.quelm.example"),
                                      QStringLiteral("/article-93-.html"), TmpName, nullptr, ask);
    }

    TestHttpServer server;
};

} // namespace

TEST_F(VersionCheck, WithoutAskingOnlyANewerVersionIsToBeInstalled)
{
    struct Case {
        QString path;
        bool install;
        bool upToDate;
    };
    const QList<Case> cases = {
        {QStringLiteral("/newer"), true, false},    {QStringLiteral("/same"), false, true},
        {QStringLiteral("/older"), false, true},    {QStringLiteral("/garbage"), false, false},
        {QStringLiteral("/missing"), false, false},
    };
    for (const Case& c : cases) {
        MessageBoxAnswerer answerer;
        // Seeded with the opposite of the expected value, so an untouched flag fails the assertion
        // below.
        bool upToDate = !c.upToDate;
        EXPECT_EQ(check(c.path, false, upToDate), c.install) << c.path.toStdString();
        EXPECT_EQ(upToDate, c.upToDate) << c.path.toStdString();
        // Without asking, no box may appear, not even for a missing or unreadable answer.
        EXPECT_TRUE(answerer.texts().isEmpty()) << c.path.toStdString();
        EXPECT_FALSE(QFile::exists(QDir::temp().filePath(TmpName)));
    }
}

TEST_F(VersionCheck, AskingLetsTheUserAcceptOrPutOff)
{
    for (auto [answer, install] :
         {std::pair{QMessageBox::YesRole, true}, std::pair{QMessageBox::NoRole, false}}) {
        // The answerer presses the given role on the first box it meets.
        MessageBoxAnswerer answerer({answer});
        bool upToDate = true;
        EXPECT_EQ(check(QStringLiteral("/newer"), true, upToDate), install);
        // Seeded true and expected false: a newer version clears the flag whatever the user
        // answers.
        EXPECT_FALSE(upToDate);
        ASSERT_EQ(answerer.texts().size(), 1);
        EXPECT_TRUE(answerer.texts()[0].contains(QStringLiteral("1.2")));
        EXPECT_TRUE(answerer.texts()[0].contains(QStringLiteral("Export plus rapide.")));
    }
}

TEST_F(VersionCheck, NewsPageOpensInTheBrowserAndTheQuestionComesBack)
{
    PageRecorder browser;
    // The help role comes first: it opens the news page and brings the question back, which yes
    // then answers. This gives two texts.
    MessageBoxAnswerer answerer({QMessageBox::HelpRole, QMessageBox::YesRole});
    bool upToDate = false;

    EXPECT_TRUE(check(QStringLiteral("/newer"), true, upToDate));
    EXPECT_EQ(answerer.texts().size(), 2);
    // The page URL is built from the host and path arguments passed in check().
    EXPECT_EQ(browser.opened,
              QList<QUrl>{QUrl(QStringLiteral("https://news.quelm.example/article-93-.html"))});
}

TEST_F(VersionCheck, AskingShowsNothingWhenUpToDateButWarnsOfAFailedCheck)
{
    {
        MessageBoxAnswerer answerer;
        bool upToDate = false;
        EXPECT_FALSE(check(QStringLiteral("/same"), true, upToDate));
        EXPECT_TRUE(upToDate);
        EXPECT_TRUE(answerer.texts().isEmpty());
    }
    // "/missing" has no registered answer. Both it and "/garbage" must show exactly one warning
    // and leave upToDate false.
    for (const QString& path : {QStringLiteral("/missing"), QStringLiteral("/garbage")}) {
        MessageBoxAnswerer answerer;
        bool upToDate = true;
        EXPECT_FALSE(check(path, true, upToDate));
        EXPECT_FALSE(upToDate);
        EXPECT_EQ(answerer.texts().size(), 1) << path.toStdString();
    }
}

#include "VersionCheckTest.moc"
