/*
 * Builds the default look: fixed colours, a translated root caption, 14-pixel icons, and QFont's
 * default font.
 */
#include "SItemSkinOptions.h"

SItemSkinOptions SItemSkinOptions::defaults()
{
    SItemSkinOptions skin;
    skin.groupColor = QColor(90, 132, 189);
    skin.trackColor = QColor(173, 214, 107);
    skin.textColor = QColor(Qt::black);
    skin.rootColor = QColor(40, 40, 40);
    skin.rootCaption = tr("Ma musique");
    skin.iconSize = QSize(14, 14);
    return skin;
}
