/*
 * Describes one downloadable archive of an update, with its URL, install folder, files and kind,
 * and packs or unpacks data in qCompress form: a four-byte big-endian length followed by zlib
 * data.
 */
#include "UpdateArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QtEndian>

int UpdateArchive::typeFromText(const QString& text)
{
    // The match is exact and case-sensitive, so "TAR.GZ" is unknown.
    if (text == QLatin1String("tar.gz"))
        return ArchiveTarGz;
    if (text == QLatin1String("qtcomp"))
        return ArchiveQtComp;
    return ArchiveUnknown;
}

bool UpdateArchive::isValid() const
{
    return !url.isEmpty() && !install.isEmpty() && !files.isEmpty() && type != ArchiveUnknown;
}

QString UpdateArchive::downloadName() const
{
    return QUrl(url).fileName();
}

QString UpdateArchive::target() const
{
    // Requires files to be non-empty, as isValid checks. install is joined without a separator, so
    // "bin/" and "tool" give "bin/tool".
    return install + QFileInfo(files.first()).fileName();
}

bool compressFile(const QString& src, const QString& dst, int level)
{
    QFile source(src);
    if (!source.exists() || !source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    // A level outside -1 to 9 falls back to zlib's default, -1.
    if (level < -1 || level > 9)
        level = -1;
    const QByteArray packed = qCompress(data, level);
    if (packed.isEmpty())
        return false;
    // Empty data still carries its four-byte length header.
    QSaveFile destination(dst);
    if (!destination.open(QIODevice::WriteOnly))
        return false;
    if (destination.write(packed) != packed.size()) {
        destination.cancelWriting();
        return false;
    }
    return destination.commit();
}

bool uncompressArchive(const QByteArray& packed, QByteArray& data)
{
    // Fewer than four bytes cannot hold the length header.
    if (packed.size() < 4)
        return false;
    const quint32 expected = qFromBigEndian<quint32>(packed.constData());
    if (expected == 0) {
        data.clear();
        return true;
    }
    // Deflate expands data at most 1032 times (zlib's own figure). A header
    // that announces more is damaged, and qUncompress would first reserve
    // all the memory it names.
    constexpr quint64 maxDeflateRatio = 1032;
    // For example, 104 packed bytes allow at most 100 × 1032 = 103200 bytes.
    if (expected > quint64(packed.size() - 4) * maxDeflateRatio)
        return false;
    data = qUncompress(packed);
    // A failed qUncompress returns empty data, so it fails here like any other length mismatch.
    return data.size() == qsizetype(expected);
}
