/*
 * Makes a label that, on any mouse press, emits its send text and then the argumentless signal. It
 * accepts the press so the event does not reach the parent.
 */
#include "KUrlLabel.h"

#include <QMouseEvent>

KUrlLabel::KUrlLabel(QWidget* parent) : QLabel(parent) {}

KUrlLabel::KUrlLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

KUrlLabel::KUrlLabel(const QString& text, const QString& sendText, QWidget* parent)
    : QLabel(text, parent), m_sendText(sendText)
{
}

void KUrlLabel::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT labelClicked(m_sendText);
    Q_EMIT labelClicked();
    event->accept();
}
