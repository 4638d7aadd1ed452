#pragma once

#include "KVUiProGlobal.h"

#include <QColor>
#include <QDialog>
#include <QList>

class KColorBox;

// A frameless popup holding a colour box; it closes when the box hides or
// the popup loses the focus.
class KVUIPRO_EXPORT KColorBoxDlg : public QDialog
{
    Q_OBJECT

public:
    KColorBoxDlg(QWidget* parent, Qt::WindowFlags flags = Qt::FramelessWindowHint);

    KColorBox* box() const { return m_box; }

    // Run a popup of the given size centred a little above pos; the colour
    // picked (current when nothing was).
    static QColor open(const QList<QColor>& colours, QSize size, QPoint pos, double proportion,
                       QWidget* parent, const QColor& current);
    static QColor open(const QColor& start, const QColor& end, int count, QSize size, QPoint pos,
                       double proportion, QWidget* parent, const QColor& current);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QColor run(KColorBoxDlg& dialog, QSize size, QPoint pos, const QColor& current);

    KColorBox* m_box;
};
