/*
 * Checks pan text as it is typed and converts between the strips' pan and level numbers and their
 * texts. Pans read from text are clamped to -100 ... 100 and levels to -240 ... 60 centibels, and
 * unreadable input falls back to the centre or to zero.
 */
#include "KValidator.h"

#include <cmath>

namespace
{

bool isSideLetter(QChar c)
{
    return c == QLatin1Char('L') || c == QLatin1Char('l') || c == QLatin1Char('R') ||
           c == QLatin1Char('r');
}

bool isCentre(const QString& text)
{
    return text == QLatin1String("C") || text == QLatin1String("c") || text == QLatin1String("0");
}

} // namespace

KValidator::KValidator(QObject* parent) : QValidator(parent) {}

// A text such as "L3" or "R35" ends its check here; "L0" and "Lx" are refused, and "L00" passes
// because its last character is a digit.
QValidator::State KValidator::validate(QString& input, int&) const
{
    const qsizetype length = input.size();
    const bool lastIsDigit = length > 0 && input.back().isDigit();
    if (length == 0 || (isSideLetter(input.front()) && length < 4)) {
        if (length <= 1)
            return Acceptable;
        if (length == 2 && input.back() == QLatin1Char('0'))
            return Invalid;
        return lastIsDigit ? Acceptable : Invalid;
    }
    // Texts of four characters, such as "L100", fall through to here and pass when they end in a
    // digit.
    if (!isCentre(input) && length != 4)
        return Invalid;
    if (length == 1)
        return Acceptable;
    return lastIsDigit ? Acceptable : Invalid;
}

QString KValidator::panText(int pan)
{
    if (pan == 0)
        return QStringLiteral("C");
    if (pan == -100)
        return QStringLiteral("L");
    if (pan == 100)
        return QStringLiteral("R");
    return pan < 0 ? QStringLiteral("L%1").arg(-pan) : QStringLiteral("R%1").arg(pan);
}

int KValidator::panPosition(double pan)
{
    const double scaled = pan * 100.0;
    // Negative pans are nudged away from zero, so -0.29 gives -29.
    return static_cast<int>(std::trunc(scaled + (scaled < 0 ? -1e-9 : 1e-9)));
}

int KValidator::panFromText(const QString& text)
{
    if (text.isEmpty() || !isSideLetter(text.front()))
        return 0;
    const int sign = text.front().toUpper() == QLatin1Char('L') ? -1 : 1;
    if (text.size() == 1)
        return sign * 100;
    const QString digits = text.mid(1);
    for (QChar c : digits)
        if (!c.isDigit())
            return 0;
    bool ok = false;
    const int magnitude = digits.toInt(&ok);
    if (!ok)
        return 0;
    // "R250" gives 100, "L35" gives -35, and a digit string too long for an int fails toInt and
    // gives 0.
    return sign * std::min(magnitude, 100);
}

QString KValidator::levelText(int cB)
{
    // For example, -23 cB gives "-2.3" and 60 gives "6".
    return QString::number(cB / 10.0, 'g', 6);
}

int KValidator::levelFromText(const QString& text)
{
    bool ok = false;
    const double dB = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(dB))
        return 0;
    if (dB > 6.0)
        return 60;
    if (dB < -24.0)
        return -240;
    // The small nudge keeps texts such as "-2.3" from landing one step short.
    return static_cast<int>(std::trunc(dB * 10.0 + (dB < 0 ? -1e-9 : 1e-9)));
}
