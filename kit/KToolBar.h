#pragma once

#include "KWdgKitGlobal.h"

#include <QToolBar>

// A tool bar that never hides actions behind its overflow arrow: it asks
// its layout for room for every action, text included, in any language,
// and the panel that holds it grows to that width.
class KWDGKIT_EXPORT KToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit KToolBar(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
};
