#pragma once

#include "KVUiGlobal.h"

#include <QListWidget>
#include <QMenu>

#include <memory>

// The list of the Qlmixes of a project: sorted, one selection, the current
// mix in bold and the default mix marked by a suffix. Its menus and keys
// ask the mix view for the work (create, select, modify, set as default,
// delete) through signals carrying the plain mix name. A click (or the
// arrow keys) selects a mix, a double click opens it for editing.
class KVUI_EXPORT KListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit KListWidget(QWidget* parent = nullptr);

    // The suffix of the default mix's item, " (Qlmix par défaut)" translated.
    QString defaultSuffix() const { return m_suffix; }

    void addNames(const QStringList& names);
    void addName(const QString& name);
    void removeName(const QString& name);
    // Renames an item, keeping the default suffix; the current name follows.
    void renameName(const QString& oldName, const QString& newName);
    // Makes the name current (bold) and emits itemSelected(name), or
    // itemSelected("") when the name is not in the list.
    void selectName(const QString& name);
    // Makes the name current (bold, and the list's current item) without
    // telling anyone.
    void markCurrent(const QString& name);
    // Moves the default suffix to that name's item; false when not found.
    bool setDefaultName(const QString& name);
    QString currentName() const { return m_current; }
    QString defaultName() const;
    bool contains(const QString& name) const;
    // The item showing that mix: exactly one match on the name, else on
    // the name with the suffix; null otherwise.
    QListWidgetItem* findName(const QString& name) const;
    // The mix name an item shows (without the suffix).
    QString nameOf(const QListWidgetItem* item) const;
    QString contextName() const { return m_context; }

    void reset() override;

Q_SIGNALS:
    void itemCreated();
    void itemSelected(const QString& item);
    // A double click on the mix: the user wants to edit it.
    void itemOpened(const QString& item);
    void itemDeleted(const QString& item);
    void itemSetAsDefault(const QString& item);
    void itemModified(const QString& item);

private Q_SLOTS:
    void createActionTriggered();
    void selectActionTriggered();
    void deleteActionTriggered();
    void setAsDefActionTriggered();
    void modifyActionTriggered();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setBold(QListWidgetItem* item, bool bold);
    void showMenu(QMenu* menu, const QPoint& globalPos);

    QString m_suffix;
    QString m_current;
    QString m_context;
    QString m_keySelection;
    bool m_resetting = false;
    // Rebuilt on every right click; the list is their parent only to place them.
    std::unique_ptr<QMenu> m_itemMenu;
    std::unique_ptr<QMenu> m_emptyMenu;
};
