/*
 * A transparent label that accepts only drags carrying the element-names MIME format and emits the
 * decoded names on a drop.
 */
#include "KDropArea.h"

#include "KEltNamesMime.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

KDropArea::KDropArea(QWidget* parent) : QLabel(parent)
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void KDropArea::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag that is not accepted here gets no further move or drop events on this widget.
    if (event->mimeData()->hasFormat(KEltNamesMime::format))
        event->acceptProposedAction();
}

void KDropArea::dragMoveEvent(QDragMoveEvent* event)
{
    event->accept();
}

void KDropArea::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void KDropArea::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Checked again before the names are decoded.
    if (!data->hasFormat(KEltNamesMime::format))
        return;
    event->acceptProposedAction();
    Q_EMIT dropOnRoot(KEltNamesMime::names(data));
}
