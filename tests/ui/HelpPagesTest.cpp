// The help pages: each help action opens a page that is there, in both
// languages, and every page's local links and pictures lead somewhere.
#include "DiduzuziDizivaZO.h"
#include "MessageBoxAnswerer.h"
#include "QLXAction.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QResource>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Collects each URL handed over, in order.
    QList<QUrl> urls;

public slots:
    // setUrlHandler calls this slot by its name "open". That needs Q_OBJECT and the moc include at
    // the end of the file.
    void open(const QUrl& url) { urls << url; }
};

QString docRoot()
{
    return TestFiles::binDir() + "/doc";
}

class HelpPages : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The resource file holds the translation catalogues that are loaded below from
        // ":/QuelmTr/".
        QResource::registerResource(TestFiles::binDir() + "/QuelmDream.eus");
        // The pages are looked for beside the program: this test program
        // gets the build's pages there.
        const QString beside = QCoreApplication::applicationDirPath() + "/doc";
        // The link is made only when nothing is there yet, so repeated runs reuse it. The main
        // window is created once for the whole suite.
        if (!QFileInfo::exists(beside))
            QFile::link(docRoot(), beside);
        window = DiduzuziDizivaZO::instance();
    }

    void SetUp() override
    {
        // While a test runs, file URLs go to this test's catcher instead of the desktop. TearDown
        // removes the handler because the catcher dies with the test.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
    }
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    UrlCatcher catcher;
    static inline DiduzuziDizivaZO* window = nullptr;
};

TEST_F(HelpPages, EveryHelpActionOpensItsPageInBothLanguages)
{
    const QList<int> helpActions = {QLXAction::Help,           QLXAction::HowStruct,
                                    QLXAction::HowConstraints, QLXAction::HowPreMix,
                                    QLXAction::HowMix,         QLXAction::HowExport};
    // For each language the catalogue is installed, every help action is triggered and the
    // catalogue is removed again. Each page must exist under <language>/HTML. The first page must
    // be index.html, and removeDuplicates must find no page opened twice.
    for (const QString language : {"FR", "EN"}) {
        SCOPED_TRACE(language.toStdString());
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(":/QuelmTr/" + language));
        QCoreApplication::installTranslator(&catalogue);
        catcher.urls.clear();
        for (int id : helpActions)
            window->actions()->action(id)->trigger();
        QCoreApplication::removeTranslator(&catalogue);

        ASSERT_EQ(catcher.urls.size(), helpActions.size());
        QStringList pages;
        for (const QUrl& url : catcher.urls) {
            const QFileInfo page(url.toLocalFile());
            EXPECT_TRUE(page.isFile()) << url.toString().toStdString();
            EXPECT_EQ(page.dir().dirName(), "HTML");
            EXPECT_EQ(QFileInfo(page.dir().absolutePath()).dir().dirName(), language);
            pages << page.fileName();
        }
        EXPECT_EQ(pages.first(), "index.html");
        EXPECT_EQ(pages.removeDuplicates(), 0);
    }
}

// Without any program to open pages, a box says so and gives the page's
// full path, so that it can be opened by hand.
TEST_F(HelpPages, WithoutAnOpenerABoxGivesThePagesFullPath)
{
    // With both handlers removed, PATH emptied and the browser variables unset, no opener can be
    // found, so each action shows a box instead.
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
    // No desktop opener can be found.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qputenv("PATH", "");
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    QStringList texts;
    {
        MessageBoxAnswerer answerer;
        window->actions()->action(QLXAction::Help)->trigger();
        window->actions()->action(QLXAction::HowExport)->trigger();
        window->actions()->action(QLXAction::Forums)->trigger();
        texts = answerer.texts();
    }
    qputenv("PATH", path);
    if (!browser.isEmpty())
        qputenv("BROWSER", browser);

    // Three boxes are expected: two help pages and the forums. section('\n', 1) keeps everything
    // after the first line, which is the path. No catalogue is installed, so the French index
    // comes first.
    ASSERT_EQ(texts.size(), 3) << qPrintable(texts.join('|'));
    const QString index = QFileInfo(docRoot() + "/FR/HTML/index.html").canonicalFilePath();
    for (int i = 0; i < 2; ++i) {
        const QString shown = texts[i].section('\n', 1);
        EXPECT_TRUE(QFileInfo(shown).isAbsolute()) << qPrintable(texts[i]);
        EXPECT_TRUE(QFileInfo(shown).isFile()) << qPrintable(texts[i]);
    }
    EXPECT_EQ(QFileInfo(texts[0].section('\n', 1)).canonicalFilePath(), index);
    EXPECT_TRUE(texts[2].contains(QLXAction::forumsUrl())) << qPrintable(texts[2]);
}

TEST_F(HelpPages, EveryLocalLinkAndPictureLeadsToAFile)
{
    // Captures the quoted value of each href or src attribute, whatever its case.
    static const QRegularExpression reference(
        R"re((?:href|src)\s*=\s*"([^"]*)")re", QRegularExpression::CaseInsensitiveOption);
    int pages = 0;
    QDirIterator it(docRoot(), {"*.html", "*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString page = it.next();
        ++pages;
        const QString text = QString::fromUtf8(TestFiles::readAll(page));
        auto match = reference.globalMatch(text);
        while (match.hasNext()) {
            const QString target = match.next().captured(1);
            const QUrl url(target);
            // Targets with a scheme, such as web links, and in-page anchors are skipped.
            // url.path() drops any fragment, and the path is resolved against the page's own
            // folder.
            if (!url.scheme().isEmpty() || target.startsWith('#'))
                continue;
            const QString file = QFileInfo(page).dir().absoluteFilePath(url.path());
            EXPECT_TRUE(QFileInfo(file).isFile())
                << page.toStdString() << " -> " << target.toStdString();
        }
    }
    // Both languages hold the same pages.
    QStringList fr = QDir(docRoot() + "/FR/HTML").entryList({"*.htm*"}, QDir::Files);
    QStringList en = QDir(docRoot() + "/EN/HTML").entryList({"*.htm*"}, QDir::Files);
    EXPECT_EQ(fr, en);
    // The total counted across the whole tree must equal the FR and EN pages together, so no page
    // may sit elsewhere under doc.
    EXPECT_EQ(pages, fr.size() + en.size());
    EXPECT_GE(fr.size(), 6);
}

} // namespace

#include "HelpPagesTest.moc"
