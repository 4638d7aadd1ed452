#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// Small window shown while the update manifest is fetched.
class ConnexionWindowUi : public QDialog
{
    Q_OBJECT

public:
    explicit ConnexionWindowUi(QWidget* parent = nullptr);

    void setStatus(const QString& text);
    // true: the manifest is there, go on (emits nextPressed()); false: nothing.
    void setReady(bool ready);
    void setProgressValue(int value);
    void setProgressMaximum(int maximum);

signals:
    void nextPressed();
    void cancelPressed();

private:
    QLabel* m_status;
    QProgressBar* m_progress;
};
