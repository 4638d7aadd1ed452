/*
 * Tests the HTTP download dialog against a local TestHttpServer. The fixture registers a canned
 * answer for each path, and each test fetches one of them into a temporary folder, then checks the
 * returned text, the file on disk and how often the server was asked for a path. A successful call
 * returns the destination path itself, and any other string counts as a failure message, so the
 * checks compare the result with the destination. Failure cases also check that an older file at
 * the destination stays untouched and that no partial file is left beside it.
 */
#include "DlgHttpDownLoad.h"
#include "TestFiles.h"
#include "TestHttpServer.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Host = QStringLiteral("127.0.0.1");

// Builds distinct text ("0 1 2 ..."), so that a partial or reordered copy compares unequal to it.
QByteArray fileBody()
{
    QByteArray body;
    // The loop stops once the size reaches 300 * 1024 = 307200 bytes; the last number and its
    // space can push it slightly past that.
    for (int i = 0; body.size() < 300 * 1024; ++i)
        body += QByteArray::number(i) + ' ';
    return body;
}

// Serves "/file", a chain "/hop/N" -> "/hop/N-1" -> ... -> "/hop/0" (the
// file), a redirect to another host name, and a stalled answer.
class Downloads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(dir.isValid());
        server.answer(QStringLiteral("/file"), {200, body, {}, false});
        server.answer(QStringLiteral("/hop/0"), {200, body, {}, false});
        // Each /hop/i answers 302 to /hop/(i-1), so /hop/5 needs five redirects before /hop/0
        // serves the file, and /hop/6 needs six.
        for (int i = 1; i <= 6; ++i)
            server.answer(QStringLiteral("/hop/%1").arg(i),
                          {302, {}, "/hop/" + QByteArray::number(i - 1), false});
        const QByteArray elsewhere =
            "http://localhost:" + QByteArray::number(server.port()) + "/hop/0";
        server.answer(QStringLiteral("/away"), {302, {}, elsewhere, false});
        // The final flag set makes this the stalled answer named above; the failure and cancel
        // tests use it.
        server.answer(QStringLiteral("/stall"), {200, body, {}, true});
        destination = dir.filePath(QStringLiteral("update-1.1.exe"));
    }

    // The static entry point, as the program calls it; the result as text
    // that a failing check can show.
    std::string download(const QString& path)
    {
        return DlgHttpDownLoad::download(server.url(path), destination, Host, nullptr)
            .toStdString();
    }

    QStringList filesInFolder() const
    {
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would also show up.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    }

    TestHttpServer server;
    QTemporaryDir dir;
    QString destination;
    const QByteArray body = fileBody();
};

} // namespace

TEST_F(Downloads, FileArrivesWholeAtTheDestination)
{
    EXPECT_EQ(download(QStringLiteral("/file")), destination.toStdString());
    EXPECT_EQ(TestFiles::readAll(destination), body);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("update-1.1.exe")});
}

TEST_F(Downloads, OlderFileIsReplaced)
{
    ASSERT_TRUE(TestFiles::writeAll(destination, "older updater"));
    EXPECT_EQ(download(QStringLiteral("/file")), destination.toStdString());
    EXPECT_EQ(TestFiles::readAll(destination), body);
}

TEST_F(Downloads, FiveRedirectsAreFollowedNotSix)
{
    EXPECT_EQ(download(QStringLiteral("/hop/5")), destination.toStdString());
    EXPECT_EQ(TestFiles::readAll(destination), body);
    ASSERT_TRUE(QFile::remove(destination));
    // Counted before the six-hop attempt, so the check below shows that the failed chain never
    // reached /hop/0.
    const int servedBefore = server.requestCount(QStringLiteral("/hop/0"));

    EXPECT_NE(download(QStringLiteral("/hop/6")), destination.toStdString());
    EXPECT_EQ(server.requestCount(QStringLiteral("/hop/0")), servedBefore);
    EXPECT_FALSE(QFile::exists(destination));
}

TEST_F(Downloads, RedirectToAnotherHostOverPlainHttpIsNotFollowed)
{
    EXPECT_NE(download(QStringLiteral("/away")), destination.toStdString());
    // No request reached /hop/0, so the change of host name alone stopped the chain.
    EXPECT_EQ(server.requestCount(QStringLiteral("/hop/0")), 0);
}

TEST_F(Downloads, FailuresLeaveTheDestinationAsItWas)
{
    // The port is taken and then released, so the URL built from it points at a local port that
    // refuses connections.
    QTcpServer closed; // a port nobody listens on any more refuses connections
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/file").arg(closed.serverPort());
    closed.close();
    struct Case {
        const char* why;
        QString url;
    };
    const QList<Case> cases = {
        {"missing file", server.url(QStringLiteral("/missing"))},
        {"too many redirects", server.url(QStringLiteral("/hop/6"))},
        {"stalled answer", server.url(QStringLiteral("/stall"))},
        {"connection refused", refused},
        {"not a web address", QStringLiteral("ftp://127.0.0.1/file")},
        {"no address", QString()},
    };
    ASSERT_TRUE(TestFiles::writeAll(destination, "older updater"));
    for (const Case& c : cases) {
        DlgHttpDownLoad dialog(nullptr, 200);
        const QString result = dialog.fetch(c.url, destination, Host);
        EXPECT_NE(result, destination) << c.why;
        // A failure must come back as non-empty text, never as an empty string.
        EXPECT_FALSE(result.isEmpty()) << c.why;
        EXPECT_EQ(TestFiles::readAll(destination), "older updater") << c.why;
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("update-1.1.exe")}) << c.why;
    }
}

TEST_F(Downloads, CancelStopsARunningDownload)
{
    DlgHttpDownLoad dialog(nullptr, 600000);
    // Queued, so reject runs from the event loop that fetch drives, after the server has seen the
    // request; this cancels a download that is under way.
    QObject::connect(&server, &TestHttpServer::requested, &dialog, &DlgHttpDownLoad::reject,
                     Qt::QueuedConnection);

    EXPECT_NE(dialog.fetch(server.url(QStringLiteral("/stall")), destination, Host), destination);
    EXPECT_FALSE(QFile::exists(destination));
    // Cancelling leaves no file at all, not even an empty one or a temporary one.
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(Downloads, MissingDestinationFolderIsReportedAtOnce)
{
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/update-1.1.exe"));
    EXPECT_NE(
        DlgHttpDownLoad::download(server.url(QStringLiteral("/file")), nowhere, Host, nullptr),
        nowhere);
    // Zero requests: the missing folder is reported before any connection is made.
    EXPECT_EQ(server.requestCount(QStringLiteral("/file")), 0);
}
