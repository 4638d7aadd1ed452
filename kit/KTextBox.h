#pragma once

#include "KWdgKitGlobal.h"

#include <QLabel>

class QTimer;

// A fixed-width label that slides a text too long for it back and forth;
// the whole text is its tool tip.
class KWDGKIT_EXPORT KTextBox : public QLabel
{
    Q_OBJECT

public:
    static constexpr int Def_Step = 1;
    static constexpr int Def_TextMovingIntervalMs = 350;
    static constexpr bool Def_Transparency = true;

    KTextBox(int width, const QString& text, QWidget* parent = nullptr);

    void setTextMovingInterval(int ms);
    void setTransparency(const bool& transparent);
    bool isScrolling() const { return m_scrolling; }
    int offset() const { return m_offset; }

Q_SIGNALS:
    void textChanged(QString text);

public Q_SLOTS:
    void timeout_slot();
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width;
    bool m_scrolling = false;
    int m_offset = 0;
    int m_step = Def_Step;
    int m_textWidth = 0;
    QTimer* m_timer;
};
