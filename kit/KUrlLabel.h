#pragma once

#include "KWdgKitGlobal.h"

#include <QLabel>

// A clickable label carrying a hidden text that it sends when pressed.
class KWDGKIT_EXPORT KUrlLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KUrlLabel(QWidget* parent = nullptr);
    KUrlLabel(const QString& text, QWidget* parent);
    KUrlLabel(const QString& text, const QString& sendText, QWidget* parent);

    void setSendText(const QString& text) { m_sendText = text; }
    QString sendText() const { return m_sendText; }

Q_SIGNALS:
    void labelClicked(QString text);
    void labelClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_sendText;
};
