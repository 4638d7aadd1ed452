// The main window's side of the Mix-rules page.
#include "DiduzuziDizivaZO.h"

#include "KSuperUI.h"
#include "MiniPlayerUI.h"
#include "PreMixView.h"
#include "QLXAction.h"

void DiduzuziDizivaZO::wirePreMixView()
{
    m_preMixView->setCreateRuleAction(m_actions->action(QLXAction::CreateRule));
}

// Before another page takes over, the mini player stops and the desk gets its chance to ask about
// unsaved modifications.
void DiduzuziDizivaZO::leavePreMixPage()
{
    if (!m_preMixView)
        return;
    m_preMixView->miniPlayer()->stop();
    m_preMixView->desk()->checkSaveForModidf();
}

void DiduzuziDizivaZO::connectPreMixDesk(int page)
{
    if (!m_preMixView)
        return;
    KSuperUI* desk = m_preMixView->desk();
    // Any page other than 2 just disconnects the desk. Page 2 resets it, connects it and refreshes
    // the master.
    if (page != 2) {
        desk->activeExternConnections(false);
        return;
    }
    desk->resetUI();
    desk->activeExternConnections(true);
    m_preMixView->refreshMaster();
}
