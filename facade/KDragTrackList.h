#pragma once

#include "QuelmOLibGlobal.h"
#include "SItemSkinOptions.h"

#include <QListWidget>
#include <QPointer>
#include <QStringList>

class KCtrlFile;

// The library of a document: the tracks of the import group, in member
// order, each with its colour icon. Several tracks can be selected and
// dragged out as KEltNamesMime data; element names dropped on the list go
// back into the import group through the document (tracks only). The list
// follows the document's signals, changing only the rows that differ.
class QUELMOLIB_EXPORT KDragTrackList : public QListWidget
{
    Q_OBJECT

public:
    explicit KDragTrackList(KCtrlFile* document = nullptr, QWidget* parent = nullptr,
                            const SItemSkinOptions* skin = nullptr);
    ~KDragTrackList() override;

    KCtrlFile* document() const;
    // Names of the selected tracks, in list order.
    QStringList getSelectedItems() const;
    // Selects exactly the named tracks shown (the first becomes current).
    void setSelection(const QStringList& names);
    // Number of tracks shown.
    int getEltCount() const;
    const SItemSkinOptions& skin() const { return m_skin; }

public slots:
    void setKFile(KCtrlFile* document);
    void clearSel();
    // Brings the list in step with the document.
    void synchronize();

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void decorate(QListWidgetItem* item) const;
    QListWidgetItem* itemNamed(const QString& name, int from = 0) const;
    void renamed(const QString& oldName, const QString& newName);

    QPointer<KCtrlFile> m_doc;
    SItemSkinOptions m_skin;
};
