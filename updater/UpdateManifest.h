#pragma once

#include "UpdateArchive.h"
#include "UpdateFileRecord.h"

#include <QList>
#include <QMap>
#include <QStringList>

// What an update manifest asks for, read from its XML text.
//
// Each "version" element under the root is a release; its children count only
// when it is newer than the installed version:
//   <file name="N"><url>U</url><path>P</path><sha256>H</sha256><size>S</size></file>
//     (the first two children may have any tag name: URL, then install sub-path)
//   <delete path="P"/>
//   <archive type="qtcomp|tar.gz"><install>P</install><file>N</file>
//            <url>U</url><sha256>H</sha256><size>S</size></archive>
// H is the SHA-256 of the download in hexadecimal, S its size in bytes (a
// download stops there). A later entry with the same name replaces an
// earlier one.
class UpdateManifest
{
public:
    // A manifest is read whole only below this size (and its signature).
    static constexpr qint64 maximumSize = 1 << 20;

    // "1.1" gives 11, "1.1.2" gives 112: the parts are joined, not weighed,
    // so 1.10 counts as older than 1.9.1. 0 when the result is not a number.
    static int versionToInt(const QString& text);

    // Reads xml (a text that does not parse reads as an empty manifest).
    void read(const QByteArray& xml, const QString& currentVersion);

    // Number of the last "version" element of the file, "?" when none.
    QString newVersion = QStringLiteral("?");
    // Downloads, by name (the local file name; for an archive, the last
    // component of its URL). Downloaded and installed in ascending name order.
    QMap<QString, UpdateFileRecord> fileMap;
    QStringList deleteList;
    QList<UpdateArchive> archiveList;
};
