/*
 * Parses the published version file into its fields and orders version texts by their leading
 * dotted numbers, the same numbers parse uses to decide validity.
 */
#include "KVersionFile.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The leading dotted numbers of a version text; empty when it has none.
QList<qulonglong> numbers(const QString& text)
{
    // Only digits and dots from the start count: "1.2.0-beta" gives 1, 2, 0, and "v1.2" gives
    // nothing.
    static const QRegularExpression leading(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)*)"));
    QList<qulonglong> parts;
    QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return parts;
    const QStringList fields = match.captured(1).split(QLatin1Char('.'));
    for (const QString& field : fields) {
        bool ok = false;
        qulonglong value = field.toULongLong(&ok);
        // Absurdly long fields saturate rather than read as 0.
        parts.append(ok ? value : ~0ULL);
    }
    return parts;
}

} // namespace

KVersionFile KVersionFile::parse(const QByteArray& text)
{
    KVersionFile file;
    if (text.size() > MaxSize)
        return file;
    QString content = QString::fromUtf8(text);
    // A leading byte-order mark would otherwise make the first line differ from FormatLine.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    // Splitting on LF alone also handles CR LF, since trimmed() removes the trailing CR.
    QStringList lines = content.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.takeFirst().trimmed() != QLatin1String(FormatLine))
        return file;
    for (const QString& raw : std::as_const(lines)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        qsizetype equal = line.indexOf(QLatin1Char('='));
        // A line with no "=", or one starting with it, has no key and is skipped.
        if (equal <= 0)
            continue;
        const QString key = line.left(equal).trimmed().toLower();
        const QString value = line.mid(equal + 1).trimmed();
        if (key == QLatin1String("version"))
            file.m_version = value;
        else if (key == QLatin1String("date"))
            file.m_date = value;
        else if (key == QLatin1String("notes"))
            file.m_notes = value;
    }
    file.m_valid = !numbers(file.m_version).isEmpty();
    return file;
}

int KVersionFile::compare(const QString& a, const QString& b)
{
    const QList<qulonglong> left = numbers(a);
    const QList<qulonglong> right = numbers(b);
    if (left.isEmpty() || right.isEmpty())
        return int(!left.isEmpty()) - int(!right.isEmpty());
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // Missing fields count as 0, so "1.2" against "1.2.0" compares 0 with 0 and returns equal.
        qulonglong l = i < left.size() ? left[i] : 0;
        qulonglong r = i < right.size() ? right[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}
