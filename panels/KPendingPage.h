#pragma once

#include "KVUiGlobal.h"

#include <QWidget>

class QLabel;

// The face of a work page whose tools are not built yet: the page's caption
// over a dark area telling that the page is being prepared. A page may put
// a side widget (an element tree) at its left.
class KVUI_EXPORT KPendingPage : public QWidget
{
    Q_OBJECT

public:
    // The caption is shown in the colour of the page's accent.
    KPendingPage(const QString& caption, const QColor& accent, QWidget* parent = nullptr);

    void setSideWidget(QWidget* side);
    QLabel* captionLabel() const { return m_caption; }
    QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_caption;
    QLabel* m_message;
};
