#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>
#include <QTextCharFormat>

class QLabel;
class QProgressBar;
class QTextEdit;
class QTimer;

// Start-up window: a shaped picture with a list of progress messages and an
// optional busy bar. Stays on top, not modal.
class KWDGKIT_EXPORT KSplashScreen : public QDialog
{
    Q_OBJECT

public:
    // imagePath: background picture (the window takes its size and mask);
    // an empty path keeps the plain form. text: caption; empty hides it.
    KSplashScreen(const QString& imagePath, const QString& text, QWidget* parent = nullptr);

    // Shows the window; with the busy bar active its timer starts.
    void start();
    // Stops the busy bar and closes the window.
    void finish();
    // Appends a line to the message list; with the busy bar active and
    // value >= 0 the bar takes the value.
    void setPrgText(const QString& text, int value);
    // Places the message list directly on the picture, without frame or background.
    void setListGeometry(const QRect& rect);
    // Font and colour of the lines that follow.
    void setListFont(const QFont& font, const QColor& colour);
    // Shows (true) or hides the busy bar.
    void activePrg(bool active);
    // Kept for callers; nothing reads these numbers.
    void setPause(int first, int second);

    QTextEdit* messageList() const { return m_prgList; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QLabel* label() const { return m_label; }

private Q_SLOTS:
    void timeout_slot();

private:
    QLabel* m_label;
    QTextEdit* m_prgList;
    QProgressBar* m_progressBar;
    QTimer* m_timer;
    QTextCharFormat m_lineFormat; // format of the lines that follow
    bool m_progress = false;
    int m_pause[2] = {0, 0};
};
