/*
 * Tests the helper functions in KAuxQT and the version-file reader KVersionFile, mostly through
 * tables of inputs and expected outputs: logging, decibel and gain conversion, file extensions,
 * picking a project file from the program's arguments, version text, folder removal, opening
 * documents and web pages, and version comparison and parsing. Effects that would reach outside
 * the test are redirected by three local guards: UrlRecorder takes over the desktop URL handlers,
 * FakeHome swaps the HOME variable, and MessageCatcher captures Qt messages. Each guard puts back
 * the previous state in its destructor, so its scope bounds its effect.
 */
#include "KAuxQT.h"
#include "KVersionFile.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Takes the place of the desktop's handlers: nothing is launched.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder()
    {
        // Registers this object's open slot for each scheme the tests may produce; the slot is
        // named by a string, so it must stay declared under Q_SLOTS.
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlRecorder() override
    {
        // Unregisters the same four schemes, so later tests get the default handlers back.
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

// Points the home folder elsewhere for the life of the object.
class FakeHome
{
public:
    // The current HOME is saved before it is overwritten, so the destructor can put it back.
    explicit FakeHome(const QString& path) : m_saved(qgetenv("HOME"))
    {
        qputenv("HOME", path.toUtf8());
    }
    ~FakeHome() { qputenv("HOME", m_saved); }

private:
    QByteArray m_saved;
};

// Collects what reaches Qt's message handler for the life of the object.
class MessageCatcher
{
public:
    // Installs the catcher and keeps the handler it replaced. The list is static because a
    // QtMessageHandler is a plain function with no object to write into. It is cleared so that
    // each catcher starts empty.
    MessageCatcher() : m_previous(qInstallMessageHandler(&catchMessage)) { s_caught.clear(); }
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }
    static inline QList<QPair<QtMsgType, QString>> s_caught;

private:
    static void catchMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        s_caught.append({type, text});
    }
    QtMessageHandler m_previous;
};

bool makeFile(const QString& path)
{
    // Creates any missing parent folders first, so nested test paths can be made in one call;
    // returns false if either step fails.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && TestFiles::writeAll(path, "data");
}

} // namespace

TEST(KAuxQT, LogLinesGoToTheFileAndEchoedOnesToTheMessageHandler)
{
    // The log is closed and its file removed first, so the lines read back start with this test's
    // two lines.
    KAuxQT::closelog();
    QFile::remove(KAuxQT::logPath());
    {
        MessageCatcher messages;
        KAuxQT::log(QStringLiteral("quiet line"));
        KAuxQT::log(QStringLiteral("echoed line"), true);
        // Only the call with echo set reaches the message handler, and it arrives as an info
        // message.
        ASSERT_EQ(MessageCatcher::s_caught.size(), 1);
        EXPECT_EQ(MessageCatcher::s_caught[0].first, QtInfoMsg);
        EXPECT_EQ(MessageCatcher::s_caught[0].second, QStringLiteral("echoed line"));
    }
    // Closed before reading, so the file is read only after the log is done with it.
    KAuxQT::closelog();
    const QList<QByteArray> lines = TestFiles::readAll(KAuxQT::logPath()).split('\n');
    ASSERT_GE(lines.size(), 2);
    // Only the end of each line is checked; whatever the log writes before the text is left
    // unchecked.
    EXPECT_TRUE(lines[0].endsWith(" quiet line"));
    EXPECT_TRUE(lines[1].endsWith(" echoed line"));
}

TEST(KAuxQT, DecibelsAndGainsConvertBothWays)
{
    // The pairs follow gain = 10^(dB/20): 20 dB gives 10, -40 dB gives 0.01, and 6.0206 dB gives
    // about 2.
    const QList<std::pair<double, double>> table = {
        {0.0, 1.0}, {20.0, 10.0}, {-20.0, 0.1}, {-40.0, 0.01}, {6.0206, 2.0}, {-6.0206, 0.5},
    };
    for (auto [dB, gain] : table) {
        // The gain tolerance scales with the gain (1e-6 for 0.01). The dB tolerance is a fixed
        // 1e-3 because 6.0206 only approximates 20·log10(2). The round trip must hold to 1e-9.
        EXPECT_NEAR(KAuxQT::decibelToDouble(dB), gain, gain * 1e-4) << dB;
        EXPECT_NEAR(KAuxQT::doubleToDecibel(gain), dB, 1e-3) << gain;
        EXPECT_NEAR(KAuxQT::doubleToDecibel(KAuxQT::decibelToDouble(dB)), dB, 1e-9) << dB;
    }
}

