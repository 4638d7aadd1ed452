/*
 * Stores the pictures, the text and a pressed flag; the mouse handlers flip the flag and repaint,
 * and paintEvent picks the picture from it.
 */
#include "KCButton.h"

#include <QPainter>

KCButton::KCButton(QWidget* parent) : QPushButton(parent) {}

void KCButton::setIcon(const QPixmap& normal, const QPixmap& pressed, const QSize& size)
{
    m_normal = normal;
    m_pressedPixmap = pressed;
    m_size = size;
    setFixedSize(size);
}

void KCButton::setText(const QString& text)
{
    m_text = text;
}

void KCButton::mousePressEvent(QMouseEvent* event)
{
    // Repaints at once so the pressed picture shows before the base class handles the press and
    // emits its signals.
    m_pressed = true;
    repaint();
    QPushButton::mousePressEvent(event);
}

void KCButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    repaint();
    QPushButton::mouseReleaseEvent(event);
}

void KCButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_normal.isNull() && !m_pressedPixmap.isNull()) {
        const QPixmap& picture = m_pressed ? m_pressedPixmap : m_normal;
        // Scales the whole picture into the size given to setIcon, not into the current widget
        // rectangle.
        painter.drawPixmap(QRect(0, 0, m_size.width(), m_size.height()), picture,
                           picture.rect());
        return;
    }
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
