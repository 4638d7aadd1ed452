#include "KObjThread.h"

#include "KObjProgress.h"

KObjThread::KObjThread(KObjProgress* progress, QObject* parent)
    : QThread(parent), m_ownProgress(progress ? nullptr : std::make_unique<KObjProgress>()),
      m_progress(progress ? progress : m_ownProgress.get())
{
}

KObjThread::~KObjThread()
{
    // Destroying a running QThread aborts the process. By now run() may
    // dispatch to QThread's own, which waits in an event loop: quit it too.
    requestStop();
    quit();
    wait();
}
