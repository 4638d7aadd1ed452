#pragma once

#include "KVUiGlobal.h"

#include <QWidget>

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

// Three exclusive choices about the minimum level of a track that is
// always on: ask each time, no minimum, or a minimum level in decibels.
// Modes are VantrelParams::ENotMuteLevel; levels are exchanged in tenths
// of a decibel.
class KVUI_EXPORT KNotMuteLevelUI : public QWidget
{
    Q_OBJECT

public:
    explicit KNotMuteLevelUI(QWidget* parent = nullptr);

    // Shows tenthsOfDb / 10 dB.
    void setMinLevel(int tenthsOfDb);
    // The level shown, in tenths of a decibel.
    int getMinLevelCB() const;
    void setNotMuteLevelMode(int mode);
    int getNotMuteLevelMode() const;
    // Shows or hides the "ask" choice; hiding it while it is checked checks
    // the minimum-level choice.
    void setVisibleAlwaysAsk(bool show);

    QRadioButton* askButton() const { return m_radioButton1; }
    QRadioButton* noMinimumButton() const { return m_radioButton2; }
    QRadioButton* minimumButton() const { return m_radioButton3; }
    QDoubleSpinBox* spinBox() const { return m_spinBox1; }

private Q_SLOTS:
    void buttonClicked_slot(int id);

private:
    void updateSpinBox();

    QButtonGroup* m_group;
    QRadioButton* m_radioButton1;
    QRadioButton* m_radioButton2;
    QRadioButton* m_radioButton3;
    QDoubleSpinBox* m_spinBox1;
    QLabel* m_unitLabel;
};
