#pragma once

#include "KObjFile.h"
#include "KObjThread.h"

#include <QString>

class KCtrlFile;
struct KStreamFormat;

// Writes the interactive file of the document while the interface waits in
// the progress dialog. A stop request cancels the export: nothing is left
// at the path, and an earlier file there is kept.
class ExportThread : public KObjThread
{
    Q_OBJECT

public:
    // The format record is the caller's and must outlive the thread.
    ExportThread(const QString& path, KStreamFormat* format, KObjProgress* progress,
                 KObjFile::EDefMix defMix, KCtrlFile* document, QObject* parent = nullptr);
    ~ExportThread() override;

    // Whether the project properties reached the document before the
    // export (the interface copies them on its own thread); without them
    // the export fails. True unless told.
    void setMediaSaved(bool saved) { m_mediaSaved = saved; }
    // 0 until run, then 1 on success and -2 on failure.
    int result() const { return m_result; }

protected:
    void run() override;

private:
    QString m_path;
    KStreamFormat* m_format;
    KObjProgress* m_progress;
    KObjFile::EDefMix m_defMix;
    KCtrlFile* m_document;
    bool m_mediaSaved = true;
    int m_result = 0;
};
