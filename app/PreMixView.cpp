#include "PreMixView.h"

#include "KDragDropTreeView.h"
#include "KPendingPage.h"

#include <QVBoxLayout>

PreMixView::PreMixView(KCtrlFile* document, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreMixViewClass"));
    m_page = new KPendingPage(tr("   Console de mixage   "), QColor(0x99, 0xFF, 0x00), this);
    m_tree = new KDragDropTreeView(document, m_page);
    m_tree->setObjectName(QStringLiteral("preMixTV"));
    m_page->setSideWidget(m_tree);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}

void PreMixView::setKFile(KCtrlFile* document)
{
    m_tree->setKFile(document);
}
