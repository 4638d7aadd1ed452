/*
 * Shows a modal dialog with an editable combo box of earlier addresses; open() runs it and returns
 * the combo's current text when accepted.
 */
#include "KInputUrl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KInputUrl::KInputUrl(QWidget* parent) : QDialog(parent), m_combo(new QComboBox(this))
{
    setObjectName(QStringLiteral("KInputUrlClass"));
    m_combo->setEditable(true);
    auto* open = new QPushButton(tr("Ouvrir"), this);
    auto* cancel = new QPushButton(tr("Annuler"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Adresse à ouvrir :"), this));
    layout->addWidget(m_combo);
    layout->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void KInputUrl::setItems(const QStringList& items)
{
    // Appends after any existing entries; duplicates are kept.
    m_combo->addItems(items);
}

QString KInputUrl::getURL() const
{
    return m_combo->currentText();
}

QString KInputUrl::open(QWidget* parent, const QStringList& items)
{
    KInputUrl dialog(parent);
    dialog.setItems(items);
    // The text may be typed rather than picked; an accepted empty field also returns an empty
    // string, the same as Cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.getURL() : QString();
}
