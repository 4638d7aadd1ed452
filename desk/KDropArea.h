#pragma once

#include "KVUiProGlobal.h"

#include <QLabel>
#include <QStringList>

// A transparent label that takes dropped element names.
class KVUIPRO_EXPORT KDropArea : public QLabel
{
    Q_OBJECT

public:
    explicit KDropArea(QWidget* parent = nullptr);

Q_SIGNALS:
    // The names of a drop in the "Quelm/eltNames" format, empty parts left out.
    void dropOnRoot(QStringList names);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
