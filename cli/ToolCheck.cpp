/*
 * Formats a KDocumentCheck as indented lines: each fault text, then the clashing rule names on one
 * line when there are any, with no final newline.
 */
#include "ToolCheck.h"

#include "KDocumentCheck.h"

#include <QStringList>

QString checkReport(const KDocumentCheck& check)
{
    QStringList lines;
    for (const QString& fault : check.faultTexts())
        lines << QStringLiteral("  ") + fault;
    if (!check.conflictingRules().isEmpty())
        lines << QStringLiteral("  (rules: %1)")
                     .arg(check.conflictingRules().join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}
