/*
 * Shows implications and exclusions in two tables placed side by side in a splitter. Row i of each
 * table always pairs with entry i of m_implyNames or m_excluNames. fillTables loads the rows from
 * the document, and the document signals connected in setKFile keep them in step. Every change
 * calls scheduleConflictCheck, which starts a zero-interval single-shot timer, so several changes
 * in one pass of the event loop lead to a single updateConflicts. That method runs KDocumentCheck
 * and shows the results in a banner above the tables. Toolbars, context menus, double-clicks and
 * Delete/Backspace all trigger the main window's actions.
 */
#include "ExcluWidget.h"

#include "DiduzuziDizivaZO.h"
#include "KAuxQT.h"
#include "KCtrlFile.h"
#include "KDocumentCheck.h"
#include "QLXAction.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString captionStyle = QStringLiteral(
    " QLabel { color : %1; min-height : 45px; background : url(:/Img/LabelBar); }");

const QString toolBarStyle = QStringLiteral(
    " QToolBar { border:0; background : url(:/Img/DWBar); spacing: 3px; }"
    "QToolBar::item::hover{ background : url(:/Img/MenuBar); } "
    "QToolButton { color: #A0A0A0; max-height : 19px; } QToolButton::hover { background : blue; }");

const QString bannerStyle = QStringLiteral(
    "QLabel { color : white; background : #8C1C1C; border : 1px solid #CC0000; padding : 4px; }");
} // namespace

ExcluWidget::ExcluWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExcluWidget"));
    resize(960, 400);
    QFont formFont = font();
    formFont.setPointSize(9);
    setFont(formFont);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The banner starts hidden; updateConflicts shows it only when it has lines.
    m_conflictBanner = new QLabel(this);
    m_conflictBanner->setObjectName(QStringLiteral("conflictBanner"));
    m_conflictBanner->setWordWrap(true);
    m_conflictBanner->setStyleSheet(bannerStyle);
    m_conflictBanner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_conflictBanner->hide();
    column->addWidget(m_conflictBanner);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Stretch 1 gives the tables all spare height; the banner's Maximum policy keeps it at its
    // text height.
    column->addLayout(horizontalLayout, 1);
    // The two sides are made inside the splitter that shows them, its style
    // sheet set while it is empty: moving them in later would restyle them.
    auto* splitter = new QSplitter(this);
    splitter->setHandleWidth(6);
    splitter->setStyleSheet(
        QStringLiteral("QSplitter::handle { background : url(:/Img/Splitter); }"
                       "QSplitter::handle:hover { background: url(:/Img/SplitterOverConst);}"));
    auto* implySide = new QWidget(splitter);
    auto* excluSide = new QWidget(splitter);
    m_implyTW = makeTable("implyTW", implySide);
    m_excluTW = makeTable("excluTW", excluSide);

    if (parent)
        KAuxQT::setFontParent(this, parent->font());

    // If the parent's window is not the main window, no actions exist: toolbars and context menus
    // stay empty, and double-click and Delete do nothing.
    auto* window = qobject_cast<DiduzuziDizivaZO*>(parent ? parent->window() : nullptr);
    QLXAction* actions = window ? window->actions() : nullptr;
    m_actions = actions;
    fillSide(implySide, actions,
             {QLXAction::CreateImply, QLXAction::ModifyImply, QLXAction::DeleteImply}, m_implyTW,
             tr("Implication"), QStringLiteral("#0099CC"));
    fillSide(excluSide, actions,
             {QLXAction::CreateExclu, QLXAction::ModifyExclu, QLXAction::DeleteExclu}, m_excluTW,
             tr("Exclusion"), QStringLiteral("#CC0000"));
    splitter->addWidget(implySide);
    splitter->addWidget(excluSide);
    horizontalLayout->addWidget(splitter);

    const int panelWidth = width();
    for (QTableWidget* table : {m_implyTW, m_excluTW}) {
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->resizeColumnsToContents();
        // The panel is 960 wide here, after the resize above, so the columns get 120, 120 and 240
        // px.
        table->setColumnWidth(0, panelWidth / 8);
        table->setColumnWidth(1, panelWidth / 8);
        table->setColumnWidth(2, panelWidth / 4);
        table->setHorizontalHeaderLabels({tr("Élément 1"), tr("Élément 2"), tr("Description")});
        // The filter on each table lets eventFilter see its key presses.
        table->installEventFilter(this);
    }
    if (actions) {
        connect(m_implyTW, &QTableWidget::cellDoubleClicked, this,
                [actions] { actions->action(QLXAction::ModifyImply)->trigger(); });
        connect(m_excluTW, &QTableWidget::cellDoubleClicked, this,
                [actions] { actions->action(QLXAction::ModifyExclu)->trigger(); });
    }

    m_conflictTimer = new QTimer(this);
    m_conflictTimer->setSingleShot(true);
    // A zero interval fires once control returns to the event loop, and start() on a running timer
    // restarts it, so repeated scheduling collapses into one check.
    m_conflictTimer->setInterval(0);
    connect(m_conflictTimer, &QTimer::timeout, this, &ExcluWidget::updateConflicts);
}

