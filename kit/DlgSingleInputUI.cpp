/*
 * Builds a tool-window dialog with a label, one line edit, a check box and two buttons, whose
 * texts the caller sets through the setters. setText and setChecked also record the values that
 * cancelAction puts back, so a cancelled dialog leaves getText and isChecked as the caller set
 * them. Both buttons reach their slots through queued connections, so the slots run after the
 * release event has been handled.
 */
#include "DlgSingleInputUI.h"

#include "KAuxQT.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DlgSingleInputUI::DlgSingleInputUI(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_label(new QLabel(this)), m_edit(new QLineEdit(this)),
      m_check(new QCheckBox(this)), m_button1(new QPushButton(tr("Ok"), this)),
      m_button2(new QPushButton(tr("Annuler"), this))
{
    setObjectName(QStringLiteral("DlgSingleInputUIClass"));
    setMinimumSize(200, 100);
    // The height stays at 100 while the width can grow from 200.
    setFixedHeight(100);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_check->setObjectName(QStringLiteral("checkBox"));
    m_button1->setObjectName(QStringLiteral("button1"));
    m_button2->setObjectName(QStringLiteral("button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button1);
    buttons->addWidget(m_button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_check);
    layout->addLayout(buttons);
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    connect(m_button1, &QPushButton::released, this, &DlgSingleInputUI::okAction, Qt::QueuedConnection);
    connect(m_button2, &QPushButton::released, this, &DlgSingleInputUI::cancelAction,
            Qt::QueuedConnection);
}

void DlgSingleInputUI::setTitle(const QString& title)
{
    setWindowTitle(title);
}

void DlgSingleInputUI::setLabel(const QString& text)
{
    m_label->setText(text);
}

void DlgSingleInputUI::setLabelCheckBox(const QString& text)
{
    m_check->setText(text);
}

void DlgSingleInputUI::setEnabledCheckBox(bool enabled)
{
    m_check->setVisible(enabled);
    // This does not touch the value cancelAction restores: after setChecked(true) then
    // setEnabledCheckBox(true), Cancel checks the box again.
    m_check->setChecked(false);
}

void DlgSingleInputUI::setChecked(bool checked)
{
    m_check->setChecked(checked);
    m_savedChecked = checked;
}

void DlgSingleInputUI::setText(const QString& text)
{
    m_edit->setText(text);
    m_savedText = text;
}

void DlgSingleInputUI::setLabelButton1(const QString& text)
{
    m_button1->setText(text);
}

void DlgSingleInputUI::setLabelButton2(const QString& text)
{
    m_button2->setText(text);
}

QString DlgSingleInputUI::getText() const
{
    return m_edit->text();
}

bool DlgSingleInputUI::isChecked() const
{
    return m_check->isChecked();
}

void DlgSingleInputUI::okAction()
{
    setResult(QDialog::Accepted);
    hide();
    accept();
}

void DlgSingleInputUI::cancelAction()
{
    // Only values passed to setText and setChecked come back; edits made while the dialog was open
    // are dropped.
    m_edit->setText(m_savedText);
    m_check->setChecked(m_savedChecked);
    setResult(QDialog::Rejected);
    hide();
    reject();
}
