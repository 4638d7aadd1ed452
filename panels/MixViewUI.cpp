#include "MixViewUI.h"

#include "KCheckableTreeView.h"
#include "KPendingPage.h"

#include <QVBoxLayout>

MixViewUI::MixViewUI(KCtrlFile* document, KCheckableTreeView*, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MixViewUI"));
    m_page = new KPendingPage(QStringLiteral("Qlmix"), QColor(0x99, 0xFF, 0x00), this);
    m_tree = new KCheckableTreeView(document, m_page);
    m_tree->setObjectName(QStringLiteral("checkMixTV"));
    m_page->setSideWidget(m_tree);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}

MixViewUI::~MixViewUI() = default;

void MixViewUI::expandAll()
{
    m_tree->expandAll();
}

void MixViewUI::setKFile(KCtrlFile* document)
{
    m_tree->setKFile(document);
}

void MixViewUI::setConstraintsUse(bool use)
{
    m_tree->setConstraintsUse(use);
}

void MixViewUI::setMixRules(bool use)
{
    m_mixRules = use;
}
