#pragma once

#include "KVUiProGlobal.h"

#include <QCommonStyle>
#include <QList>
#include <QPixmap>

// A tab style that draws no tab frames or shapes (the tab bar paints its
// own pictures); labels and everything else are the common style's.
class KVUIPRO_EXPORT KStyleTab : public QCommonStyle
{
    Q_OBJECT

public:
    void setPixmaps(const QList<QPixmap>& pixmaps) { m_pixmaps = pixmaps; }
    // The index when it names a picture, else -1.
    void setCurrentTab(int index) { m_current = index < m_pixmaps.size() ? index : -1; }
    int currentTab() const { return m_current; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    QList<QPixmap> m_pixmaps;
    int m_current = -1;
};
