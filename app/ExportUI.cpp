#include "ExportUI.h"

#include "KPendingPage.h"

#include <QVBoxLayout>

ExportUI::ExportUI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExportUI"));
    m_page = new KPendingPage(tr("Export"), QColor(0xFF, 0x40, 0x40), this);
    m_page->setMinimumSize(600, 400);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_page);
}
