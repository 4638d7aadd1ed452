#pragma once

#include "KVUiProGlobal.h"

#include <QSlider>

// A level-range marker of a channel strip: a hint on entering, and the
// value in dB as a tool tip while it is dragged.
class KVUIPRO_EXPORT KRangeSlider : public QSlider
{
    Q_OBJECT

public:
    static constexpr int MinLevelCB = -240;
    static constexpr int MaxLevelCB = 60;

    KRangeSlider(Qt::Orientation orientation, const QString& hint, QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_hint;
};
