#pragma once

#include "KDragTrackList.h"

#include <QMenu>

#include <memory>

class QLXAction;

// The track library of the Structure page: the facade's track list with
// the page's keys, double click and context menus (all of which only
// trigger the dispatcher's actions), and audio files dropped from outside
// handed out for import.
class KDragMenuLV : public KDragTrackList
{
    Q_OBJECT

public:
    explicit KDragMenuLV(QWidget* parent = nullptr, const SItemSkinOptions* skin = nullptr);

    // Builds the context menus from the dispatcher's actions, replacing
    // those already built; null removes them.
    void setActions(QLXAction* actions);

    QMenu* tracksMenu() const { return m_tracksMenu.get(); }
    QMenu* emptyMenu() const { return m_emptyMenu.get(); }

    // The local files among the dropped data's URLs.
    static QStringList droppedFiles(const QMimeData* data);

Q_SIGNALS:
    // Audio files were dropped on the list.
    void filesDropped(const QStringList& files);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void trigger(int id) const;

    QLXAction* m_actions = nullptr;
    std::unique_ptr<QMenu> m_tracksMenu;
    std::unique_ptr<QMenu> m_emptyMenu;
};
