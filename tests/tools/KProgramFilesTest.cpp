// Where the program's shipped files are found: beside the program first,
// then in ../share/quelmvantrelpro/ as installed.
#include "KProgramFiles.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    const char* name;
    bool beside;    // the file is in the program's folder
    bool installed; // the file is in the shared folder
    const char* expectedFolder;
};

class ProgramFilesLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(ProgramFilesLookup, TakesTheFirstFolderHoldingTheFile)
{
    const LookupCase& c = GetParam();
    QTemporaryDir prefix;
    const QString bin = prefix.filePath("bin");
    const QString share = prefix.filePath("share/quelmvantrelpro");
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(share + "/doc/EN"));
    const QString name = "doc/EN/index.html";
    if (c.beside)
        ASSERT_TRUE(QDir().mkpath(bin + "/doc/EN") && TestFiles::writeAll(bin + "/" + name, "b"));
    if (c.installed)
        ASSERT_TRUE(TestFiles::writeAll(share + "/" + name, "s"));

    const QString expected = prefix.filePath(c.expectedFolder) + "/" + name;
    EXPECT_EQ(KProgramFiles::find(name, bin), QDir::toNativeSeparators(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramFilesLookup,
    ::testing::Values(LookupCase{"BuildFolder", true, false, "bin"},
                      LookupCase{"Installed", false, true, "share/quelmvantrelpro"},
                      LookupCase{"BesideWins", true, true, "bin"},
                      // Missing everywhere: the path a message should name.
                      LookupCase{"Missing", false, false, "bin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramFiles, SearchesTheProgramFolderThenTheSharedOne)
{
    QTemporaryDir prefix;
    const QString bin = prefix.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(KProgramFiles::folders(bin),
              (QStringList{bin, prefix.filePath("share/quelmvantrelpro")}));
    EXPECT_EQ(KProgramFiles::folders().first(), QCoreApplication::applicationDirPath());
}

TEST(ProgramFiles, TheLanguageFileStaysBesideTheProgramWhenItCan)
{
    QTemporaryDir prefix;
    // A folder the program may write to: beside it.
    EXPECT_EQ(KProgramFiles::languageFile(prefix.path()),
              QDir::toNativeSeparators(prefix.filePath("lang.ini")));
    // A folder it cannot write to (here: one that is not there): the
    // user's configuration folder.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(KProgramFiles::languageFile(prefix.filePath("absent")),
              QDir::toNativeSeparators(config + "/lang.ini"));
}

} // namespace
