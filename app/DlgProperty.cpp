/*
 * Puts a box with OK and Cancel buttons alone in a vertical layout, wired to accept and reject.
 * setPanel inserts the panel at index 0 with stretch 1, so the panel always sits above the
 * buttons.
 */
#include "DlgProperty.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QVBoxLayout>

DlgProperty::DlgProperty(QWidget* parent) : QDialog(parent)
{
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_layout = new QVBoxLayout;
    m_layout->addWidget(m_buttons, 0);
    setLayout(m_layout);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setModal(true);
    setWindowIcon(QIcon(QStringLiteral(":/Img/VantrelIcon")));
    setWindowFlags(Qt::Tool);
}

void DlgProperty::setPanel(QWidget* panel)
{
    m_layout->insertWidget(0, panel, 1);
}