QTableWidget* ExcluWidget::makeTable(const char* objectName, QWidget* side)
{
    auto* table = new QTableWidget(0, 3, side);
    table->setObjectName(QLatin1String(objectName));
    table->setStyleSheet(QStringLiteral("QTableView { color : black}"));
    table->setAlternatingRowColors(true);
    return table;
}

void ExcluWidget::fillSide(QWidget* side, QLXAction* actions, const QList<int>& ids,
                           QTableWidget* table, const QString& caption, const QString& colour)
{
    auto* toolBar = new QToolBar(side);
    toolBar->setIconSize(QSize(16, 18));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setStyleSheet(toolBarStyle);
    // A right-click shows the actions added to the table just below.
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (actions) {
        for (int id : ids) {
            toolBar->addAction(actions->action(id));
            table->addAction(actions->action(id));
        }
    }

    auto* label = new QLabel(caption, side);
    QFont captionFont(QStringLiteral("Tahoma"), 14);
    captionFont.setWeight(QFont::Normal);
    label->setFont(captionFont);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The colour fills %1 in the caption style.
    label->setStyleSheet(captionStyle.arg(colour));

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(table);
    layout->addWidget(label);
}

QTableWidget* ExcluWidget::table(int kind) const
{
    // Any kind other than Exclusion selects the implication table.
    return kind == Exclusion ? m_excluTW : m_implyTW;
}

// Returns a reference, so callers change the stored list in place.
QStringList& ExcluWidget::names(int kind)
{
    return kind == Exclusion ? m_excluNames : m_implyNames;
}

bool ExcluWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key triggers deletion only for the table that has focus; returning the base result
        // lets the table still receive the event.
        if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && m_actions) {
            if (watched == m_excluTW && m_excluTW->hasFocus())
                m_actions->action(QLXAction::DeleteExclu)->trigger();
            else if (watched == m_implyTW && m_implyTW->hasFocus())
                m_actions->action(QLXAction::DeleteImply)->trigger();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString ExcluWidget::selectedConstraint(int kind) const
{
    const int row = table(kind)->currentRow();
    const QStringList& list = kind == Exclusion ? m_excluNames : m_implyNames;
    // With no current row, or a row beyond the name list, the answer is empty.
    return row >= 0 && row < list.size() ? list[row] : QString();
}

QString ExcluWidget::currentDescription(int kind) const
{
    QTableWidget* shown = table(kind);
    const int row = shown->currentRow();
    if (row < 0 || row >= shown->rowCount())
        return QString();
    QTableWidgetItem* item = shown->item(row, 2);
    return item ? item->text() : QString();
}

void ExcluWidget::writeRow(QTableWidget* shown, int row, const QString& element1,
                           const QString& element2, const QString& description)
{
    const QString texts[] = {element1, element2, description};
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        // Not editable; enabled, or the row could be neither made current
        // nor double-clicked.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        shown->setItem(row, column, item);
    }
}

void ExcluWidget::removeConstraintRow(int kind, const QString& name)
{
    // An unknown name changes nothing and schedules no check.
    const int row = static_cast<int>(names(kind).indexOf(name));
    if (row < 0)
        return;
    names(kind).removeAt(row);
    table(kind)->removeRow(row);
    scheduleConflictCheck();
}

void ExcluWidget::addExclusionRow(const QString& name, const QString& element1,
                                  const QString& element2, const QString& description)
{
    // A known exclusion name rewrites its row in place; addImplicationRow always appends a new
    // row.
    int row = static_cast<int>(m_excluNames.indexOf(name));
    if (row < 0) {
        row = m_excluTW->rowCount();
        m_excluTW->insertRow(row);
        m_excluNames.append(name);
    }
    writeRow(m_excluTW, row, element1, element2, description);
    scheduleConflictCheck();
}

void ExcluWidget::addImplicationRow(const QString& name, const QString& element1,
                                    const QString& element2, const QString& description)
{
    const int row = m_implyTW->rowCount();
    m_implyTW->insertRow(row);
    m_implyNames.append(name);
    writeRow(m_implyTW, row, element1, element2, description);
    scheduleConflictCheck();
}

void ExcluWidget::clearTables()
{
    for (QTableWidget* shown : {m_implyTW, m_excluTW}) {
        shown->clearContents();
        shown->setRowCount(0);
    }
    m_implyNames.clear();
    m_excluNames.clear();
    // Even an emptied page is rechecked, so the banner follows the document.
    scheduleConflictCheck();
}

