/*
 * Runs the render of one mix on this thread and hands its outcome to the waiting interface through
 * result(), the loudness figures and the signals.
 */
#include "ExportQlmixThread.h"

#include "KCancelRelay.h"
#include "KCtrlFile.h"

ExportQlmixThread::ExportQlmixThread(const QString& mix, const QString& path, KStreamFormat* format,
                                     KObjProgress* progress, KCtrlFile* document, QObject* parent)
    : KObjThread(progress, parent), m_mix(mix), m_path(path), m_format(format),
      m_progress(progress), m_document(document)
{
}

ExportQlmixThread::~ExportQlmixThread()
{
    // wait() blocks until run() has returned, so the members run() reads outlive it; the stop
    // request first makes a running render end sooner.
    requestStop();
    wait();
}

void ExportQlmixThread::run()
{
    m_result = 0;
    bool done = false;
    if (m_document) {
        KCancelRelay relay(this, progress());
        done = m_document->exportQlmixToAudioFile(m_mix, m_path, m_format, progress(), &m_loudness);
    }
    // A missing document also counts as a failure, without any render.
    m_result = done ? 1 : -2;
    // measured() comes only after a successful render whose figures report a measurement, and
    // always before success().
    if (done && m_loudness.measured)
        Q_EMIT measured();
    if (done)
        Q_EMIT success();
    else
        Q_EMIT failure();
}
