/*
 * Exercises InstallFolder. resolve maps a relative path to an absolute one under the canonical
 * install root, or returns an empty string for anything that would land outside it. replaceFile
 * and replaceFileFrom swap a file's content in place. The tests check the contents and the
 * permission bits that result, and that no extra entries remain in the folder. replaceFileFrom is
 * also checked to replace the target only when the SHA-256 of its source matches.
 */
#include "InstallFolder.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The file's mode; the "user" flags tell what the caller may do (root may write all).
QFileDevice::Permissions modeOf(const QString& path)
{
    // Only the owner, group and other bits remain, so the comparisons hold whichever account runs
    // the tests.
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}
} // namespace

TEST(InstallFolder, PathsResolveOnlyInsideTheFolder)
{
    QTemporaryDir root;
    QTemporaryDir outside;
    QDir(root.path()).mkpath(QStringLiteral("lib/plugins"));
    // out leads to a folder outside the root, so anything reached through it must be refused.
    QFile::link(outside.path(), root.filePath(QStringLiteral("out")));
    // in leads back inside the root, so paths through it stay accepted.
    QFile::link(root.filePath(QStringLiteral("lib")), root.filePath(QStringLiteral("in")));
    // dangling points at a name that does not exist; the table expects it to be refused.
    QFile::link(root.filePath(QStringLiteral("nowhere")),
                root.filePath(QStringLiteral("dangling")));
    const InstallFolder folder(root.path());
    // Expected results are built on the canonical root, so a temporary folder reached through a
    // link still compares equal.
    const QString base = QFileInfo(root.path()).canonicalFilePath() + QLatin1Char('/');

    // Each pair holds an input and the expected path relative to the root, or null when resolve
    // must return an empty string. The refused inputs cover absolute paths, climbing with ..,
    // empty or current-folder-only names, a drive letter, backslash separators and links leaving
    // the folder.
    const std::pair<const char*, const char*> cases[] = {
        {"lib/plugins/a.so", "lib/plugins/a.so"},
        {"./QuelmVantrelPro", "QuelmVantrelPro"},
        {"new/folder/file", "new/folder/file"},
        {"in/a.so", "in/a.so"},
        {"/etc/passwd", nullptr},
        {"../x", nullptr},
        {"lib/../../x", nullptr},
        {"", nullptr},
        {"./", nullptr},
        {"C:/x", nullptr},
        {"lib\\..\\x", nullptr},
        {"out/x", nullptr},
        {"out", nullptr},
        {"dangling", nullptr},
    };
    for (const auto& [relative, expected] : cases)
        EXPECT_EQ(folder.resolve(QString::fromLatin1(relative)),
                  expected ? base + QString::fromLatin1(expected) : QString())
            << relative;
}

TEST(InstallFolder, ReplacingAFileLeavesOnlyTheNewContent)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("QuelmVantrelPro"));
    ASSERT_TRUE(TestFiles::writeAll(path, QByteArray(5000, 'o')));
    const auto readOnlyProgram =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther;
    // The target has no owner write bit, so the replacement must work without write access and
    // keep exactly these bits.
    QFile::setPermissions(path, readOnlyProgram);

    ASSERT_TRUE(InstallFolder::replaceFile(path, "new"));
    EXPECT_EQ(TestFiles::readAll(path), "new");
    EXPECT_EQ(modeOf(path), readOnlyProgram);
    // Only the target remains, so no temporary or backup file is left beside it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"QuelmVantrelPro"});

    const QString fresh = root.filePath(QStringLiteral("sub/new.txt"));
    // The folder sub does not exist yet. The new file gets owner read-write and read for group and
    // others.
    ASSERT_TRUE(InstallFolder::replaceFile(fresh, "fresh"));
    EXPECT_EQ(modeOf(fresh), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

TEST(InstallFolder, AFileCopiedInPiecesReplacesTheTargetOnlyWhenItsHashMatches)
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("QuelmVantrelPro"));
    const QString download = root.filePath(QStringLiteral("download"));
    ASSERT_TRUE(TestFiles::writeAll(target, "old program"));
    // Several copy pieces, the last one short.
    QByteArray bytes;
    // 200000 bytes of a repeating pattern.
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i % 253));
    ASSERT_TRUE(TestFiles::writeAll(download, bytes));
    const QByteArray hash = InstallFolder::sha256Of(download);
    // sha256Of gives the lowercase hex digest, the same form as Qt's hash passed through toHex.
    ASSERT_EQ(hash, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // Entries are sorted by name ignoring case, so download comes before the program file.
    const auto entries = [&] {
        return QDir(root.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name | QDir::IgnoreCase);
    };

    // An all-zero hash does not match, so the target keeps its old content and no entry is added
    // or removed.
    EXPECT_FALSE(InstallFolder::replaceFileFrom(target, download, QByteArray(64, '0')));
    EXPECT_EQ(TestFiles::readAll(target), "old program");
    EXPECT_EQ(entries(), QStringList({"download", "QuelmVantrelPro"}));
    // A missing source is refused, and sha256Of gives an empty result for it.
    EXPECT_FALSE(InstallFolder::replaceFileFrom(target, root.filePath("missing"), hash));
    EXPECT_TRUE(InstallFolder::sha256Of(root.filePath("missing")).isEmpty());

    // With the matching hash the target takes the downloaded bytes. The download itself stays in
    // place, so its content was copied, not moved.
    ASSERT_TRUE(InstallFolder::replaceFileFrom(target, download, hash));
    EXPECT_EQ(TestFiles::readAll(target), bytes);
    EXPECT_EQ(entries(), QStringList({"download", "QuelmVantrelPro"}));
}
