#pragma once

#include <QMainWindow>

// The program's single main window. It is created on first use by
// instance() and lives as long as the process.
class DiduzuziDizivaZO : public QMainWindow
{
    Q_OBJECT

public:
    static DiduzuziDizivaZO* instance();

    // Interface language code ("EN" or "FR").
    void setLanguage(const QString& code);
    QString language() const { return m_language; }

    // True once a close event was accepted; read by the start-up routine.
    bool closingRequested() const { return m_closingRequested; }

    // The application title shown in the window title.
    static QString appTitle();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DiduzuziDizivaZO();
    void initUI();
    void resetToNoProject();

    bool m_closingRequested = false;
    QString m_language;
};
