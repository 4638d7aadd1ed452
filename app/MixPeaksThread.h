#pragma once

#include "KDocumentCheck.h"
#include "KObjThread.h"

#include <QList>

class KCtrlFile;

// Renders every named mix of the document in memory, while the interface
// waits in the progress dialog, to find those that clip before an
// interactive export (KDocumentCheck::clippingMixes). A stop request ends
// it early, with failure().
class MixPeaksThread : public KObjThread
{
    Q_OBJECT

public:
    MixPeaksThread(KObjProgress* progress, KCtrlFile* document, QObject* parent = nullptr);
    ~MixPeaksThread() override;

    // The mixes that clip, once the thread has succeeded.
    QList<KDocumentCheck::ClippingMix> clipping() const { return m_clipping; }
    // Every mix was measured.
    bool isComplete() const { return m_complete; }

protected:
    void run() override;

private:
    KCtrlFile* m_document;
    QList<KDocumentCheck::ClippingMix> m_clipping;
    bool m_complete = false;
};