TEST(KAuxQT, SilenceConvertsToTheFloorNeverToInfinity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, NaN and tiny gains must all give MinDecibel; by the formula 1e-300 would
    // give -6000 dB, but the floor is expected instead.
    for (double gain : {0.0, -0.5, nan, 1e-300})
        EXPECT_EQ(KAuxQT::doubleToDecibel(gain), KAuxQT::MinDecibel) << gain;
    // The other way round, MinDecibel, anything below it, -inf and NaN must all give a gain of
    // exactly 0.
    for (double dB : {KAuxQT::MinDecibel, KAuxQT::MinDecibel - 1.0, -inf, nan})
        EXPECT_EQ(KAuxQT::decibelToDouble(dB), 0.0) << dB;
}

TEST(KAuxQT, ExtensionIsAppendedOnlyWhenMissing)
{
    // The rows show the rules: case is ignored ("SONG.QLPRJ"), a leading dot on the extension is
    // ignored, and only a real final suffix after a dot counts, so "songqlprj" and
    // "song.qlprj.bak" still get the extension; an empty extension changes nothing.
    const QList<std::array<const char*, 3>> table = {
        {"song", "qlprj", "song.qlprj"},
        {"song", ".qlprj", "song.qlprj"},
        {"song.qlprj", "qlprj", "song.qlprj"},
        {"SONG.QLPRJ", "qlprj", "SONG.QLPRJ"},
        {"song.qlprj.bak", "qlprj", "song.qlprj.bak.qlprj"},
        {"songqlprj", "qlprj", "songqlprj.qlprj"},
        {"song", "", "song"},
    };
    for (const auto& [path, extension, expected] : table)
        EXPECT_EQ(KAuxQT::addExtIfNec(QString::fromLatin1(path), QString::fromLatin1(extension)),
                  QString::fromLatin1(expected))
            << path << " + " << extension;
}

TEST(KAuxQT, ProjectFileIsTheFirstExistingProjectArgument)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("song.qlprj"));
    const QString legacy = dir.filePath(QStringLiteral("OLD.QPR"));
    const QString folder = dir.filePath(QStringLiteral("folder.qlprj"));
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(makeFile(project) && makeFile(legacy) && makeFile(notes));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = dir.filePath(QStringLiteral("missing.qlprj"));

    // The first argument that is an existing file with a project extension wins. Options, other
    // extensions, missing paths and folders are passed over, and the upper-case older extension
    // also counts, so {legacy, project} gives legacy because it comes first.
    const QList<std::pair<QStringList, QString>> table = {
        {{}, QString()},
        {{QStringLiteral("-style"), notes, missing, folder}, QString()},
        {{missing, notes, project, legacy}, project},
        {{legacy, project}, legacy},
    };
    for (const auto& [arguments, expected] : table)
        EXPECT_EQ(KAuxQT::searchFileInList(arguments), expected)
            << arguments.join(' ').toStdString();
}

TEST(KAuxQT, VersionTextCarriesTheBuildDate)
{
    // A date in the "Mmm dd yyyy" form, including a space-padded day, becomes yyyy-mm-dd. Any
    // other date goes into the parentheses as it is, and an empty date leaves the number alone.
    const QList<std::array<const char*, 3>> table = {
        {"1.1", "Feb 17 2009", "1.1 (2009-02-17)"},
        {"1.1", "Feb  7 2009", "1.1 (2009-02-07)"},
        {"2.0", "2024-05-01", "2.0 (2024-05-01)"},
        {"2.0", "demain", "2.0 (demain)"},
        {"2.0", "", "2.0"},
    };
    for (const auto& [number, date, expected] : table)
        EXPECT_EQ(KAuxQT::getVersion(QString::fromLatin1(number), QString::fromLatin1(date)),
                  QString::fromLatin1(expected));
    // compare ignores text after the numbers, so the decorated version still equals "1.1".
    EXPECT_EQ(KVersionFile::compare(KAuxQT::getVersion("1.1", "Feb 17 2009"), "1.1"), 0);
}

