/*
 * Skips the tab bar's base frame and tear indicator, whole tabs and their shapes, and tool box
 * tabs, shapes and labels. Every other element is drawn by the common style.
 */
#include "KStyleTab.h"

void KStyleTab::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const
{
    // Returning without painting leaves those areas to whatever the widget itself paints.
    if (element == PE_FrameTabBarBase || element == PE_IndicatorTabTear)
        return;
    QCommonStyle::drawPrimitive(element, option, painter, widget);
}

void KStyleTab::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    switch (element) {
    case CE_TabBarTab:
    case CE_TabBarTabShape:
    case CE_ToolBoxTab:
    case CE_ToolBoxTabShape:
    case CE_ToolBoxTabLabel:
        return;
    default:
        QCommonStyle::drawControl(element, option, painter, widget);
    }
}
