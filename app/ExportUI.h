#pragma once

#include <QWidget>

class KPendingPage;
class QVBoxLayout;

// The Export page. Its format choices come with the export tools; until
// then the page shows its caption. exported() asks the main window to run
// the export with the choices made.
class ExportUI : public QWidget
{
    Q_OBJECT

public:
    explicit ExportUI(QWidget* parent = nullptr);
    // The page's own layout, into which the main window places the project
    // properties.
    QVBoxLayout* pageLayout() const { return m_layout; }

Q_SIGNALS:
    void exported();

private:
    QVBoxLayout* m_layout;
    KPendingPage* m_page;
};
