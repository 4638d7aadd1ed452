/*
 * A colour picker strip: a row of equal cells filled either from an explicit colour list or by
 * stepping from a start colour toward an end colour, with a preview of the selected colour to
 * their right. A click or a left-button drag picks the cell under the pointer and emits
 * colorChanged. Releasing the button, leaving the widget or losing focus hides it and emits hided.
 * Changing the count, the size or the colours recomputes the per-channel steps and the cell
 * geometry before the repaint.
 */
#include "KColorBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

KColorBox::KColorBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    recomputeSteps();
    recomputeGeometry();
}

void KColorBox::setColors(const QList<QColor>& colours)
{
    m_colours = colours;
    // Reapplied so that the count is capped to the new list's size.
    setColorNb(m_count);
}

void KColorBox::setRangeColors(const QColor& start, const QColor& end)
{
    m_start = start;
    m_end = end;
    recomputeSteps();
    update();
}

void KColorBox::setColorNb(int count)
{
    // Counts below one are ignored, which keeps m_count usable as a divisor.
    if (count < 1)
        return;
    if (!m_colours.isEmpty() && count > m_colours.size())
        count = static_cast<int>(m_colours.size());
    m_count = count;
    recomputeSteps();
    recomputeGeometry();
    update();
}

void KColorBox::setSizeProportion(double proportion)
{
    m_proportion = qBound(0.0, proportion, 1.0);
    recomputeGeometry();
    update();
}

void KColorBox::setMode(CBMode mode)
{
    m_mode = mode;
    update();
}

void KColorBox::fixColor(const QColor& colour)
{
    m_selected = colour;
    update();
}

void KColorBox::recomputeSteps()
{
    // Integer steps per channel: from 0 to 255 over 10 cells the step is 25, so the last cell
    // reaches 225, not 255.
    m_steps[0] = (m_end.red() - m_start.red()) / m_count;
    m_steps[1] = (m_end.green() - m_start.green()) / m_count;
    m_steps[2] = (m_end.blue() - m_start.blue()) / m_count;
}

void KColorBox::recomputeGeometry()
{
    // Example: width 200, proportion 0.25 and 10 cells give 15 px cells spanning x 1 to 150, and a
    // preview from x 155 that is 44 px wide.
    m_cellWidth = static_cast<int>((1.0 - m_proportion) * width() / m_count);
    m_cells = QRect(1, 1, m_count * m_cellWidth, qMax(0, height() - 2));
    m_preview = QRect(m_cells.right() + 1 + 4, 1, qMax(0, width() - m_cells.width() - 6),
                      m_cells.height());
}

QColor KColorBox::colorOfCell(int index) const
{
    if (!m_colours.isEmpty())
        return index >= 0 && index < m_colours.size() ? m_colours.at(index) : QColor();
    int channel[3] = {m_start.red(), m_start.green(), m_start.blue()};
    if (m_mode == Linear) {
        for (int c = 0; c < 3; ++c)
            channel[c] += m_steps[c] * index;
    } else {
        // Any mode other than Linear changes red, then green, then blue, each over its own third
        // of the cells at triple the step: with 9 cells, cell 4 has red 3 thirds-steps in, green 1
        // and blue 0.
        const int third = qMax(1, m_count / 3);
        for (int c = 0; c < 3; ++c) {
            int cellsInPhase = qBound(0, index - c * third, third);
            channel[c] += 3 * m_steps[c] * cellsInPhase;
        }
    }
    // Clamping keeps the tripled steps from leaving the 0–255 range.
    return QColor(qBound(0, channel[0], 255), qBound(0, channel[1], 255), qBound(0, channel[2], 255),
                  255);
}

bool KColorBox::pickAt(const QPoint& point)
{
    if (m_cellWidth <= 0 || !m_cells.contains(point))
        return false;
    // Divides the x offset from the strip's left edge by the cell width; an index past a short
    // list gives an invalid colour, so nothing is picked.
    int index = static_cast<int>(std::floor(double(point.x() - m_cells.left()) / m_cellWidth));
    QColor colour = colorOfCell(index);
    if (!colour.isValid())
        return false;
    m_selected = colour;
    Q_EMIT colorChanged(colour);
    update();
    return true;
}

void KColorBox::hideBox()
{
    hide();
    Q_EMIT hided();
}

void KColorBox::mousePressEvent(QMouseEvent* event)
{
    pickAt(event->position().toPoint());
}

void KColorBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void KColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release picks too, so a single click both selects a colour and closes the box.
    pickAt(event->position().toPoint());
    hideBox();
}

void KColorBox::leaveEvent(QEvent*)
{
    hideBox();
}

void KColorBox::focusOutEvent(QFocusEvent*)
{
    hideBox();
}

void KColorBox::resizeEvent(QResizeEvent*)
{
    recomputeGeometry();
}

void KColorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < m_count; ++i)
        painter.fillRect(QRect(m_cells.left() + i * m_cellWidth, m_cells.top(), m_cellWidth,
                               m_cells.height()),
                         colorOfCell(i));
    if (m_selected.isValid())
        painter.fillRect(m_preview, m_selected);
}
