#pragma once

#include "KCtrlFile.h"

#include <QPointer>
#include <QWidget>

class KPendingPage;

// The Constraints page. The tables of implications and exclusions come
// with the constraint editor; until then the page shows its caption.
class ExcluWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ExcluWidget(QWidget* parent = nullptr);
    KCtrlFile* document() const { return m_document; }

public Q_SLOTS:
    void setKFile(KCtrlFile* document);

private:
    KPendingPage* m_page;
    QPointer<KCtrlFile> m_document;
};
