/*
 * Wraps a KColorBox in a frameless modal dialog that the box fills edge to edge. Each static open
 * builds a dialog on the stack and configures the box. run then places the dialog and blocks in
 * exec until the box emits hided or the dialog loses the focus. It returns the box's selected
 * colour.
 */
#include "KColorBoxDlg.h"

#include "KColorBox.h"

#include <QHBoxLayout>

KColorBoxDlg::KColorBoxDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::FramelessWindowHint), m_box(new KColorBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    connect(m_box, &KColorBox::hided, this, &QDialog::accept);
}

void KColorBoxDlg::focusOutEvent(QFocusEvent* event)
{
    QDialog::focusOutEvent(event);
    accept();
}

QColor KColorBoxDlg::run(KColorBoxDlg& dialog, QSize size, QPoint pos, const QColor& current)
{
    if (current.isValid())
        dialog.m_box->fixColor(current);
    dialog.resize(size);
    dialog.move(pos.x() - size.height() / 2, pos.y() - size.height() / 2);
    dialog.exec();
    return dialog.m_box->getSelectedColor();
}

QColor KColorBoxDlg::open(const QList<QColor>& colours, QSize size, QPoint pos, double proportion,
                          QWidget* parent, const QColor& current)
{
    KColorBoxDlg dialog(parent);
    dialog.m_box->setSizeProportion(proportion);
    dialog.m_box->setColors(colours);
    // The count is set after the list because setColorNb is capped by the number of listed
    // colours.
    dialog.m_box->setColorNb(static_cast<int>(colours.size()));
    return run(dialog, size, pos, current);
}

QColor KColorBoxDlg::open(const QColor& start, const QColor& end, int count, QSize size, QPoint pos,
                          double proportion, QWidget* parent, const QColor& current)
{
    KColorBoxDlg dialog(parent);
    dialog.m_box->setSizeProportion(proportion);
    dialog.m_box->setRangeColors(start, end);
    dialog.m_box->setColorNb(count);
    return run(dialog, size, pos, current);
}
