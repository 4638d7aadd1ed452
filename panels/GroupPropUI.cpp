/*
 * Group property form with a name field, the element count, min and max play spin boxes ranging
 * from 0 to that count, and an "always on" box. Nothing is applied here: edits leave as signals
 * keyed by the name last set or committed, so the receiver can find the group. setElementsNbr
 * should come before setMinMaxPlay, since QSpinBox clamps values to its current maximum.
 */
#include "GroupPropUI.h"

#include "KPanelForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

GroupPropUI::GroupPropUI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GroupPropUI"));
    m_nameLE = new QLineEdit(this);
    m_nameLE->setObjectName(QStringLiteral("nameLE"));
    m_nbrLbl = new QLabel(QStringLiteral("0"), this);
    m_nbrLbl->setObjectName(QStringLiteral("nbrLbl"));
    QFont countFont = m_nbrLbl->font();
    countFont.setPointSize(8);
    countFont.setBold(true);
    m_nbrLbl->setFont(countFont);
    m_minSP = new QSpinBox(this);
    m_minSP->setObjectName(QStringLiteral("minSP"));
    // Both ranges stay 0 to 0 until setElementsNbr gives the element count.
    m_minSP->setRange(0, 0);
    m_maxSP = new QSpinBox(this);
    m_maxSP->setObjectName(QStringLiteral("maxSP"));
    m_maxSP->setRange(0, 0);
    m_checkBox = new QCheckBox(tr("Groupe toujours allumé"), this);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(KPanelForm::label(QStringLiteral("label"), tr("Nom"), this), 0, 0);
    grid->addWidget(m_nameLE, 0, 1);
    grid->addWidget(KPanelForm::label(QStringLiteral("label_2"), tr("Nombre d'éléments"), this), 1, 0);
    grid->addWidget(m_nbrLbl, 1, 1);
    grid->addWidget(KPanelForm::label(QStringLiteral("label_3"), tr("Min"), this), 2, 0);
    grid->addWidget(m_minSP, 2, 1);
    grid->addWidget(KPanelForm::label(QStringLiteral("label_4"), tr("Max"), this), 3, 0);
    grid->addWidget(m_maxSP, 3, 1);
    grid->addWidget(m_checkBox, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);

    connect(m_minSP, &QSpinBox::editingFinished, this, &GroupPropUI::minPlay_slot);
    connect(m_maxSP, &QSpinBox::editingFinished, this, &GroupPropUI::maxPlay_slot);
    connect(m_nameLE, &QLineEdit::editingFinished, this, &GroupPropUI::nameLE_slot);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &GroupPropUI::checkBox_slot);
}

void GroupPropUI::reset()
{
    m_nameLE->clear();
    m_nbrLbl->setText(QStringLiteral("0"));
    // The maxima drop first, so the values that follow are clamped to 0.
    m_minSP->setMaximum(0);
    m_maxSP->setMaximum(0);
    m_minSP->setValue(0);
    m_maxSP->setValue(0);
    m_checkBox->setChecked(false);
}

int GroupPropUI::getMinPlay() const
{
    return m_minSP->value();
}

int GroupPropUI::getMaxPlay() const
{
    return m_maxSP->value();
}

QString GroupPropUI::getName() const
{
    return m_nameLE->text();
}

void GroupPropUI::setElementsNbr(int nbr)
{
    m_nbrLbl->setText(QString::number(nbr));
    // A value above the new maximum is clamped, e.g. max 5 with 3 elements becomes 3, and no
    // minMaxPlayChanged is emitted since only editingFinished is connected.
    m_minSP->setMaximum(nbr);
    m_maxSP->setMaximum(nbr);
}

void GroupPropUI::setMinMaxPlay(int min, int max)
{
    m_minSP->setValue(min);
    m_maxSP->setValue(max);
}

void GroupPropUI::setName(const QString& name)
{
    m_nameLE->setText(name);
    // m_name is the group's known name, sent as the old name by nameLE_slot and as the key of
    // grpCheckBoxChanged.
    m_name = name;
}

void GroupPropUI::setCheckNotMute(bool notMute)
{
    // A change of state here also emits grpCheckBoxChanged through stateChanged; setting the same
    // state emits nothing.
    m_checkBox->setChecked(notMute);
}

void GroupPropUI::minPlay_slot()
{
    // Keeps min not above max: min 4 with max 2 lifts max to 4 and emits (4, 4).
    if (m_minSP->value() > m_maxSP->value())
        m_maxSP->setValue(m_minSP->value());
    emit minMaxPlayChanged(m_minSP->value(), m_maxSP->value());
}

void GroupPropUI::maxPlay_slot()
{
    if (m_maxSP->value() < m_minSP->value())
        m_minSP->setValue(m_maxSP->value());
    emit minMaxPlayChanged(m_minSP->value(), m_maxSP->value());
}

void GroupPropUI::nameLE_slot()
{
    // Sent even when the text did not change: the receiver decides.
    emit nameChanged(m_name, m_nameLE->text());
    // Updated after the emit so the signal carries the previous name.
    m_name = m_nameLE->text();
}

void GroupPropUI::checkBox_slot(int id)
{
    // stateChanged gives 0 when unchecked; any other state counts as on.
    emit grpCheckBoxChanged(m_name, id != 0);
}
