/*
 * One equaliser band widget maps a 0–1000 frequency dial piecewise-linearly onto the stored range
 * bounds, and a gain dial onto the gain limits, showing each value in a text field. Moving a dial
 * runs two slots in connection order: the first rewrites the text, and the second reads both texts
 * back and emits valuesButtonsChanged. An edit to a field is validated, then moves its dial under
 * a QSignalBlocker and emits once; setInitialisation moves both dials the same way without
 * emitting. m_lastFrequency links the two directions, so setting the frequency the dial has just
 * shown does nothing.
 */
#include "EqualisationUi.h"

#include "KDialStyle.h"
#include "KNumValid.h"

#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {
// Resolution of the frequency dial; the ranges share these positions.
constexpr int DialTurn = 1000;

QLineEdit* makeField(const QString& unit, int minimum, int maximum, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFont(QFont(QStringLiteral("Tahoma"), 8));
    edit->setStyleSheet(QStringLiteral("QLineEdit {background-color : black; color : #ffffff; border : 0px}"));
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new KNumValid(unit, minimum, maximum, edit));
    return edit;
}

int roundHalfUp(double value)
{
    // Rounds halves up: 2.5 gives 3 and −2.5 gives −2.
    return int(std::floor(value + 0.5));
}
} // namespace

EqualisationUi::EqualisationUi(int nbRangeFreq, const int* rangeFreq, int stepAmp,
                               const int* ampMinMax, QWidget* parent)
    : QWidget(parent), m_nbRange(std::max(1, nbRangeFreq)), m_stepAmp(stepAmp)
{
    // Copies nbRange + 1 bounds; when nbRangeFreq is 0, m_nbRange is 1 and both bounds are
    // rangeFreq[0].
    for (int k = 0; k <= m_nbRange; ++k)
        m_range.append(rangeFreq[std::min(k, nbRangeFreq)]);
    m_amp[0] = ampMinMax[0];
    m_amp[1] = ampMinMax[1];

    m_background = new QLabel(this);
    auto* style = new KDialStyle;
    // Parenting the shared style to the widget makes the widget delete it, since setStyle does not
    // take ownership.
    style->setParent(this);
    m_freqDial = new QDial(this);
    m_freqDial->setObjectName(QStringLiteral("frequencyDial"));
    m_freqDial->setRange(0, DialTurn);
    m_freqDial->setTracking(true);
    m_freqDial->setStyle(style);
    m_gainDial = new QDial(this);
    m_gainDial->setObjectName(QStringLiteral("gainDial"));
    m_gainDial->setRange(m_amp[0], m_amp[1]);
    m_gainDial->setSingleStep(m_stepAmp);
    m_gainDial->setValue(0);
    m_gainDial->setStyle(style);
    m_freqEdit = makeField(QStringLiteral(" Hz"), 20, 20000, this);
    m_freqEdit->setObjectName(QStringLiteral("frequencyEdit"));
    m_gainEdit = makeField(QStringLiteral(" dB"), -12, 12, this);
    m_gainEdit->setObjectName(QStringLiteral("gainEdit"));
    // Starts the gain text at "0 dB", matching the dial's initial value.
    setValueSpinBoxAmplitude(0);
    setBackground();

    // Connection order matters here: the text slot runs before sendValuesChanged, which reads the
    // texts.
    connect(m_freqDial, &QDial::valueChanged, this, &EqualisationUi::setValueSpinBoxFrequency);
    connect(m_freqDial, &QDial::valueChanged, this, &EqualisationUi::sendValuesChanged);
    connect(m_gainDial, &QDial::valueChanged, this, &EqualisationUi::setValueSpinBoxAmplitude);
    connect(m_gainDial, &QDial::valueChanged, this, &EqualisationUi::sendValuesChanged);
    connect(m_freqEdit, &QLineEdit::editingFinished, this, &EqualisationUi::editingFinished1_slot);
    connect(m_gainEdit, &QLineEdit::editingFinished, this, &EqualisationUi::editingFinished2_slot);
}

void EqualisationUi::setBackground()
{
    const QPixmap background(QStringLiteral(":/Equal/BG_HzAmp"));
    // If the image is missing, the widget still gets a 100 × 240 size.
    const QSize size = background.isNull() ? QSize(100, 240) : background.size();
    m_background->setPixmap(background);
    m_background->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
    m_freqDial->setGeometry(12, 5, 76, 76);
    m_gainDial->setGeometry(12, 131, 76, 76);
    m_freqEdit->setGeometry(20, 90, 58, 20);
    m_gainEdit->setGeometry(20, 214, 58, 20);
}

int EqualisationUi::dialStep() const
{
    return DialTurn / m_nbRange;
}

