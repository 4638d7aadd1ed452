#pragma once

#include "KWdgKitGlobal.h"

#include <QThread>
#include <atomic>

class KObjProgress;

// Watches a progress record from its own thread: every 100 ms it reports
// the fraction (as a percentage) and the message.
class KWDGKIT_EXPORT ProgThread : public QThread
{
    Q_OBJECT

public:
    explicit ProgThread(KObjProgress* progress, QObject* parent = nullptr);
    bool isWatching() const { return m_running.load(); }

Q_SIGNALS:
    void setProgress(int percent);
    void setText(QString text);

public Q_SLOTS:
    void stop();

protected:
    void run() override;

private:
    KObjProgress* m_progress;
    std::atomic<bool> m_running{true};
};
