/*
 * Builds a small tool window that stays above other windows while the update manifest is fetched.
 * It holds a heavy title, a status line, a progress bar that starts at 0 of 100, and a centred
 * cancel button. The caller drives it through setStatus and the two progress setters.
 * setReady(true) is turned into the nextPressed signal, and a press of the button is passed on as
 * cancelPressed.
 */
#include "ConnexionWindowUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Both labels share this face and size and differ only in weight; a stretch of 112 widens the
// letters by 12 percent.
QFont labelFont(QFont::Weight weight)
{
    QFont font(QStringLiteral("Tahoma"), 9, weight);
    font.setStretch(112);
    return font;
}
} // namespace

ConnexionWindowUi::ConnexionWindowUi(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ConnexionWindowUi"));
    setWindowTitle(QStringLiteral("Quelm Vantrel Update 1.1"));
    setMinimumWidth(300);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 10, 5, 5);

    auto* title = new QLabel(tr("Connexion au serveur Quelm"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(labelFont(QFont::Black));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(title);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setFont(labelFont(QFont::Light));
    layout->addWidget(m_status);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_progress);

    // The stretches on both sides keep the button centred whatever the window's width.
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Annuler"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    // Connected to pressed rather than clicked, so the cancel is reported as soon as the button
    // goes down, even if it is released elsewhere.
    connect(cancel, &QPushButton::pressed, this, &ConnexionWindowUi::cancelPressed);
}

void ConnexionWindowUi::setStatus(const QString& text)
{
    m_status->setText(text);
}

void ConnexionWindowUi::setReady(bool ready)
{
    if (ready)
        emit nextPressed();
}

void ConnexionWindowUi::setProgressValue(int value)
{
    m_progress->setValue(value);
}

void ConnexionWindowUi::setProgressMaximum(int maximum)
{
    m_progress->setMaximum(maximum);
}
