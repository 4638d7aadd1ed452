#pragma once

#include "KVUiProGlobal.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QMap>
#include <QSize>
#include <QWidget>

class EqualisationUi;
class QHBoxLayout;
class QLabel;

// The equaliser of a mix: a row of bands (frequency and gain) over the
// response curve they make. Loaded with openEqualisationButtons, it tells
// every user change with equalValuesChanged(); getEqualisationValues()
// gives the bands back as frequency (Hz) -> gain (dB).
class KVUIPRO_EXPORT MainEqualsUi : public QWidget
{
    Q_OBJECT

public:
    // `rangeFreq` holds nbRangeFreq + 1 bounds in Hz and `ampMinMax` the
    // gain limits in dB; both are copied. No band exists before the first
    // openEqualisationButtons.
    MainEqualsUi(int nbRangeFreq, const int* rangeFreq, int stepAmp, const int* ampMinMax,
                 int nbButtons, QWidget* parent = nullptr);

    // One band per entry (the bands are rebuilt when their number differs),
    // set without emitting equalValuesChanged(). An empty map removes every
    // band and leaves the curve as it was.
    void openEqualisationButtons(const QMap<int, double>& values);
    QMap<int, double> getEqualisationValues() const { return m_values; }
    // Collects the bands' values (a later band wins at equal frequencies)
    // and emits equalValuesChanged().
    void sendEqualValues();
    void closeEqualisationButtons();

    // A caption of the curve's axes: its text and where it is written in
    // the view (the curve's frequency and gain lines).
    struct AxisLabel {
        QString text;
        QRect box;
    };
    QList<AxisLabel> axisLabels() const;
    QFont axisFont() const;

    QList<EqualisationUi*> bands() const { return m_bands; }
    int bandCount() const { return m_nbButtons; }
    QLabel* viewLabel() const { return m_view; }

    static constexpr int MaxBands = 8;

Q_SIGNALS:
    void equalValuesChanged();

private Q_SLOTS:
    void addEqualisationButtons();
    void removeEqualisationButtons();
    void userAction();

private:
    EqualisationUi* newBand(int id);
    void deleteLastBand();
    void updateEqView(const QPixmap& curve);
    void redraw();

    int m_nbRange;
    QList<int> m_range;
    int m_stepAmp;
    int m_amp[2];
    int m_nbButtons;
    const int m_defaultFreq[4] = {100, 800, 2000, 12000};
    QList<EqualisationUi*> m_bands;
    QMap<int, double> m_values;
    const QSize m_viewSize{482, 236};
    const QPoint m_viewOffset{12, 1};
    QLabel* m_view;
    QLabel* m_overlay;
    QHBoxLayout* m_bandLayout;
};
