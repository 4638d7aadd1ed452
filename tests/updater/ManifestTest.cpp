/*
 * Tests UpdateManifest. versionToInt turns a version string into one integer by joining its
 * digits. read collects file, deletion and archive entries from every version element newer than
 * the installed version. A later version element overrides an earlier one for the same file name.
 * Hashes and sizes that are malformed read as missing, and text that fails to parse leaves an
 * empty manifest.
 */
#include "UpdateManifest.h"

#include <gtest/gtest.h>

TEST(UpdateManifest, VersionsCompareAsTheirJoinedDigits)
{
    // Dots are dropped and the remaining digits are read as one number, so 1.10 gives 110, above
    // 1.9.1 at 191. A non-digit such as b yields 0, and so does the empty string.
    const std::pair<const char*, int> cases[] = {
        {"1.1", 11},    {"1.1.2", 112},  {"", 0},    {"1.10", 110},
        {"1.9.1", 191}, {"..1..2.", 12}, {"1.b", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(UpdateManifest::versionToInt(QString::fromLatin1(text)), value) << text;
}

TEST(UpdateManifest, AppliesOnlyNewerVersionsAndLaterEntriesWin)
{
    // The root element's name does not matter, and release elements are ignored. Versions 1.0 and
    // 1.1 are not newer than the installed 1.1.
    const QByteArray xml = R"(<anything>
      <version number="1.0"><file name="a"><u>http://h/old-a</u><p>./</p></file></version>
      <version number="1.2">
        <file name="a"><u>http://h/a-1.2</u><p>./</p><note/><sha256>AB</sha256></file>
        <file name="b"><url>http://h/b</url><path>lib/</path><sha256>)" +
                           QByteArray(64, 'C') + R"(</sha256><size> 42 </size></file>
        <delete path="gone.dll"/><delete path=""/>
        <archive type="qtcomp"><install>bin/</install><file>tool</file><url>http://h/z/tool.qtcomp</url><size>7</size></archive>
        <archive type="zip"><install>bin/</install><file>x</file><url>http://h/x.zip</url></archive>
        <archive type="tar.gz"><file>x</file><url>http://h/x.tar.gz</url></archive>
        <other/>
      </version>
      <release number="9.9"><file name="c"><u>http://h/c</u><p>./</p></file></release>
      <version number="1.3"><file name="a"><u>http://h/a-1.3</u><p>sub/</p></file></version>
      <version number="1.1"><file name="d"><u>http://h/d</u><p>./</p></file></version>
    </anything>)";

    UpdateManifest manifest;
    manifest.read(xml, QStringLiteral("1.1"));

    // newVersion comes from the last version element in the text, here 1.1, even though it is not
    // the highest.
    EXPECT_EQ(manifest.newVersion, QStringLiteral("1.1"));
    // File d belongs to the non-newer 1.1 and is left out. Of the three archives only the qtcomp
    // one appears, under the key tool.qtcomp.
    EXPECT_EQ(manifest.fileMap.keys(), QStringList({"a", "b", "tool.qtcomp"}));
    // 1.3 comes after 1.2 in the text and wins for a, giving its url, path and number.
    EXPECT_EQ(manifest.fileMap["a"].url, QStringLiteral("http://h/a-1.3"));
    EXPECT_EQ(manifest.fileMap["a"].path, QStringLiteral("sub/"));
    EXPECT_EQ(manifest.fileMap["a"].number, QStringLiteral("1.3"));
    // The 64 upper-case hex digits are stored lower-cased.
    EXPECT_EQ(manifest.fileMap["b"].sha256, QByteArray(64, 'c'));
    // Whitespace around the size is trimmed before it is read.
    EXPECT_EQ(manifest.fileMap["b"].size, 42);
    // -1 marks an entry with no size.
    EXPECT_EQ(manifest.fileMap["a"].size, -1);
    // The archive's file entry has no path; where it installs is kept in archiveList.
    EXPECT_EQ(manifest.fileMap["tool.qtcomp"].path, QString());
    EXPECT_EQ(manifest.fileMap["tool.qtcomp"].size, 7);
    // The delete element with an empty path is dropped.
    EXPECT_EQ(manifest.deleteList, QStringList{"gone.dll"});
    ASSERT_EQ(manifest.archiveList.size(), 1);
    EXPECT_EQ(manifest.archiveList[0].type, UpdateArchive::ArchiveQtComp);
    // The target joins the install folder and the file name.
    EXPECT_EQ(manifest.archiveList[0].target(), QStringLiteral("bin/tool"));
}

TEST(UpdateManifest, AHashThatIsNotSha256OrASizeThatIsNotACountReadsAsMissing)
{
    // Negative, non-numeric, empty and overflowing sizes all read as -1. The hash text is not 64
    // hex digits, so it reads as empty.
    for (const char* size : {"-3", "12kB", "", "99999999999999999999"}) {
        UpdateManifest manifest;
        manifest.read(R"(<u><version number="2"><file name="a"><u>http://h/a</u><p>./</p>
                         <sha256>not a hash</sha256><size>)" +
                          QByteArray(size) + "</size></file></version></u>",
                      QString());
        EXPECT_TRUE(manifest.fileMap["a"].sha256.isEmpty());
        EXPECT_EQ(manifest.fileMap["a"].size, -1) << size;
    }
}

TEST(UpdateManifest, TextThatDoesNotParseIsAnEmptyManifest)
{
    UpdateManifest manifest;
    manifest.read("<update><version number=", QString());
    // When the text does not parse, newVersion is left at ? and no files are listed.
    EXPECT_EQ(manifest.newVersion, QStringLiteral("?"));
    EXPECT_TRUE(manifest.fileMap.isEmpty());
}
