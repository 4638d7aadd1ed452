#include "ExcluWidget.h"

#include "KCtrlFile.h"
#include "KPendingPage.h"

#include <QVBoxLayout>

ExcluWidget::ExcluWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExcluWidget"));
    m_page = new KPendingPage(tr("Contraintes"), QColor(0x00, 0x99, 0xCC), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}

void ExcluWidget::setKFile(KCtrlFile* document)
{
    m_document = document;
}
