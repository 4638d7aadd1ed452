/*
 * Wraps every user action on the tree in asUserEdit, which sets m_userEditing and m_edited while
 * the action runs and clears them afterwards. Code reached during that action can read them
 * through isUserEditing and editedElement. The header has its own one-column model whose single
 * item carries the mix name.
 */
#include "KCheckMixTV.h"

#include "KAuxQT.h"
#include "KCheckableTreeModel.h"
#include "KCtrlFile.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>

KCheckMixTV::KCheckMixTV(KCtrlFile* document, QWidget* parent)
    : KCheckableTreeView(document, parent), m_doc(document)
{
    setObjectName(QStringLiteral("checkMixTV"));
    m_menu = new QMenu(this);
    m_menu->addAction(tr("Sélectionner toutes les pistes"), this, &KCheckMixTV::selectAll);
    m_menu->addAction(tr("Désélectionner toutes les pistes"), this, &KCheckMixTV::unselectAll);
    m_menu->addAction(tr("Commander une pizza"), this, &KCheckMixTV::commandPizza);
    // The header has a model of its own: the tree's model has no header text.
    m_headerModel = new QStandardItemModel(0, 1, this);
    m_headerModel->setHorizontalHeaderItem(0, new QStandardItem(QString()));
    header()->setModel(m_headerModel);
}

void KCheckMixTV::setKFile(KCtrlFile* document)
{
    m_doc = document;
    KCheckableTreeView::setKFile(document);
}

void KCheckMixTV::setHeader(const QString& text)
{
    // The header item always exists, because the constructor creates it.
    m_headerModel->horizontalHeaderItem(0)->setText(text);
}

QString KCheckMixTV::headerText() const
{
    return m_headerModel->horizontalHeaderItem(0)->text();
}

QString KCheckMixTV::pizzaAddress()
{
    return QStringLiteral("https://duckduckgo.com/?q=commander+une+pizza");
}

void KCheckMixTV::currentMixChanged(const QStringList& list)
{
    setHeader(list.isEmpty() ? QString() : list.first());
}

template <typename Action> void KCheckMixTV::asUserEdit(const QModelIndex& index, Action action)
{
    // Only the outermost call sets and clears the marks, so a user action nested in another keeps
    // the outer element and leaves the tree marked until the outer action ends.
    const bool outer = !m_userEditing;
    if (outer) {
        m_userEditing = true;
        // An invalid index, as from the menu actions or a click beside the rows, records "".
        m_edited = index.isValid() ? getKModel()->nameOf(index) : QString();
    }
    action();
    if (outer) {
        m_userEditing = false;
        m_edited.clear();
    }
}

void KCheckMixTV::selectAll()
{
    if (m_doc)
        asUserEdit(QModelIndex(), [this] { m_doc->setEltsStatus(true, false); });
}

void KCheckMixTV::unselectAll()
{
    if (m_doc)
        asUserEdit(QModelIndex(), [this] { m_doc->setEltsStatus(false, false); });
}

void KCheckMixTV::commandPizza()
{
    KAuxQT::openDoc(pizzaAddress(), false);
}

void KCheckMixTV::mouseReleaseEvent(QMouseEvent* event)
{
    // A right click only opens the menu; the base class never sees it, so no box toggles.
    if (event->button() == Qt::RightButton) {
        m_menu->popup(event->globalPosition().toPoint());
        return;
    }
    // The element under the cursor is recorded before the base class applies the click.
    asUserEdit(indexAt(event->position().toPoint()),
               [this, event] { KCheckableTreeView::mouseReleaseEvent(event); });
}

void KCheckMixTV::keyPressEvent(QKeyEvent* event)
{
    asUserEdit(currentIndex(), [this, event] { KCheckableTreeView::keyPressEvent(event); });
}
