/*
 * Radio-button panel choosing how the minimum level of an always-on track is set: ask, no minimum,
 * or an explicit level in a spin box. Levels cross the interface as integer tenths of a decibel
 * and are shown as decibels with one decimal. Modes are mapped to and from VantrelParams values by
 * reading which button is checked. Every path that changes the checked button, whether a click or
 * a setter, ends in updateSpinBox, so the spin box is editable only with the third choice.
 */
#include "KNotMuteLevelUI.h"

#include "VantrelParams.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

KNotMuteLevelUI::KNotMuteLevelUI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KNotMuteLevelUI"));
    m_radioButton1 = new QRadioButton(tr("Me demander quoi faire"), this);
    m_radioButton1->setObjectName(QStringLiteral("radioButton1"));
    m_radioButton2 = new QRadioButton(tr("Ne pas définir de volume minimum"), this);
    m_radioButton2->setObjectName(QStringLiteral("radioButton2"));
    m_radioButton3 = new QRadioButton(tr("Volume minimum de la piste"), this);
    m_radioButton3->setObjectName(QStringLiteral("radioButton3"));
    m_spinBox1 = new QDoubleSpinBox(this);
    m_spinBox1->setObjectName(QStringLiteral("spinBox1"));
    // Values given to setMinLevel outside -24.0 to 6.0 dB are clamped by the spin box: 100 tenths
    // becomes 10.0, which is shown as 6.0.
    m_spinBox1->setRange(-24.0, 6.0);
    m_spinBox1->setSingleStep(0.3);
    m_spinBox1->setDecimals(1);
    m_unitLabel = new QLabel(QStringLiteral(" dB."), this);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_radioButton1, 1);
    m_group->addButton(m_radioButton2, 2);
    m_group->addButton(m_radioButton3, 3);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_radioButton1, 0, 0, 1, 3);
    layout->addWidget(m_radioButton2, 1, 0, 1, 3);
    layout->addWidget(m_radioButton3, 2, 0);
    layout->addWidget(m_spinBox1, 2, 1);
    layout->addWidget(m_unitLabel, 2, 2);
    layout->setColumnStretch(2, 1);

    m_radioButton1->setChecked(true);
    updateSpinBox();
    connect(m_group, &QButtonGroup::idClicked, this, &KNotMuteLevelUI::buttonClicked_slot);
}

void KNotMuteLevelUI::setMinLevel(int tenthsOfDb)
{
    m_spinBox1->setValue(tenthsOfDb / 10.0);
}

int KNotMuteLevelUI::getMinLevelCB() const
{
    // The box holds one decimal; rounding keeps -2.1 dB from reading -20.
    return qRound(m_spinBox1->value() * 10.0);
}

void KNotMuteLevelUI::setNotMuteLevelMode(int mode)
{
    // isHidden reports only explicit hiding, so this test works before the panel is shown. With
    // the ask choice hidden, NotMuteAsk falls through to the minimum-level choice.
    if (mode == VantrelParams::NotMuteAsk && !m_radioButton1->isHidden())
        m_radioButton1->setChecked(true);
    else if (mode == VantrelParams::NotMuteNoMinLevel)
        m_radioButton2->setChecked(true);
    else
        m_radioButton3->setChecked(true);
    // setChecked does not emit idClicked, so the spin box's enabled state is refreshed here by
    // hand.
    updateSpinBox();
}

int KNotMuteLevelUI::getNotMuteLevelMode() const
{
    if (m_radioButton1->isChecked())
        return VantrelParams::NotMuteAsk;
    if (m_radioButton2->isChecked())
        return VantrelParams::NotMuteNoMinLevel;
    return VantrelParams::NotMuteMinLevel;
}

void KNotMuteLevelUI::setVisibleAlwaysAsk(bool show)
{
    if (!show && m_radioButton1->isChecked())
        m_radioButton3->setChecked(true);
    m_radioButton1->setVisible(show);
    updateSpinBox();
}

void KNotMuteLevelUI::buttonClicked_slot(int)
{
    updateSpinBox();
}

void KNotMuteLevelUI::updateSpinBox()
{
    m_spinBox1->setEnabled(m_radioButton3->isChecked());
}
