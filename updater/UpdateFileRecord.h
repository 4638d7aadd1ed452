#pragma once

#include <QByteArray>
#include <QString>

// One download that a manifest asks for: a file to install, or an archive
// (whose record has an empty path; the archive itself says where it goes).
struct UpdateFileRecord {
    QString number; // the version that brought the file
    QString url;
    // Install sub-path, placed right before the file name: it names a folder
    // only when it ends with "/". Empty: downloaded, never installed.
    QString path;
    QByteArray sha256; // lower-case hexadecimal; empty when the manifest gave none
    qint64 size = -1;  // bytes of the download; -1 when the manifest gave none
};
