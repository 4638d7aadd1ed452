/*
 * Runs the clipping check off the interface thread, keeping the mixes found and whether the run
 * reached the end, then signals success or failure.
 */
#include "MixPeaksThread.h"

#include "KCancelRelay.h"
#include "KCtrlFile.h"
#include "KObjProgress.h"

MixPeaksThread::MixPeaksThread(KObjProgress* progress, KCtrlFile* document, QObject* parent)
    : KObjThread(progress, parent), m_document(document)
{
}

MixPeaksThread::~MixPeaksThread()
{
    requestStop();
    wait();
}

void MixPeaksThread::run()
{
    m_clipping.clear();
    m_complete = false;
    if (m_document) {
        KCancelRelay relay(this, progress());
        m_clipping = KDocumentCheck::clippingMixes(*m_document, progress());
        // Without a progress object nothing can cancel, so the run counts as complete.
        m_complete = !progress() || !progress()->isCancelRequested();
    }
    if (m_complete)
        Q_EMIT success();
    else
        Q_EMIT failure();
}
