#pragma once

#include "KWdgKitGlobal.h"

#include <QWidget>

#include <memory>

class KObjProgress;
class ProgThread;
class QLabel;
class QProgressBar;

// A progress bar and its message, kept up to date from a progress record
// by a watcher thread.
class KWDGKIT_EXPORT KProgBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ThreadProgressWait = 1000;

    KProgBar(KObjProgress* progress, QWidget* parent = nullptr);
    ~KProgBar() override;

    // The watcher thread runs.
    bool isRunning() const;
    QProgressBar* bar() const { return m_bar; }
    QLabel* label() const { return m_label; }

Q_SIGNALS:
    void finished();

public Q_SLOTS:
    // False without a progress record.
    bool start();
    // Stops the watcher; true when it ended within ThreadProgressWait ms.
    bool stop();
    void setProgress(int value);
    void setText(const QString& text);
    void finishedThread();

private:
    KObjProgress* m_progress;
    std::unique_ptr<ProgThread> m_watcher; // made on the first start()
    bool m_watching = false;               // the watcher's reports are shown
    QProgressBar* m_bar;
    QLabel* m_label;
};
