#pragma once

#include "KVUiProGlobal.h"

#include "KSliderTime.h"

// A KSliderTime that knows when the pointer is over it (read by KStyleSlider).
class KVUIPRO_EXPORT KSlider : public KSliderTime
{
    Q_OBJECT

public:
    KSlider(Qt::Orientation orientation, QWidget* parent);
    bool isHovered() const { return m_hover; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hover = false;
};
