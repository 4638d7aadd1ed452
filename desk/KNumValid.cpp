/*
 * Accepts texts that end with the unit and whose number lies within the bounds.
 */
#include "KNumValid.h"

KNumValid::KNumValid(const QString& unit, int minimum, int maximum, QObject* parent)
    : QValidator(parent), m_min(minimum), m_max(maximum), m_unit(unit)
{
}

QValidator::State KNumValid::validate(QString& input, int&) const
{
    if (input.size() < 3 || !input.endsWith(m_unit))
        return Invalid;
    const QString rest = input.left(input.size() - m_unit.size());
    if (rest.isEmpty())
        return Intermediate;
    if (rest == QLatin1String("-") && m_min < 0)
        return Intermediate;
    bool ok = false;
    const int n = rest.toInt(&ok);
    if (!ok || n > m_max)
        return Invalid;
    // For example, with " Hz" and 20 ... 20000, "440 Hz" is Acceptable, "5 Hz" is Intermediate so
    // typing can go on, and "30000 Hz" is Invalid.
    return n >= m_min ? Acceptable : Intermediate;
}

int KNumValid::number(const QString& text)
{
    // Drops the last three characters, the length of units like " Hz", so "-3 dB" gives -3.
    return text.left(text.size() - 3).toInt();
}
