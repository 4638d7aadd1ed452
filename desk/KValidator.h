#pragma once

#include "KVUiProGlobal.h"

#include <QValidator>

// Validates the pan text of the strips ("C", "L35", "R", "r7" ...) and
// holds the text conversions the channel and master strips share.
class KVUIPRO_EXPORT KValidator : public QValidator
{
    Q_OBJECT

public:
    explicit KValidator(QObject* parent = nullptr);

    // Acceptable or Invalid, never Intermediate.
    State validate(QString& input, int& pos) const override;

    // Slider pan (-100 ... 100) as text: "C", "L35", "L" for -100, "R" for 100.
    static QString panText(int pan);
    // A pan (-1.0 ... 1.0) as a slider position, truncated toward zero; the
    // nudge keeps values such as 0.29 (29 / 100.0) on their own position.
    static int panPosition(double pan);
    // A pan text back to -100 ... 100; what cannot be read is the centre.
    static int panFromText(const QString& text);
    // A level (centibels) as the dB text of the strips.
    static QString levelText(int cB);
    // A dB text as a level: above 6 dB gives 60, below -24 dB gives -240,
    // a text that is no number 0.
    static int levelFromText(const QString& text);
};
