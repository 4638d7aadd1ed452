#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A compressed download that the install step unpacks.
//
// Type "qtcomp" holds one file's bytes in qCompress form: a 4-byte
// big-endian length of the data followed by its zlib stream. There is no name
// inside; the file is named by the manifest (the first of `files`). Type
// "tar.gz" is recognised but not unpacked.
struct UpdateArchive {
    enum Type { ArchiveUnknown = 0, ArchiveTarGz = 1, ArchiveQtComp = 2 };

    QString url;
    QString install; // install sub-path, placed right before the file name
    QStringList files;
    int type = ArchiveUnknown;
    QByteArray sha256; // of the archive as downloaded; lower-case hexadecimal
    qint64 size = -1;  // bytes of the archive as downloaded; -1 when not given

    static int typeFromText(const QString& text);
    // The manifest keeps an archive only when this holds.
    bool isValid() const;
    // Name of the download: the last component of the URL.
    QString downloadName() const;
    // Install-relative path of the unpacked file.
    QString target() const;
};

// Packs one file into a "qtcomp" archive. level is 0 to 9; any other value
// means zlib's default. The archive replaces dst completely.
bool compressFile(const QString& src, const QString& dst, int level);

// Unpacks "qtcomp" bytes into data. False when the stream is damaged or does
// not hold the length that its header announces.
bool uncompressArchive(const QByteArray& packed, QByteArray& data);
