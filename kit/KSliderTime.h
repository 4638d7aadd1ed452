#pragma once

#include "KWdgKitGlobal.h"

#include <QSlider>

// A slider whose value jumps to the pointer: dragging reports the fraction
// under the pointer, and the program's setValue is ignored while the pointer
// holds the slider (so playback does not fight the user).
class KWDGKIT_EXPORT KSliderTime : public QSlider
{
    Q_OBJECT

public:
    static constexpr double Def_MoveMinValue = 0.01;

    explicit KSliderTime(QWidget* parent = nullptr);
    KSliderTime(Qt::Orientation orientation, QWidget* parent);

    // Kept for callers; no slider behaviour reads it.
    void setMinMove(double minMove) { m_minMove = minMove; }
    double minMove() const { return m_minMove; }
    bool isPressed() const { return m_pressed; }

Q_SIGNALS:
    void sliderMoved(double fraction);
    void pressed(bool pressed);
    void valueChangedOnRelease(double fraction);
    void valueChangedOnPress(double fraction);

public Q_SLOTS:
    void setValue(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void takeValueFrom(const QPointF& position);

    bool m_pressed = false;
    double m_minMove = Def_MoveMinValue;
};

// The fraction (0 ... 1) of a slider under a point: along x for a
// horizontal slider, from the bottom for a vertical one.
KWDGKIT_EXPORT double sliderFractionAt(const QSlider* slider, const QPointF& position);
