/*
 * Runs the interactive-file export on this thread and reports it through result(), success() and
 * failure().
 */
#include "ExportThread.h"

#include "KCancelRelay.h"
#include "KCtrlFile.h"

ExportThread::ExportThread(const QString& path, KStreamFormat* format, KObjProgress* progress,
                           KObjFile::EDefMix defMix, KCtrlFile* document, QObject* parent)
    : KObjThread(progress, parent), m_path(path), m_format(format), m_progress(progress),
      m_defMix(defMix), m_document(document)
{
}

ExportThread::~ExportThread()
{
    // wait() blocks until run() has returned, so its members are not destroyed under a running
    // export.
    requestStop();
    wait();
}

void ExportThread::run()
{
    m_result = 0;
    bool done = false;
    // With the project properties not copied or no document, nothing is written and the run ends
    // in failure.
    if (m_mediaSaved && m_document) {
        KCancelRelay relay(this, progress());
        done = m_document->exportToQuelmFile(m_path, m_format, progress(), m_defMix);
    }
    m_result = done ? 1 : -2;
    if (done)
        Q_EMIT success();
    else
        Q_EMIT failure();
}