// With three ranges, parts 0 and 1 are 333 positions wide and part 2 is 1000 − 2 × 333 = 334.
int EqualisationUi::partWidth(int part) const
{
    // The last part takes what the integer division leaves, so that the
    // end of the dial is the top bound and not beyond it.
    return part == m_nbRange - 1 ? DialTurn - part * dialStep() : dialStep();
}

int EqualisationUi::getFrequency() const
{
    // Parsed from the field's text, so it reports what the field shows rather than the dial's
    // position.
    return KNumValid::number(m_freqEdit->text());
}

int EqualisationUi::getAmplitude() const
{
    return KNumValid::number(m_gainEdit->text());
}

void EqualisationUi::setInitialisation(int frequency, double gain)
{
    setValueDialFrequency(frequency);
    m_freqEdit->setText(QString::number(frequency) + QStringLiteral(" Hz"));
    const int rounded = roundHalfUp(gain);
    const QSignalBlocker blocker(m_gainDial);
    m_gainDial->setValue(rounded);
    setValueSpinBoxAmplitude(rounded);
}

void EqualisationUi::setValueSpinBoxFrequency(int position)
{
    const int step = dialStep();
    // Subtracting 1 puts a boundary position in the lower part, and both parts give the same
    // frequency there. With bounds 20, 200, 2000 and 20000, position 500 gives k = 499 / 333 = 1
    // and 200 + 1800 / 333 × 167 ≈ 1102.7, shown as 1103.
    int k = position <= 0 ? 0 : (position - 1) / step;
    // Caps k for position 1000 (999 / 333 = 3 becomes 2), which then yields exactly the top bound.
    k = std::min(k, m_nbRange - 1);
    const double span = m_range[k + 1] - m_range[k];
    const int frequency = roundHalfUp(m_range[k] + span / partWidth(k) * (position - k * step));
    // Remembered so that setValueDialFrequency skips the same value when it comes back.
    m_lastFrequency = frequency;
    m_freqEdit->setText(QString::number(frequency) + QStringLiteral(" Hz"));
}

void EqualisationUi::setValueDialFrequency(int frequency)
{
    if (frequency == m_lastFrequency)
        return;
    const int step = dialStep();
    for (int k = 0; k < m_nbRange; ++k) {
        // Part k takes frequencies above its lower bound up to its upper one, and part 0 takes
        // anything positive. A frequency above the top bound matches no part and leaves the dial
        // unchanged.
        const bool above = k == 0 ? frequency > 0 : frequency > m_range[k];
        if (!above || frequency > m_range[k + 1])
            continue;
        const double span = m_range[k + 1] - m_range[k];
        // Inverse of setValueSpinBoxFrequency: 1103 in part 1 gives 333 + 903 / (1800 / 333) ≈
        // 500.05, so position 500.
        const int position =
            roundHalfUp(k * step + (frequency - m_range[k]) / (span / partWidth(k)));
        // Below the lowest bound the dial stays where it was.
        if (position < 0 || position > DialTurn)
            return;
        m_lastPosition = position;
        m_lastFrequency = frequency;
        // The text keeps the frequency asked for, not the dial's rounding.
        const QSignalBlocker blocker(m_freqDial);
        m_freqDial->setValue(position);
        return;
    }
}

void EqualisationUi::setValueSpinBoxAmplitude(int gain)
{
    m_gainEdit->setText(QString::number(gain) + QStringLiteral(" dB"));
}

void EqualisationUi::setValueDialAmplitude(int gain)
{
    // Not blocked: if the value changes, the dial's connections rewrite the text and emit
    // valuesButtonsChanged.
    m_gainDial->setValue(gain);
}

void EqualisationUi::sendValuesChanged()
{
    // The gain reaches the double parameter as a whole number parsed from the text.
    Q_EMIT valuesButtonsChanged(m_id, getFrequency(), getAmplitude());
}

void EqualisationUi::editingFinished1_slot()
{
    QString text = m_freqEdit->text();
    int pos = 0;
    // Text that is not acceptable is left as typed, and neither the dial nor listeners are
    // touched.
    if (m_freqEdit->validator()->validate(text, pos) != QValidator::Acceptable)
        return;
    setValueDialFrequency(KNumValid::number(text));
    sendValuesChanged();
}

void EqualisationUi::editingFinished2_slot()
{
    QString text = m_gainEdit->text();
    int pos = 0;
    if (m_gainEdit->validator()->validate(text, pos) != QValidator::Acceptable)
        return;
    {
        const QSignalBlocker blocker(m_gainDial);
        // Blocked so that the dial's own emit does not duplicate the one below; the typed text
        // stays as it is.
        m_gainDial->setValue(KNumValid::number(text));
    }
    sendValuesChanged();
}