void ExcluWidget::fillTables(KCtrlFile* document)
{
    // The document is stored even when null; with null, the rows already shown stay.
    m_document = document;
    if (!document)
        return;
    clearTables();
    for (const QString& name : document->contraintNames()) {
        const KObjFile::EConst kind = document->getConstraintType(name);
        // Constraint types other than implication and exclusion are not shown here.
        if (kind != KObjFile::ConstImply && kind != KObjFile::ConstExclu)
            continue;
        const QStringList elements = document->getSubElt(name);
        const QString description = document->getEltDesc(name);
        if (kind == KObjFile::ConstImply)
            addImplicationRow(name, document->getImplying(name), elements.value(0), description);
        else
            addExclusionRow(name, elements.value(0), elements.value(1), description);
    }
}

void ExcluWidget::cnsttChanged()
{
    if (m_document)
        fillTables(m_document);
}

void ExcluWidget::setKFile(KCtrlFile* kFile)
{
    // Drops every connection from the previous document to this panel before the new one is wired.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = kFile;
    if (kFile) {
        connect(kFile, &KCtrlFile::renamedElement, this, &ExcluWidget::renamedElement);
        // A direct connection runs cnsttChanged inside the reloaded emission, before the
        // document's code continues.
        connect(kFile, &KCtrlFile::reloaded, this, &ExcluWidget::cnsttChanged,
                Qt::DirectConnection);
        connect(kFile, &KCtrlFile::removedElement, this, &ExcluWidget::removedElement);
        connect(kFile, &KCtrlFile::removedEltFromGroup, this, &ExcluWidget::removedElement);
        // Changes that may set the structure's rules against the others.
        connect(kFile, &KCtrlFile::modifiedElement, this, &ExcluWidget::scheduleConflictCheck);
        connect(kFile, &KCtrlFile::addedGroup, this, &ExcluWidget::scheduleConflictCheck);
    }
    fillTables(kFile);
    scheduleConflictCheck();
}

void ExcluWidget::removeRowsNaming(int kind, const QString& element)
{
    QTableWidget* shown = table(kind);
    // Walking backwards keeps the rows not yet visited in place: with X in rows 1 and 2, removing
    // row 2 first leaves row 1 where it was.
    for (int row = shown->rowCount() - 1; row >= 0; --row) {
        // Only the two element columns are compared; the description column is not.
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = shown->item(row, column);
            if (item && item->text() == element) {
                shown->removeRow(row);
                names(kind).removeAt(row);
                // The row is gone, so its other column is not looked at.
                break;
            }
        }
    }
}

void ExcluWidget::removedElement(QString name)
{
    // The removed name may be a constraint itself or an element used by rows; both cases are
    // handled.
    if (m_excluNames.contains(name))
        removeConstraintRow(Exclusion, name);
    else if (m_implyNames.contains(name))
        removeConstraintRow(Implication, name);
    removeRowsNaming(Exclusion, name);
    removeRowsNaming(Implication, name);
    scheduleConflictCheck();
}

void ExcluWidget::renamedElement(QString oldName, QString newName)
{
    // The name list is renamed only when the old name is a constraint; the cells are renamed in
    // every case.
    if (m_excluNames.contains(oldName))
        m_excluNames.replace(m_excluNames.indexOf(oldName), newName);
    else if (m_implyNames.contains(oldName))
        m_implyNames.replace(m_implyNames.indexOf(oldName), newName);
    for (QTableWidget* shown : {m_excluTW, m_implyTW}) {
        for (int row = 0; row < shown->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                QTableWidgetItem* item = shown->item(row, column);
                if (item && item->text() == oldName)
                    item->setText(newName);
            }
        }
    }
    scheduleConflictCheck();
}

void ExcluWidget::scheduleConflictCheck()
{
    m_conflictTimer->start();
}

void ExcluWidget::updateConflicts()
{
    // Stopping also covers a direct call made while a check is pending.
    m_conflictTimer->stop();
    QStringList lines;
    QStringList clash;
    if (m_document) {
        // One check supplies the clashing rules, the fault texts and the notice.
        const KDocumentCheck check(*m_document);
        clash = check.conflictingRules();
        lines = check.faultTexts();
        if (!clash.isEmpty())
            lines << tr("Aucune sélection de pistes ne les satisfait ; modifiez ou supprimez "
                        "l'une d'elles.");
        if (!check.noticeText().isEmpty())
            lines << check.noticeText();
    }
    m_conflictBanner->setText(lines.join(QLatin1Char('\n')));
    // The banner shows the texts, and its tooltip lists the clashing rules.
    m_conflictBanner->setToolTip(clash.join(QLatin1Char('\n')));
    // With no document or nothing to report, the banner is hidden.
    m_conflictBanner->setVisible(!lines.isEmpty());
}
