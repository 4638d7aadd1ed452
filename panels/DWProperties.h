#pragma once

#include "KVUiGlobal.h"

#include <QDockWidget>

// A plain dock titled "Propriétés" hosting one content widget. It has no
// meta object of its own: its text belongs to the QDockWidget context.
class KVUI_EXPORT DWProperties : public QDockWidget
{
public:
    explicit DWProperties(QWidget* parent = nullptr);

    // Makes `widget` the content (an empty widget when null) and titles the
    // dock `title`, or "Propriétés" when the title is empty.
    void addCentralWidget(QWidget* widget, const QString& title);
};
