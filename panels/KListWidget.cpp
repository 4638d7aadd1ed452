/*
 * Keeps the current mix (m_current) and the item of the last right click (m_context) as plain
 * names, and finds items by name through findName, which accepts the text with or without the
 * default suffix. The mouse and key handlers turn user gestures into selectName calls or signals.
 * The menu slots consume m_context before emitting, so each menu choice acts once on the name its
 * menu was built for.
 */
#include "KListWidget.h"

#include "KResourceIcon.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

KListWidget::KListWidget(QWidget* parent)
    : QListWidget(parent), m_suffix(tr(" (Qlmix par défaut)"))
{
    setObjectName(QStringLiteral("mixList"));
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void KListWidget::setBold(QListWidgetItem* item, bool bold)
{
    if (!item)
        return;
    QFont font = item->font();
    font.setBold(bold);
    item->setFont(font);
}

void KListWidget::addNames(const QStringList& names)
{
    for (const QString& name : names)
        addName(name);
}

void KListWidget::addName(const QString& name)
{
    // Empty names and names already shown, plain or with the suffix, are skipped, so the list
    // holds each mix once.
    if (name.isEmpty() || findName(name))
        return;
    auto* item = new QListWidgetItem(name);
    setBold(item, false);
    addItem(item);
}

void KListWidget::removeName(const QString& name)
{
    QListWidgetItem* item = findName(name);
    if (!item)
        return;
    // Forgets the name as current or as menu target so that neither refers to a removed item.
    if (name == m_current)
        m_current.clear();
    if (name == m_context)
        m_context.clear();
    // Deleting the item also takes it out of the list.
    delete item;
}

void KListWidget::renameName(const QString& oldName, const QString& newName)
{
    QListWidgetItem* item = findName(oldName);
    if (!item)
        return;
    // For "Live (Qlmix par défaut)" renamed to "Jam", the item becomes "Jam (Qlmix par défaut)".
    const bool isDefault = item->text().endsWith(m_suffix);
    item->setText(isDefault ? newName + m_suffix : newName);
    if (m_current == oldName)
        m_current = newName;
    sortItems();
}

void KListWidget::selectName(const QString& name)
{
    setBold(findName(m_current), false);
    QListWidgetItem* item = findName(name);
    if (!item) {
        Q_EMIT itemSelected(QString());
        return;
    }
    m_current = name;
    setBold(item, true);
    setCurrentItem(item);
    Q_EMIT itemSelected(name);
}

void KListWidget::markCurrent(const QString& name)
{
    setBold(findName(m_current), false);
    QListWidgetItem* item = findName(name);
    // An unknown name clears the current name, unlike selectName, which keeps it.
    m_current = item ? name : QString();
    setBold(item, true);
    if (item)
        setCurrentItem(item);
}

bool KListWidget::setDefaultName(const QString& name)
{
    QListWidgetItem* item = findName(name);
    // An item already carrying the suffix is refused, so the call also returns false when the name
    // is already the default.
    if (!item || item->text().endsWith(m_suffix))
        return false;
    // The previous default gets its plain text back first, so only one item carries the suffix.
    const QString previous = defaultName();
    if (QListWidgetItem* old = findName(previous))
        old->setText(previous);
    item->setText(name + m_suffix);
    sortItems();
    return true;
}

QString KListWidget::defaultName() const
{
    QListWidgetItem* found = nullptr;
    for (int row = 0; row < count(); ++row) {
        // Counts the items carrying the suffix; with two or more there is no single default and
        // the result is "".
        if (!item(row)->text().contains(m_suffix))
            continue;
        if (found)
            return QString();
        found = item(row);
    }
    return found ? nameOf(found) : QString();
}

bool KListWidget::contains(const QString& name) const
{
    return findName(name) != nullptr;
}

QListWidgetItem* KListWidget::findName(const QString& name) const
{
    // An empty name never matches any item.
    if (name.isEmpty())
        return nullptr;
    // The plain text is tried first: for "Live", an item "Live" is found before "Live (Qlmix par
    // défaut)" is looked for.
    QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        found = findItems(name + m_suffix, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Two items with the same text give no result rather than a guess.
    return found.size() == 1 ? found.first() : nullptr;
}

QString KListWidget::nameOf(const QListWidgetItem* item) const
{
    if (!item)
        return QString();
    QString text = item->text();
    // "Live (Qlmix par défaut)" gives "Live"; text without the suffix is returned as it is.
    if (text.endsWith(m_suffix))
        text.chop(m_suffix.size());
    return text;
}

void KListWidget::reset()
{
    // Clearing the items resets the model, which calls reset() again.
    if (!m_resetting) {
        m_resetting = true;
        clear();
        m_resetting = false;
    }
    // The names are cleared in both the outer and the nested call.
    m_current.clear();
    m_context.clear();
    QListWidget::reset();
}

void KListWidget::showMenu(QMenu* menu, const QPoint& globalPos)
{
    menu->popup(globalPos);
}

void KListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The base class handles the click first, so the list's current item is updated before the
        // mix is selected.
        QListWidget::mouseReleaseEvent(event);
        // A click on another mix selects it; the mix already current stays
        // as it is (a double click's first click, or the same mix again).
        QListWidgetItem* item = itemAt(event->position().toPoint());
        if (item && nameOf(item) != m_current)
            selectName(nameOf(item));
        return;
    }
    // Other buttons are not passed to the base class.
    if (event->button() != Qt::RightButton)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (QListWidgetItem* item = itemAt(event->position().toPoint())) {
        // Remembered for the menu actions and for a later Delete key.
        m_context = nameOf(item);
        // Assigning a new menu deletes the one from the previous right click.
        m_itemMenu = std::make_unique<QMenu>(this);
        const QString quoted = QStringLiteral(" \"%1\"").arg(m_context);
        m_itemMenu->addAction(tr("Sélectionner") + quoted, this,
                              &KListWidget::selectActionTriggered);
        m_itemMenu->addAction(tr("Modifier ") + quoted, this, &KListWidget::modifyActionTriggered);
        m_itemMenu->addAction(tr("Définir ") + quoted + QLatin1Char(' ') + tr("par défaut"), this,
                              &KListWidget::setAsDefActionTriggered);
        m_itemMenu->addAction(tr("Effacer") + quoted, this, &KListWidget::deleteActionTriggered);
        showMenu(m_itemMenu.get(), global);
        return;
    }
    // A right click beside the items offers only to create a mix.
    m_emptyMenu = std::make_unique<QMenu>(this);
    m_emptyMenu->addAction(KResourceIcon::icon(QStringLiteral(":/Img/AddAudio")),
                           tr("Créer un Qlmix"), this, &KListWidget::createActionTriggered);
    showMenu(m_emptyMenu.get(), global);
}

void KListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidgetItem* item = itemAt(event->position().toPoint());
    if (!item)
        return;
    const QString name = nameOf(item);
    if (name != m_current)
        selectName(name);
    // The selection may have been refused (edits of the mix being left).
    if (m_current == name)
        Q_EMIT itemOpened(name);
}

void KListWidget::keyPressEvent(QKeyEvent* event)
{
    // This is the item that was current before the key acts; Delete uses it, and the arrow case
    // compares with it to tell whether the key moved.
    m_keySelection = nameOf(currentItem());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter ask for a new mix, and the base class still handles the key afterwards.
        Q_EMIT itemCreated();
        QListWidget::keyPressEvent(event);
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        // The item of the last right click when there is one, else the
        // selected item.
        const QString name = m_context.isEmpty() ? m_keySelection : m_context;
        if (!name.isEmpty())
            Q_EMIT itemDeleted(name);
        return;
    }
    default: {
        QListWidget::keyPressEvent(event);
        // The arrow keys select the mix they land on, as a click does.
        const QString moved = nameOf(currentItem());
        // A key that leaves the current item in place (equal to m_keySelection) selects nothing.
        if (!moved.isEmpty() && moved != m_current && moved != m_keySelection)
            selectName(moved);
    }
    }
}

void KListWidget::createActionTriggered()
{
    Q_EMIT itemCreated();
}

void KListWidget::selectActionTriggered()
{
    if (m_context.isEmpty())
        return;
    // The name is copied and m_context cleared before acting, so a later Delete key falls back to
    // the selected item.
    const QString name = m_context;
    m_context.clear();
    selectName(name);
}

void KListWidget::deleteActionTriggered()
{
    if (m_context.isEmpty())
        return;
    const QString name = m_context;
    m_context.clear();
    Q_EMIT itemDeleted(name);
}

void KListWidget::setAsDefActionTriggered()
{
    if (m_context.isEmpty())
        return;
    const QString name = m_context;
    m_context.clear();
    Q_EMIT itemSetAsDefault(name);
}

void KListWidget::modifyActionTriggered()
{
    if (m_context.isEmpty())
        return;
    const QString name = m_context;
    m_context.clear();
    Q_EMIT itemModified(name);
}
