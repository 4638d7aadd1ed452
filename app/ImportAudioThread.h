#pragma once

#include "KObjThread.h"

#include <QStringList>

class KCtrlFile;

// Imports audio files into the document, one track per file, in order,
// while the interface waits in the progress dialog. It stops at the first
// file the document refuses, or when asked to stop; the tracks made before
// stay in the document.
class ImportAudioThread : public KObjThread
{
    Q_OBJECT

public:
    ImportAudioThread(KCtrlFile* document, const QStringList& files, QObject* parent = nullptr);
    ~ImportAudioThread() override;

    // The names of the tracks made so far, in file order. Read it once the
    // thread has finished.
    QStringList createdTracks() const { return m_created; }

protected:
    void run() override;

private:
    KCtrlFile* m_document;
    QStringList m_files;
    QStringList m_created;
};
