#pragma once

#include "KObjFile.h"
#include "KObjThread.h"

#include <QString>

class KCtrlFile;
struct KStreamFormat;

// Renders one named mix of the document to an audio file while the
// interface waits in the progress dialog. A stop request cancels the
// render and leaves an earlier file at the path as it was. The render may be
// normalised in loudness; the written file is measured either way, and
// measured() is sent, before success(), once its figures are known.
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
    // The normalisation asked for, set before the start; after the render,
    // the figures it gives back.
    void setLoudness(const KRenderLoudness& loudness) { m_loudness = loudness; }
    const KRenderLoudness& loudness() const { return m_loudness; }

Q_SIGNALS:
    void measured();

protected:
    void run() override;

private:
    QString m_mix;
    QString m_path;
    KStreamFormat* m_format;
    KObjProgress* m_progress;
    KCtrlFile* m_document;
    int m_result = 0;
    KRenderLoudness m_loudness;
};
