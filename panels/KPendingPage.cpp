/*
 * Lays out a placeholder page on a grid. The caption bar and a grey message fill column 1, leaving
 * column 0 for an optional side widget that spans both rows.
 */
#include "KPendingPage.h"

#include <QGridLayout>
#include <QLabel>

KPendingPage::KPendingPage(const QString& caption, const QColor& accent, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pendingPage"));
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("pageCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont captionFont(QStringLiteral("Tahoma"), 14);
    captionFont.setWeight(QFont::Normal);
    m_caption->setFont(captionFont);
    // accent.name() gives the colour as #rrggbb text for the style sheet.
    m_caption->setStyleSheet(
        QStringLiteral(" QLabel { color : %1; min-height : 45px; background : url(:/Img/LabelBar); }")
            .arg(accent.name()));

    m_message = new QLabel(tr("Cette page est en cours de préparation."), this);
    m_message->setObjectName(QStringLiteral("pendingMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(QStringLiteral("QLabel { color : #A0A0A0; background : #202020; }"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption, 0, 1);
    layout->addWidget(m_message, 1, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
}

// Reparents the side widget to this page. The cast holds because the constructor installed a
// QGridLayout, and the widget spans rows 0 and 1 in column 0.
void KPendingPage::setSideWidget(QWidget* side)
{
    side->setParent(this);
    side->setMinimumWidth(180);
    static_cast<QGridLayout*>(layout())->addWidget(side, 0, 0, 2, 1);
}
