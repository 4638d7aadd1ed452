#include "KObjThread.h"

#include "KObjProgress.h"

KObjThread::KObjThread(KObjProgress* progress, QObject* parent)
    : QThread(parent), m_progress(progress ? progress : new KObjProgress),
      m_ownsProgress(progress == nullptr)
{
}

KObjThread::~KObjThread()
{
    // Destroying a running QThread aborts the process. By now run() may
    // dispatch to QThread's own, which waits in an event loop: quit it too.
    requestStop();
    quit();
    wait();
    if (m_ownsProgress)
        delete m_progress;
}
