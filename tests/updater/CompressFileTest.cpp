/*
 * Checks the packed-file format of the updater. compressFile writes a four-byte big-endian length
 * followed by a zlib stream, which is the layout qCompress and qUncompress use. uncompressArchive
 * accepts such bytes only when the header and the stream agree. The cases cover a round trip, an
 * empty source, overwriting a longer archive, a missing source, and cut or lying headers.
 */
#include "TestFiles.h"
#include "UpdateArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

TEST(UpdateArchive, PackedFileUnpacksToTheSameBytes)
{
    QTemporaryDir dir;
    QByteArray data;
    // Cycling byte values give data that is not uniform. The 5000 bytes make the header below read
    // 0x1388.
    for (int i = 0; i < 5000; ++i)
        data.append(static_cast<char>(i * 7));
    const QString src = dir.filePath(QStringLiteral("libKAuxQT.so"));
    const QString dst = dir.filePath(QStringLiteral("libKAuxQT.so.qtcomp"));
    ASSERT_TRUE(TestFiles::writeAll(src, data));

    ASSERT_TRUE(compressFile(src, dst, 9));
    const QByteArray packed = TestFiles::readAll(dst);
    // Four-byte big-endian length, then the zlib stream.
    EXPECT_EQ(packed.left(4), QByteArray::fromHex("00001388"));
    // qUncompress reads exactly this header-plus-stream form, so equality proves the packed file
    // round-trips.
    EXPECT_EQ(qUncompress(packed), data);
}

TEST(UpdateArchive, EmptySourceGivesTheBareLengthHeader)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("empty"));
    const QString dst = dir.filePath(QStringLiteral("empty.qtcomp"));
    ASSERT_TRUE(TestFiles::writeAll(src, QByteArray()));

    ASSERT_TRUE(compressFile(src, dst, -1));
    // An empty source yields only the header, with length zero and no stream bytes after it.
    EXPECT_EQ(TestFiles::readAll(dst), QByteArray(4, '\0'));
}

TEST(UpdateArchive, ReplacesAnOlderLongerArchiveWhole)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("small"));
    const QString dst = dir.filePath(QStringLiteral("small.qtcomp"));
    ASSERT_TRUE(TestFiles::writeAll(src, "tiny"));
    // A 4096-byte archive is already at dst, so the size check below shows it was replaced rather
    // than partly overwritten.
    ASSERT_TRUE(TestFiles::writeAll(dst, QByteArray(4096, 'z')));

    ASSERT_TRUE(compressFile(src, dst, 42)); // out-of-range level: zlib default
    EXPECT_EQ(qUncompress(TestFiles::readAll(dst)), QByteArray("tiny"));
    // Any leftover 'z' bytes from the older archive would push the size far past 100.
    EXPECT_LT(TestFiles::readAll(dst).size(), 100);
}

TEST(UpdateArchive, MissingSourceFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(compressFile(dir.filePath(QStringLiteral("nothing")),
                              dir.filePath(QStringLiteral("out")), 9));
    // A failed compression must not leave a destination file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out"))));
}

TEST(UpdateArchive, UnpacksOnlyWhatItsHeaderTrulyAnnounces)
{
    const QByteArray data(3000, 'q');
    // qCompress produces the same length-then-stream layout that compressFile writes.
    const QByteArray packed = qCompress(data, 9);
    // The same stream behind another length header.
    const auto withLength = [&packed](quint32 length) {
        QByteArray bytes = packed;
        // Overwrites only the first four bytes with the new length in big-endian order, so the
        // zlib stream is left intact.
        qToBigEndian(length, bytes.data());
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray packed;
        bool unpacks;
    };
    const Case cases[] = {
        {"intact", packed, true},
        {"shorter than a header", packed.left(3), false},
        {"cut stream", packed.left(packed.size() - 4), false},
        {"length too small", withLength(2999), false},
        {"length too large", withLength(3001), false},
        // A few bytes cannot hold gigabytes: refused before any memory is
        // reserved for them.
        {"length beyond what deflate can hold", withLength(0xfffffff0u), false},
    };
    for (const Case& c : cases) {
        QByteArray unpacked;
        // The case name is printed beside any mismatch.
        EXPECT_EQ(uncompressArchive(c.packed, unpacked), c.unpacks) << c.what;
        // Output is compared only on success, so refused cases may leave unpacked in any state.
        if (c.unpacks)
            EXPECT_EQ(unpacked, data) << c.what;
    }
}
