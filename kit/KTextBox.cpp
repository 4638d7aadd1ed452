/*
 * Shows text in a label of fixed width. When the text is wider than that width less a margin, a
 * timer shifts it by m_step pixels per tick. paintEvent draws it moved left by m_offset, and the
 * step flips sign at either end so the text bounces. Each setText stops the timer, measures again
 * and resets the offset and direction.
 */
#include "KTextBox.h"

#include <QPainter>
#include <QTimer>

namespace {
// Room kept around the text before it has to slide.
constexpr int TEXT_MARGIN = 3;
} // namespace

KTextBox::KTextBox(int width, const QString& text, QWidget* parent)
    : QLabel(parent), m_width(width), m_timer(new QTimer(this))
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedWidth(width);
    setTransparency(Def_Transparency);
    m_timer->setInterval(Def_TextMovingIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &KTextBox::timeout_slot);
    setText(text);
}

void KTextBox::setText(const QString& text)
{
    m_timer->stop();
    QLabel::setText(text);
    setFixedWidth(m_width);
    setToolTip(text);
    m_textWidth = fontMetrics().horizontalAdvance(text);
    // For example, a width of 100 with 98 px of text gives 98 > 97, so the text slides.
    m_scrolling = m_textWidth > m_width - TEXT_MARGIN;
    m_offset = 0;
    m_step = Def_Step;
    if (m_scrolling)
        m_timer->start();
    Q_EMIT textChanged(text);
}

void KTextBox::timeout_slot()
{
    m_offset += m_step;
    // Width 100, text 150, step 1: the offset climbs to 54 (153 < 154), then falls to -4 (< -3),
    // so it swings between -4 and 54.
    if (m_textWidth + TEXT_MARGIN < m_offset + m_width || m_offset < -TEXT_MARGIN)
        m_step = -m_step;
    repaint();
}

void KTextBox::setTextMovingInterval(int ms)
{
    bool running = m_timer->isActive();
    m_timer->setInterval(ms);
    // Restarts only a timer that was already running, so a box that does not slide stays still.
    if (running)
        m_timer->start();
}

void KTextBox::setTransparency(const bool& transparent)
{
    QPalette p = palette();
    // Alpha 0 makes the auto-filled background see-through; alpha 255 paints it opaque white.
    p.setColor(QPalette::Base, QColor(255, 255, 255, transparent ? 0 : 255));
    setPalette(p);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void KTextBox::paintEvent(QPaintEvent* event)
{
    // Text that fits is left to QLabel's own painting.
    if (!m_scrolling) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect().translated(-m_offset, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}
