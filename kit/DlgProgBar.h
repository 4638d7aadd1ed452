#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>

class KObjThread;
class KProgBar;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A modal progress dialog over a worker thread: it shows the worker's
// progress, ends with a success or failure text, and its Cancel asks the
// worker to stop, waiting up to MsProcessWait before terminating it.
class KWDGKIT_EXPORT DlgProgBar : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MsProcessWait = 5000;
    static QString successEndMsg();
    static QString errorEndMsg();

    DlgProgBar(bool autoClose, KObjThread* thread, const QString& title, QWidget* parent = nullptr);

    void setSuccessMsg(const QString& text) { m_successText = text; }
    void setErrorMsg(const QString& text) { m_errorText = text; }
    // A picture above the bar (non-empty paths only).
    void setImage(const QString& path);
    // Shows the dialog and starts the bar; false (with an error box) when
    // the worker has no progress record.
    bool start();

    // Runs the worker under a dialog until it ends or is cancelled.
    static void open(bool autoClose, KObjThread* thread, const QString& title,
                     const QString& successText, const QString& errorText, QWidget* parent,
                     const QString& imagePath = QString());

    KProgBar* progressBar() const { return m_progBar; }
    QPushButton* cancelButton() const { return m_cancel; }
    // Set to terminate-wait in tests; MsProcessWait otherwise.
    void setProcessWait(int ms) { m_processWait = ms; }

public Q_SLOTS:
    void stop_ok();
    void stop_bad();
    void cancelAction();
    // Escape and the window's close button end up here: they act as Cancel,
    // so the worker is asked to stop instead of running on unseen.
    void reject() override;

private:
    // The success or failure text, with room for all its lines.
    void showEndText(const QString& text);

    bool m_autoClose;
    KObjThread* m_thread;
    KProgBar* m_progBar;
    QVBoxLayout* m_layout;
    QLabel* m_label;
    QPushButton* m_cancel;
    QString m_successText;
    QString m_errorText;
    int m_processWait = MsProcessWait;
};
