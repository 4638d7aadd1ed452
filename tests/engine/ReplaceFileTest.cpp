/*
 * Tests for replacing a file through a temporary. openReplaceFile opens a temporary beside the
 * target under the given suffix, replaceFileStream hands out its FILE*, and commitReplaceFile or
 * discardReplaceFile ends the record. Each test runs in a fresh folder under /tmp and checks three
 * things: the target's contents, the folder listing (so a stray temporary shows) and the result
 * code. The cases cover a refused disk write, a folder that refuses new files, links at either
 * path, and bad arguments.
 */
#include "KErrors.h"
#include "KReplaceFile.h"

#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// A fresh folder for one test, removed afterwards.
class ReplaceFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a
        // string literal.
        char pattern[] = "/tmp/replace-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    // Removes everything in the folder, including anything a failed test left behind.
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    static void write(const std::string& path, const std::string& text)
    {
        // The temporary stream closes, and so flushes, at the end of the statement, before any
        // read.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Names in the folder, so that a temporary left behind shows.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        // Sorted, so the comparison with a fixed list does not depend on directory order.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path m_folder;
};

TEST_F(ReplaceFileTest, CommittedContentTakesThePlaceOfTheOldFile)
{
    const std::string target = path("song.qlprj");
    write(target, "old");
    // An unusual mode, so the check after commit shows it was carried over to the new file.
    chmod(target.c_str(), 0640);

    KReplaceFile file;
    ASSERT_EQ(openReplaceFile(&file, target.c_str(), ".tmp", QLX_REPLACE_KEEP_TARGET), QLX_OK);
    EXPECT_EQ(read(target), "old") << "the target is untouched until the commit";
    FILE* out = replaceFileStream(&file);
    ASSERT_NE(out, nullptr);
    fputs("new content", out);
    EXPECT_EQ(commitReplaceFile(&file), QLX_OK);

    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(names(), std::vector<std::string>{"song.qlprj"}) << "no temporary left behind";
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The 07777 mask drops the file-type bits of st_mode and keeps only the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the new file keeps the old one's permissions";
}

TEST_F(ReplaceFileTest, RefusedWriteLeavesTheOldFileWholeAndNoTemporary)
{
    const std::string target = path("mix.wav");
    write(target, "the earlier mix");

    // Abandoned by its writer.
    KReplaceFile abandoned;
    ASSERT_EQ(openReplaceFile(&abandoned, target.c_str(), ".part", 0), QLX_OK);
    fputs("half a mix", replaceFileStream(&abandoned));
    // Discarding after a write must remove the temporary and leave the target as it was.
    EXPECT_EQ(discardReplaceFile(&abandoned), QLX_OK);
    EXPECT_EQ(read(target), "the earlier mix");
    EXPECT_EQ(names(), std::vector<std::string>{"mix.wav"});

    // Refused by the disk: the content does not all reach it. A render's
    // commit, which does not wait for the disk, sees it all the same.
    const std::string big(1 << 16, 'x');
    // Both the default commit and the QLX_REPLACE_NO_WAIT commit must report the refused write.
    for (int flags : {0, int{QLX_REPLACE_NO_WAIT}}) {
        KReplaceFile refused;
        ASSERT_EQ(openReplaceFile(&refused, target.c_str(), ".part", flags), QLX_OK);
        int result = QLX_OK;
        {
            // The inner block holds the limit over both the write and the commit. Bytes buffered
            // by stdio may reach the file only when the commit flushes them.
            FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.active());
            fwrite(big.data(), 1, big.size(), replaceFileStream(&refused));
            result = commitReplaceFile(&refused);
        }
        EXPECT_EQ(result, QLX_ERR_FILE_WRITE) << flags;
        EXPECT_EQ(read(target), "the earlier mix") << flags;
        EXPECT_EQ(names(), std::vector<std::string>{"mix.wav"}) << flags;
    }

    // Not refused, it takes the old file's place whole.
    KReplaceFile render;
    // The same 64 KiB with no limit in force must commit whole.
    ASSERT_EQ(openReplaceFile(&render, target.c_str(), ".part", QLX_REPLACE_NO_WAIT), QLX_OK);
    fwrite(big.data(), 1, big.size(), replaceFileStream(&render));
    EXPECT_EQ(commitReplaceFile(&render), QLX_OK);
    EXPECT_EQ(read(target), big);
    EXPECT_EQ(names(), std::vector<std::string>{"mix.wav"});
}

TEST_F(ReplaceFileTest, FolderThatRefusesFilesLeavesTheOldFileAlone)
{
    const std::string target = path("piece.quelm");
    write(target, "kept");
    KReplaceFile file;
    int result;
    {
        ReadOnlyFolder locked(m_folder.string());
        if (!locked.active())
            GTEST_SKIP() << "this file system cannot refuse writes";
        result = openReplaceFile(&file, target.c_str(), ".part", 0);
    }
    EXPECT_EQ(result, QLX_ERR_FILE_CREATE);
    // A failed open leaves temporary null, so the record holds nothing to discard.
    EXPECT_EQ(file.temporary, nullptr) << "nothing to discard after a failed open";
    EXPECT_EQ(read(target), "kept");
    EXPECT_EQ(names(), std::vector<std::string>{"piece.quelm"});
}

TEST_F(ReplaceFileTest, LinksAreNeverWrittenThroughByMistake)
{
    // A leftover link in the temporary's place is replaced, not followed.
    const std::string target = path("out.wav");
    const std::string victim = path("victim");
    write(victim, "precious");
    // A link from the temporary's name to another file, made before the open.
    ASSERT_EQ(symlink(victim.c_str(), (target + ".part").c_str()), 0);
    KReplaceFile file;
    ASSERT_EQ(openReplaceFile(&file, target.c_str(), ".part", 0), QLX_OK);
    fputs("mix", replaceFileStream(&file));
    ASSERT_EQ(commitReplaceFile(&file), QLX_OK);
    EXPECT_EQ(read(victim), "precious");
    EXPECT_EQ(read(target), "mix");

    // With the target kept, a link to it stays a link to the rewritten file.
    const std::string link = path("project-link");
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    // The target here is a link. With QLX_REPLACE_KEEP_TARGET, the new content must land in the
    // file the link points to.
    ASSERT_EQ(openReplaceFile(&file, link.c_str(), ".tmp", QLX_REPLACE_KEEP_TARGET), QLX_OK);
    fputs("rewritten", replaceFileStream(&file));
    ASSERT_EQ(commitReplaceFile(&file), QLX_OK);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(victim), "rewritten");
}

TEST_F(ReplaceFileTest, FolderOrMissingPathIsRefused)
{
    KReplaceFile file;
    // A folder as the target and a missing parent folder both fail to create the file. A null path
    // or a null suffix is refused as a bad parameter.
    EXPECT_EQ(openReplaceFile(&file, m_folder.c_str(), ".part", 0), QLX_ERR_FILE_CREATE);
    EXPECT_EQ(openReplaceFile(&file, nullptr, ".part", 0), QLX_ERR_PARAM);
    EXPECT_EQ(openReplaceFile(&file, path("a").c_str(), nullptr, 0), QLX_ERR_PARAM);
    EXPECT_EQ(openReplaceFile(&file, path("none/a").c_str(), ".part", 0), QLX_ERR_FILE_CREATE);
    // Discarding a record left by failed opens returns QLX_OK.
    EXPECT_EQ(discardReplaceFile(&file), QLX_OK) << "discarding an empty record is harmless";
}

} // namespace
