/*
 * Builds a modal question box whose result tells which button ended it: accept and reject use
 * QDialog's own slots, and Ignore All calls done(IgnoreAll). init creates every widget, so the
 * setters other than setTitle, and isChecked, need it to have run, which both constructors do
 * first. The caller reads isChecked after exec() returns.
 */
#include "KCheckBoxDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KCheckBoxDlg::KCheckBoxDlg(QWidget* parent) : QDialog(parent)
{
    init();
}

KCheckBoxDlg::KCheckBoxDlg(const QString& title, const QString& label, const QString& checkBoxText,
                           const QString& acceptText, const QString& rejectText, bool checked,
                           QWidget* parent, const QString& ignoreAllText)
    : QDialog(parent)
{
    init();
    setTitle(title);
    setLabel(label);
    setCheckBoxTxt(checkBoxText);
    setButtonsTxt(acceptText, rejectText);
    setChecked(checked);
    m_ignoreAll->setText(ignoreAllText);
    // Ignore All stays hidden unless a text is given for it.
    m_ignoreAll->setVisible(!ignoreAllText.isEmpty());
}

void KCheckBoxDlg::init()
{
    setObjectName(QStringLiteral("KCheckBoxDlgClass"));
    resize(400, 89);
    setModal(true);
    m_label = new QLabel(this);
    m_check = new QCheckBox(this);
    m_accept = new QPushButton(this);
    m_reject = new QPushButton(this);
    m_ignoreAll = new QPushButton(this);
    m_ignoreAll->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(m_check);
    row->addStretch();
    row->addWidget(m_accept);
    row->addWidget(m_reject);
    row->addWidget(m_ignoreAll);
    m_layout = new QVBoxLayout(this);
    // Room around the question, which is the point of the box.
    m_layout->setContentsMargins(14, 14, 14, 10);
    m_layout->setSpacing(12);
    m_layout->addWidget(m_label);
    // The stretch keeps the question at the top and the buttons at the bottom when the box is
    // taller than needed.
    m_layout->addStretch();
    m_layout->addLayout(row);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_reject, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ignoreAll, &QPushButton::clicked, this, &KCheckBoxDlg::ignoreAll);
}

void KCheckBoxDlg::setTitle(const QString& title)
{
    setWindowTitle(title);
}

void KCheckBoxDlg::setLabel(const QString& text)
{
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
}

void KCheckBoxDlg::setCheckBoxTxt(const QString& text)
{
    m_check->setText(text);
}

void KCheckBoxDlg::setChecked(bool checked)
{
    m_check->setChecked(checked);
}

void KCheckBoxDlg::setButtonsTxt(const QString& acceptText, const QString& rejectText)
{
    m_accept->setText(acceptText);
    m_reject->setText(rejectText);
}

void KCheckBoxDlg::setWidget(QWidget* widget)
{
    if (widget)
        m_layout->insertWidget(1, widget);
}

bool KCheckBoxDlg::isChecked() const
{
    return m_check->isChecked();
}

void KCheckBoxDlg::ignoreAll()
{
    // exec() then returns 2, which sets it apart from Accepted (1) and Rejected (0).
    done(IgnoreAll);
}
