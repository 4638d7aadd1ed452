// The main window's share of the Constraints page and of the project
// properties.
#include "DiduzuziDizivaZO.h"

#include "ExcluWidget.h"
#include "ExportUI.h"
#include "KCtrlFile.h"
#include "ProjectPropUI.h"

#include <QVBoxLayout>

void DiduzuziDizivaZO::buildProjectProp()
{
    // Made inside the export page's form, where it is shown.
    m_projectProp = new ProjectPropUI(m_exportPanel->pageLayout()->parentWidget());
    m_exportPanel->pageLayout()->insertWidget(1, m_projectProp);
}

void DiduzuziDizivaZO::clearConstraintsAndProperties()
{
    if (m_constraintsPanel)
        m_constraintsPanel->clearTables();
    if (m_projectProp)
        m_projectProp->init();
}

void DiduzuziDizivaZO::loadConstraintsAndProperties()
{
    if (m_constraintsPanel)
        m_constraintsPanel->fillTables(m_document);
    if (m_projectProp && m_document)
        m_projectProp->setMediaSong(m_document);
}
