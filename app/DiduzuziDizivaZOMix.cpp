// The main window's side of the Qlmix page.
#include "DiduzuziDizivaZO.h"

#include "KSuperUI.h"
#include "MiniPlayerUI.h"
#include "MixViewUI.h"
#include "QLXAction.h"

void DiduzuziDizivaZO::wireMixView()
{
    m_mixView->setCreateQlmixAction(m_actions->action(QLXAction::CreateMix));
    // A mix stored, renamed, deleted or made default is a change of the project.
    connect(m_mixView, &MixViewUI::mixesEdited, this, &DiduzuziDizivaZO::setUnsavedProject);
}

bool DiduzuziDizivaZO::leaveMixPage(int page)
{
    return page == 3 || !m_mixView || m_mixView->currentMixChanged(QString());
}

bool DiduzuziDizivaZO::settleMixEdits()
{
    return !m_document || !m_mixView || m_mixView->currentMixChanged(QString());
}

void DiduzuziDizivaZO::connectMixDesk(int page)
{
    if (!m_mixView)
        return;
    m_mixView->getMiniPlayer()->stop();
    m_mixView->setSaveCheck(false);
    KSuperUI* desk = m_mixView->getSuperUI();
    desk->activeExternConnections(page == 3);
    if (page == 3)
        m_mixView->openMix();
}
