/*
 * Dock widget styled with picture-based title bar rules, whose content is normally a
 * QStackedWidget of pages. setCurrentWidget can swap in any single widget as the content, hiding
 * the stack. setCurrentIndex puts the stack back before switching page, so the two calls can be
 * mixed in any order.
 */
#include "KStackedDW.h"

#include <QCoreApplication>
#include <QStackedWidget>

namespace {
// The dock look: picture title bar, and close and undock buttons whose
// pictures follow the pointer.
const char* const dockStyle[] = {
    "QDockWidget { border: 1px solid black; titlebar-close-icon: url(:/Img/DWCloseOff); "
    "titlebar-normal-icon: url(:/Img/DWUndockOff); color : black; }",
    "QDockWidget::title { text-align: left;  padding-left: 5px; background: url(:/Img/DWBar); "
    "border: 0px solid transparent; }",
    "QDockWidget::close-button, QDockWidget::float-button { border: 0px solid transparent; }",
    "QDockWidget::close-button:hover { background: url(:/Img/DWCloseOver); }",
    "QDockWidget::close-button:pressed { padding:-1px -1px -1px -1px; "
    "background: url(:/Img/DWCloseOn); }",
    "QDockWidget::float-button:hover { background: url(:/Img/DWUndockOver); }",
    "QDockWidget::float-button:pressed { padding:-1px -1px -1px -1px; "
    "background: url(:/Img/DWUndockOn); }",
    "QToolBar { border:0; background : url(:/Img/ToolBar); spacing: 0px; }",
    "QToolBar::handle { }",
};
} // namespace

KStackedDW::KStackedDW(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("KStackedDWClass"));
    resize(400, 300);
    // A placeholder content is set first and then replaced by the stack, after which the
    // placeholder is deleted.
    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    setWidget(inner);
    setWindowTitle(QCoreApplication::translate("KStackedDWClass", "KStackedDW"));

    m_stack = new QStackedWidget(this);
    setWidget(m_stack);
    delete inner;

    QFont f;
    f.setPointSize(8);
    f.setWeight(QFont::Bold);
    setFont(f);

    QString sheet;
    // The rules are joined into one sheet because setStyleSheet replaces any earlier sheet.
    for (const char* rule : dockStyle)
        sheet += QLatin1String(rule);
    setStyleSheet(sheet);
}

void KStackedDW::addWidget(QWidget* page)
{
    m_stack->addWidget(page);
}

int KStackedDW::count() const
{
    return m_stack->count();
}

void KStackedDW::setCurrentIndex(int index)
{
    // The stack is restored and shown again only when another widget has taken its place.
    if (widget() != m_stack) {
        setWidget(m_stack);
        m_stack->show();
    }
    m_stack->setCurrentIndex(index);
}

void KStackedDW::setCurrentWidget(QWidget* page, const QString& title)
{
    // The stack keeps its pages; it only stops being shown.
    if (widget() == m_stack)
        m_stack->hide();
    // The page's title replaces the dock title; setCurrentIndex does not restore the earlier
    // title.
    setWidget(page);
    setWindowTitle(title);
}
