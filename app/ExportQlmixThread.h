#pragma once

#include "KObjThread.h"

#include <QString>

class KCtrlFile;
struct KStreamFormat;

// Renders one named mix of the document to an audio file while the
// interface waits in the progress dialog. A stop request cancels the
// render and leaves an earlier file at the path as it was.
class ExportQlmixThread : public KObjThread
{
    Q_OBJECT

public:
    // The format record is the caller's and must outlive the thread.
    ExportQlmixThread(const QString& mix, const QString& path, KStreamFormat* format,
                      KObjProgress* progress, KCtrlFile* document, QObject* parent = nullptr);
    ~ExportQlmixThread() override;

    // 0 until run, then 1 on success and -2 on failure.
    int result() const { return m_result; }

protected:
    void run() override;

private:
    QString m_mix;
    QString m_path;
    KStreamFormat* m_format;
    KObjProgress* m_progress;
    KCtrlFile* m_document;
    int m_result = 0;
};
