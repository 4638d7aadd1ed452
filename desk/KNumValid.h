#pragma once

#include "KVUiProGlobal.h"

#include <QValidator>

// Validates "<integer> <unit>" texts such as "440 Hz" or "-3 dB" between a
// minimum and a maximum. The unit is given with its leading blank (" Hz").
class KVUIPRO_EXPORT KNumValid : public QValidator
{
    Q_OBJECT

public:
    KNumValid(const QString& unit, int minimum, int maximum, QObject* parent = nullptr);

    // Invalid without the blank and the unit at the end, for a text that is
    // no number and for a number above the maximum; Intermediate for an
    // empty number, a lone "-" (negative minimum) and a number below the
    // minimum; Acceptable otherwise.
    State validate(QString& input, int& pos) const override;
    // The number of a text that ends with the unit (0 when there is none).
    static int number(const QString& text);

private:
    int m_min;
    int m_max;
    QString m_unit;
};
