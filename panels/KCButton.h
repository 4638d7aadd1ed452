#pragma once

#include "KVUiGlobal.h"

#include <QPixmap>
#include <QPushButton>
#include <QSize>

// A push button drawn entirely from two pictures, one for the normal and
// one for the pressed state (no frame, no focus mark). Without both
// pictures it draws its text instead.
class KVUI_EXPORT KCButton : public QPushButton
{
public:
    explicit KCButton(QWidget* parent = nullptr);

    // Stores the pictures and fixes the button's size to `size`.
    void setIcon(const QPixmap& normal, const QPixmap& pressed, const QSize& size);
    // Stores the text; no repaint.
    void setText(const QString& text);

    QString text() const { return m_text; }
    bool isPressedDrawn() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize m_size{-1, -1};
    QPixmap m_normal;
    QPixmap m_pressedPixmap;
    QString m_text;
    bool m_pressed = false;
};
