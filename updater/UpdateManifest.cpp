/*
 * Parses manifest XML into fileMap, deleteList and archiveList, keeping only the entries of
 * versions newer than the current one. Hash and size texts are normalised by helpers that give an
 * empty hash or -1 for text that does not fit, and checkManifest later refuses those. An archive
 * goes into both archiveList and fileMap, so it is downloaded like any other file.
 */
#include "UpdateManifest.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace
{
// Trims and lowercases first, so upper-case hex is accepted. Exactly 64 hex digits are needed; 63
// digits, or any other character, give an empty hash.
QByteArray hashOf(const QDomElement& element)
{
    const QString text = element.text().trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(text).hasMatch() ? text.toLatin1() : QByteArray();
}

// A decimal count of bytes; -1 when the text is not one.
qint64 sizeOf(const QDomElement& element)
{
    // At most 18 digits, so toLongLong cannot overflow qint64. Signs and inner spaces are
    // rejected: "+5" and "12 34" both give -1.
    const QString text = element.text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return digits.match(text).hasMatch() ? text.toLongLong() : -1;
}

// Child elements are matched by tag and unknown tags are ignored. Each "file" child is appended,
// while a repeated "url", "install", "sha256" or "size" keeps the last one.
UpdateArchive readArchive(const QDomElement& element)
{
    UpdateArchive archive;
    archive.type = UpdateArchive::typeFromText(element.attribute(QStringLiteral("type")));
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("install"))
            archive.install = child.text();
        else if (tag == QLatin1String("file"))
            archive.files.append(child.text());
        else if (tag == QLatin1String("url"))
            archive.url = child.text();
        else if (tag == QLatin1String("sha256"))
            archive.sha256 = hashOf(child);
        else if (tag == QLatin1String("size"))
            archive.size = sizeOf(child);
    }
    return archive;
}
} // namespace

int UpdateManifest::versionToInt(const QString& text)
{
    bool ok = false;
    // "2.0" gives "20" and "1..2" gives "12". "v1.2" fails to parse, as does a join too long for
    // int, and either gives 0.
    const int value = text.split(QLatin1Char('.'), Qt::SkipEmptyParts).join(QString()).toInt(&ok);
    return ok ? value : 0;
}

void UpdateManifest::read(const QByteArray& xml, const QString& currentVersion)
{
    QDomDocument document;
    // The parse result is ignored: a document that does not parse has a null root, so the loop
    // below never runs.
    document.setContent(xml);
    const int installed = versionToInt(currentVersion);
    for (QDomElement version =
             document.documentElement().firstChildElement(QStringLiteral("version"));
         !version.isNull(); version = version.nextSiblingElement(QStringLiteral("version"))) {
        const QString number = version.attribute(QStringLiteral("number"));
        // Assigned before the age test, so even a skipped older element updates it; the last
        // element wins.
        newVersion = number;
        // With an unparsable current version, installed is 0, so every version with a positive
        // number applies.
        if (installed >= versionToInt(number))
            continue;
        for (QDomElement entry = version.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement()) {
            const QString tag = entry.tagName();
            if (tag == QLatin1String("file")) {
                // URL and path are taken by position, whatever their tags. A missing child reads
                // as empty text, which makes the file download-only.
                const QDomElement url = entry.firstChildElement();
                const QDomElement path = url.nextSiblingElement();
                // The hash starts empty and the size stays at -1 until the elements below supply
                // them.
                UpdateFileRecord record{number, url.text(), path.text(), {}};
                // The hash and the size come after the two fixed children, so
                // that older readers, which look at those two only, still
                // understand the file.
                const QDomElement hash = path.nextSiblingElement(QStringLiteral("sha256"));
                if (!hash.isNull())
                    record.sha256 = hashOf(hash);
                const QDomElement size = path.nextSiblingElement(QStringLiteral("size"));
                if (!size.isNull())
                    record.size = sizeOf(size);
                // QMap::insert replaces an earlier entry of the same name, so a later version's
                // file wins.
                fileMap.insert(entry.attribute(QStringLiteral("name")), record);
            } else if (tag == QLatin1String("delete")) {
                const QString path = entry.attribute(QStringLiteral("path"));
                if (!path.isEmpty())
                    deleteList.append(path);
            } else if (tag == QLatin1String("archive")) {
                const UpdateArchive archive = readArchive(entry);
                // An invalid archive is dropped entirely and is not downloaded either.
                if (!archive.isValid())
                    continue;
                archiveList.append(archive);
                // Two archives with the same URL share one key, and so one download. The empty
                // path makes installFiles skip this record.
                fileMap.insert(
                    archive.downloadName(),
                    UpdateFileRecord{number, archive.url, QString(), archive.sha256, archive.size});
            }
        }
    }
}
