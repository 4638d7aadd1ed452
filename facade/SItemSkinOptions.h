#pragma once

#include "QuelmOLibGlobal.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QSize>
#include <QString>

// How the element views draw their items. An element with a colour of its
// own (KObjFile::getEltColor) shows it in its icon; the others show the
// default colour of their kind.
struct QUELMOLIB_EXPORT SItemSkinOptions {
    Q_DECLARE_TR_FUNCTIONS(SItemSkinOptions)

public:
    QColor groupColor;   // icon of a group without a colour
    QColor trackColor;   // icon of a track without a colour
    QColor textColor;    // names of the elements
    QColor rootColor;    // the root caption
    QFont font;          // names; groups and the root caption are drawn bold
    QString rootCaption; // the item above the structure's top elements
    QSize iconSize;      // the colour icon in front of each name

    // The look of the structure views: "Ma musique" over the piece.
    static SItemSkinOptions defaults();
};
