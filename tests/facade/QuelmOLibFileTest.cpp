/*
 * Checks QuelmOLib's file helpers. Text written with writeStreamInFile reads back unchanged
 * through readStreamFromFile, and replacing a file leaves only that file in its folder. An empty
 * file reads as empty but not null, while a missing one reads as null. A write the system refuses
 * returns false, gives a reason, and leaves the earlier content and the folder listing as they
 * were. The refusals come from FileSizeLimit and ReadOnlyFolder, whose active() says whether the
 * platform lets them take effect.
 */
#include "FileSizeLimit.h"
#include "QuelmOLib.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

TEST(QuelmOLibFiles, TextSurvivesTheRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.qlprj"));
    // Accented letters, a dash and a musical note check that non-ASCII characters survive both the
    // write and the read.
    const QString text = QStringLiteral("<SONG>\n  <TITLE>Été à Noël — ♪</TITLE>\n</SONG>\n");

    ASSERT_TRUE(QuelmOLib::writeStreamInFile(path, text));
    EXPECT_EQ(QuelmOLib::readStreamFromFile(path), text);
}

TEST(QuelmOLibFiles, ReplacingAFileLeavesNoTemporaryBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.qlprj"));
    ASSERT_TRUE(QuelmOLib::writeStreamInFile(path, QStringLiteral("a much longer first version")));
    // The second text is shorter than the first, so any leftover tail of the old content would
    // show up in the read-back.
    ASSERT_TRUE(QuelmOLib::writeStreamInFile(path, QStringLiteral("short")));

    EXPECT_EQ(QuelmOLib::readStreamFromFile(path), QStringLiteral("short"));
    // Only the target's name may be listed, so any temporary used for the replacement must be
    // gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("song.qlprj")});
}

TEST(QuelmOLibFiles, EmptyFileReadsAsEmptyTextMissingFileAsNull)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.qlprj"));
    ASSERT_TRUE(TestFiles::writeAll(empty, QByteArray()));

    // Null and empty differ here: an empty file gives an empty but non-null string, which lets a
    // caller tell an empty project from a file that could not be read.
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

    // The parent path is a regular file, so no folder can hold the target and the write has to
    // fail without touching that file.
    EXPECT_FALSE(QuelmOLib::writeStreamInFile(notAFolder + QStringLiteral("/song.qlprj"),
                                              QStringLiteral("text")));
    EXPECT_EQ(TestFiles::readAll(notAFolder), QByteArray("x"));
}

// A save the system refuses halfway, on a full disk or in a folder that may
// not be written, keeps the saved version whole and leaves nothing beside it.
TEST(QuelmOLibFiles, RefusedWriteLeavesTheOldFileWhole)
{
    const QByteArray saved = "<SONG>the saved version</SONG>";
    // 16 * 1024 characters, far more than the 1024 given to FileSizeLimit below, so the full-disk
    // case is refused partway through the write.
    const QString longer(16 * 1024, QLatin1Char('x'));
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "read-only folder");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("song.qlprj"));
        ASSERT_TRUE(TestFiles::writeAll(path, saved));
        QString reason;
        {
            std::optional<FileSizeLimit> limit;
            std::optional<ReadOnlyFolder> folder;
            // The optionals build only the guard this pass needs. Both are destroyed at the inner
            // closing brace, which lifts the refusal before the file is read back.
            const bool refusing = fullDisk ? limit.emplace(1024).active()
                                           : folder.emplace(dir.path().toStdString()).active();
            if (!refusing)
                continue; // this file system cannot refuse writes that way
            EXPECT_FALSE(QuelmOLib::writeStreamInFile(path, longer, &reason));
        }
        // The reason was filled inside the block and is checked after the guards are gone.
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(TestFiles::readAll(path), saved);
        // Hidden is included so that a dot-named temporary left beside the file would also be
        // caught.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("song.qlprj")});
    }
}