TEST(KAuxQT, RemovingAFolderTakesEverythingInIt)
{
    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("QuelmMedia"));
    ASSERT_TRUE(makeFile(media + QStringLiteral("/a.wav")));
    // A hidden file deep in nested folders and an empty folder make sure removal is recursive and
    // includes hidden entries.
    ASSERT_TRUE(makeFile(media + QStringLiteral("/deep/er/.hidden")));
    ASSERT_TRUE(QDir().mkpath(media + QStringLiteral("/empty")));

    EXPECT_TRUE(KAuxQT::removeDir(media));
    EXPECT_FALSE(QFileInfo::exists(media));
    // Removing a folder that is already gone still returns true.
    EXPECT_TRUE(KAuxQT::removeDir(media)); // already gone
}

TEST(KAuxQT, RemovingAFolderLeavesTheTargetsOfItsLinks)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    const QString media = dir.filePath(QStringLiteral("media"));
    ASSERT_TRUE(makeFile(outside + QStringLiteral("/keep.wav")));
    ASSERT_TRUE(QDir().mkpath(media));
    // One link sits inside the folder and another is itself the target; removal must delete both
    // links without entering the folder they point to.
    ASSERT_TRUE(QFile::link(outside, media + QStringLiteral("/link")));
    const QString linkToFolder = dir.filePath(QStringLiteral("shortcut"));
    ASSERT_TRUE(QFile::link(outside, linkToFolder));

    EXPECT_TRUE(KAuxQT::removeDir(media));
    EXPECT_TRUE(KAuxQT::removeDir(linkToFolder));

    EXPECT_FALSE(QFileInfo::exists(media));
    // isSymLink is used because exists() would follow a surviving link to its target and report
    // true.
    EXPECT_FALSE(QFileInfo(linkToFolder).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.wav")));
}

