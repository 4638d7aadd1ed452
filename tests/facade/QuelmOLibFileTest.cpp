#include "QuelmOLib.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(QuelmOLibFiles, TextSurvivesTheRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.qlprj"));
    const QString text = QStringLiteral("<SONG>\n  <TITLE>Été à Noël — ♪</TITLE>\n</SONG>\n");

    ASSERT_TRUE(QuelmOLib::writeStreamInFile(path, text));
    EXPECT_EQ(QuelmOLib::readStreamFromFile(path), text);
}

TEST(QuelmOLibFiles, ReplacingAFileLeavesNoTemporaryBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.qlprj"));
    ASSERT_TRUE(QuelmOLib::writeStreamInFile(path, QStringLiteral("a much longer first version")));
    ASSERT_TRUE(QuelmOLib::writeStreamInFile(path, QStringLiteral("short")));

    EXPECT_EQ(QuelmOLib::readStreamFromFile(path), QStringLiteral("short"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("song.qlprj")});
}

TEST(QuelmOLibFiles, EmptyFileReadsAsEmptyTextMissingFileAsNull)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.qlprj"));
    ASSERT_TRUE(TestFiles::writeAll(empty, QByteArray()));

    EXPECT_FALSE(QuelmOLib::readStreamFromFile(empty).isNull());
    EXPECT_TRUE(QuelmOLib::readStreamFromFile(empty).isEmpty());
    EXPECT_TRUE(QuelmOLib::readStreamFromFile(dir.filePath(QStringLiteral("missing"))).isNull());
}

TEST(QuelmOLibFiles, RefusedWriteReportsFailure)
{
    QTemporaryDir dir;
    // A regular file where a folder is expected: no user may write below it.
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(TestFiles::writeAll(notAFolder, "x"));

    EXPECT_FALSE(QuelmOLib::writeStreamInFile(notAFolder + QStringLiteral("/song.qlprj"),
                                              QStringLiteral("text")));
    EXPECT_EQ(TestFiles::readAll(notAFolder), QByteArray("x"));
}
