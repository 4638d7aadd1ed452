#pragma once

#include "KVUiProGlobal.h"

#include <QList>
#include <QWidget>

class QDial;
class QLabel;
class QLineEdit;

// One band of the equaliser: a frequency dial over a set of ranges (each
// range takes an equal share of the dial's turn) and a gain dial, each with
// a text field ("440 Hz", "-3 dB") that the dial writes and that moves the
// dial when edited.
class KVUIPRO_EXPORT EqualisationUi : public QWidget
{
    Q_OBJECT

public:
    // `rangeFreq` holds nbRangeFreq + 1 bounds in Hz, `ampMinMax` the gain
    // limits in dB; both are copied.
    EqualisationUi(int nbRangeFreq, const int* rangeFreq, int stepAmp, const int* ampMinMax,
                   QWidget* parent = nullptr);

    int getNbRangeFreq() const { return m_nbRange; }
    const int* getRangeFreq() const { return m_range.constData(); }
    int getStepAmp() const { return m_stepAmp; }
    const int* getAmpMinMax() const { return m_amp; }
    int getFrequency() const;
    int getAmplitude() const;
    void setIdButtons(int id) { m_id = id; }
    int getIdButtons() const { return m_id; }
    // Sets both dials and texts without telling anyone.
    void setInitialisation(int frequency, double gain);

    QDial* frequencyDial() const { return m_freqDial; }
    QDial* gainDial() const { return m_gainDial; }
    QLineEdit* frequencyEdit() const { return m_freqEdit; }
    QLineEdit* gainEdit() const { return m_gainEdit; }

Q_SIGNALS:
    void valuesButtonsChanged(int id, int frequency, double gain);

public Q_SLOTS:
    void setValueSpinBoxFrequency(int position);
    void setValueDialFrequency(int frequency);
    void setValueSpinBoxAmplitude(int gain);
    void setValueDialAmplitude(int gain);
    void sendValuesChanged();

private Q_SLOTS:
    void editingFinished1_slot();
    void editingFinished2_slot();

private:
    void setBackground();
    int dialStep() const;
    int partWidth(int part) const;

    int m_nbRange;
    QList<int> m_range;
    int m_stepAmp;
    int m_amp[2];
    int m_id = 0;
    int m_lastFrequency = -1;
    int m_lastPosition = -1;
    QLabel* m_background;
    QDial* m_freqDial;
    QDial* m_gainDial;
    QLineEdit* m_freqEdit;
    QLineEdit* m_gainEdit;
};