TEST(KAuxQT, RemovingRefusesFilesTheHomeFolderAndWhatHoldsIt)
{
    QTemporaryDir dir;
    const QString above = dir.filePath(QStringLiteral("users"));
    const QString home = above + QStringLiteral("/me");
    const QString file = dir.filePath(QStringLiteral("file.txt"));
    ASSERT_TRUE(makeFile(home + QStringLiteral("/settings.ini")));
    ASSERT_TRUE(makeFile(file));
    FakeHome fakeHome(home);

    // Each of these is refused: the home folder, the same folder written with a trailing "/.", the
    // folder holding it, the temporary folder above that, a plain file, and an empty path.
    for (const QString& path :
         {home, home + QStringLiteral("/."), above, dir.path(), file, QString()})
        EXPECT_FALSE(KAuxQT::removeDir(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/settings.ini")));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(KAuxQT, DocumentsAndPagesGoToTheDesktopHandler)
{
    UrlRecorder recorder;
    // Documents are named relative to the program's folder.
    QTemporaryDir docs(QCoreApplication::applicationDirPath() + QStringLiteral("/docXXXXXX"));
    const QString page = docs.filePath(QStringLiteral("FR/HTML/index.html"));
    ASSERT_TRUE(makeFile(page));
    const QString relative = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(page);

    struct Case {
        QString target;
        bool local;
        QUrl opened; // empty: refused
    };
    // Local targets: an existing file, given as a relative or absolute path, opens as a file URL;
    // a missing file or a folder is refused. Web targets: a bare host gets https, an http address
    // is kept with its query, and other schemes are refused.
    const QList<Case> cases = {
        {relative, true, QUrl::fromLocalFile(page)},
        {page, true, QUrl::fromLocalFile(page)},
        {docs.filePath(QStringLiteral("missing.html")), true, {}},
        {docs.path(), true, {}},
        {QStringLiteral("quelm.example/forum"), false,
         QUrl(QStringLiteral("https://quelm.example/forum"))},
        {QStringLiteral("http://quelm.example/a?b=c"), false,
         QUrl(QStringLiteral("http://quelm.example/a?b=c"))},
        {QStringLiteral("file:///etc/passwd"), false, {}},
        {QStringLiteral("javascript:alert(1)"), false, {}},
    };
    for (const Case& c : cases) {
        recorder.opened.clear();
        // The return value must match whether anything was opened, and at most one URL may reach
        // the handler.
        EXPECT_EQ(KAuxQT::openDoc(c.target, c.local), !c.opened.isEmpty())
            << c.target.toStdString();
        EXPECT_EQ(recorder.opened, c.opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{c.opened});
    }
}

TEST(KVersionFile, DottedVersionsCompareNumerically)
{
    // Each row is checked both ways with the sign flipped. Parts compare as numbers ("1.10" >
    // "1.9", "2" < "10"), a missing part equals zero, text after the numbers is ignored, text with
    // no numbers sorts below 0.1, and a part too large for an int still compares greater than 1.
    const QList<std::tuple<const char*, const char*, int>> table = {
        {"1.10", "1.9", 1},
        {"1.2", "1.2.0", 0},
        {"1.2.1", "1.2", 1},
        {"2", "10", -1},
        {"1.1 (2009-02-17)", "1.1", 0},
        {"1.2-beta", "1.2", 0},
        {"abc", "0.1", -1},
        {"", "", 0},
        {"99999999999999999999999", "1", 1},
    };
    for (const auto& [a, b, sign] : table) {
        EXPECT_EQ(KVersionFile::compare(QString::fromLatin1(a), QString::fromLatin1(b)), sign)
            << a << " vs " << b;
        EXPECT_EQ(KVersionFile::compare(QString::fromLatin1(b), QString::fromLatin1(a)), -sign)
            << b << " vs " << a;
    }
}

TEST(KVersionFile, ReadsItsFormatAndNothingElse)
{
    struct Case {
        QByteArray text;
        bool valid;
        QString version;
        QString date;
    };
    // Accepted: a leading byte-order mark, CRLF line ends, comment and blank lines, spaces around
    // keys and values, a different key case and unknown keys; a repeated key keeps its last value.
    // Invalid: another format number, a missing header, a missing or non-numeric version, an HTML
    // error page, and text longer than MaxSize.
    const QList<Case> cases = {
        {"QUELM-VERSION 1\nversion=1.2.0\ndate=2024-05-01\nnotes=Plus rapide.\n", true, "1.2.0",
         "2024-05-01"},
        {"\xEF\xBB\xBFQUELM-VERSION 1\r\n# commentaire\r\n\r\nVersion = 2.0 \r\nextra=x\r\n", true,
         "2.0", ""},
        {"QUELM-VERSION 1\nversion=1.0\nversion=1.1\n", true, "1.1", ""},
        {"QUELM-VERSION 2\nversion=1.2\n", false, {}, {}},
        {"version=1.2\n", false, {}, {}},
        {"QUELM-VERSION 1\ndate=2024-05-01\n", false, {}, {}},
        {"QUELM-VERSION 1\nversion=nouvelle\n", false, {}, {}},
        {"<html>Not Found</html>", false, {}, {}},
        {"QUELM-VERSION 1\nversion=1.2\n" + QByteArray(KVersionFile::MaxSize, '#'), false, {}, {}},
    };
    for (const Case& c : cases) {
        const KVersionFile file = KVersionFile::parse(c.text);
        // The first 40 bytes of the input identify the failing case in the output.
        SCOPED_TRACE(c.text.left(40).toStdString());
        EXPECT_EQ(file.isValid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(file.version(), c.version);
            EXPECT_EQ(file.date(), c.date);
        }
    }
    // Spaces around the notes value are trimmed.
    EXPECT_EQ(KVersionFile::parse("QUELM-VERSION 1\nversion=1\nnotes= Plus rapide. \n").notes(),
              QStringLiteral("Plus rapide."));
}

#include "KAuxQTTest.moc"
