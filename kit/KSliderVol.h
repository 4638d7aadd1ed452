#pragma once

#include "KWdgKitGlobal.h"

#include <QSlider>

// A volume slider whose value jumps to the pointer; its hover and "moved"
// flags are read by the slider styles and the channel strips.
class KWDGKIT_EXPORT KSliderVol : public QSlider
{
    Q_OBJECT

public:
    KSliderVol(Qt::Orientation orientation, QWidget* parent);

    bool isHovered() const { return m_hover; }
    // True once the pointer dragged the slider since the last press.
    bool isMoved() const { return m_moved; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void takeValueFrom(const QPointF& position);

    bool m_hover = false;
    bool m_moved = false;
};
