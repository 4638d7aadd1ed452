#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

// The update window: installed and new version, a status line, the log of
// what was done, and the progress of the current download.
class UpdateWindowUi : public QDialog
{
    Q_OBJECT

public:
    UpdateWindowUi(const QString& currentVersion, const QString& newVersion,
                   QWidget* parent = nullptr);

    void setStatus(const QString& text);
    void appendLog(const QString& text);
    void setNewVersion(const QString& text);
    // true: the update is over, "Ok" shown and "Annuler" hidden; false: the reverse.
    void setFinished(bool finished);
    void setProgressValue(int value);
    void setProgressMaximum(int maximum);

    QString status() const;
    QString log() const;

signals:
    void cancelled();
    void ok();

public slots:
    void qtVersion(bool checked = false);

private:
    QLabel* m_newVersion;
    QLabel* m_status;
    QTextEdit* m_log;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QPushButton* m_ok;
};
