/*
 * Shows the document's rule groups as rows of name, members and description, read from the
 * document by updateList_slot. m_rules holds the group names in the same order as the rows, so a
 * row index picks the group that editing, opening and removing emit. New and removed rules change
 * the table and m_rules together and are announced by signal. The document is only read here;
 * saving or switching emits a signal and then rereads the document.
 */
#include "RulesListView.h"

#include "DlgInputUI.h"
#include "KCtrlFile.h"
#include "KResourceIcon.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>
#include <QToolBar>

RulesListView::RulesListView(KCtrlFile* document, QWidget* parent)
    : QWidget(parent), m_doc(document)
{
    // m_create gets no connection here; setCreateRuleAction forwards its trigger to a host action.
    m_create =
        new QAction(KResourceIcon::icon(QStringLiteral(":/Img/AddAudio")), tr("Créer..."), this);
    m_modify =
        new QAction(KResourceIcon::icon(QStringLiteral(":/Img/Customize")), tr("Modifier"), this);
    m_save =
        new QAction(KResourceIcon::icon(QStringLiteral(":/Img/Save")), tr("Enregistrer"), this);
    m_delete = new QAction(KResourceIcon::icon(QStringLiteral(":/Img/DeleteAudio")),
                           tr("Supprimer "), this);

    m_toolbar = new QToolBar(this);
    m_toolbar->setIconSize(QSize(16, 18));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setStyleSheet(QStringLiteral(
        " QToolBar { border:0; background : url(:/Img/DWBar); spacing: 3px; }"
        "QToolBar::item::hover{ background : url(:/Img/MenuBar); } QToolButton { max-height : "
        "19px; color: #A0A0A0; } QToolButton::pressed { background : blue; color : black; }"));
    m_toolbar->addActions({m_create, m_modify, m_save, m_delete});

    m_table = new QTableWidget(0, 3, this);
    m_table->setHorizontalHeaderLabels(
        {tr("Nom de la règle"), tr("Piste(s) associée(s) à cette règle"), tr("Description")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // The description takes what the name and the tracks leave.
    m_table->horizontalHeader()->setStretchLastSection(true);
    fitColumns();
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The context menu offers creating, modifying and deleting, but not saving.
    m_table->addActions({m_create, m_modify, m_delete});

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_toolbar, 0, 0);
    grid->addWidget(m_table, 1, 0);
    grid->setRowStretch(0, 0);
    grid->setRowStretch(1, 10);

    connect(m_modify, &QAction::triggered, this, &RulesListView::editRule_slot);
    connect(m_save, &QAction::triggered, this, &RulesListView::saveRule_slot);
    connect(m_delete, &QAction::triggered, this, &RulesListView::removeRule_slot);
    connect(m_table, &QTableWidget::itemClicked, this, &RulesListView::listClick_slot);
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &RulesListView::listDoubleClick_slot);

    updateList_slot();
}

QList<QAction*> RulesListView::toolActions() const
{
    return {m_create, m_modify, m_save, m_delete};
}

QString RulesListView::groupName(const QString& rule)
{
    return KObjFile::RuleGroupPrefix + rule;
}

QString RulesListView::ruleName(const QString& group)
{
    // Cuts as many leading characters as the prefix has, without checking that they are the
    // prefix.
    return group.mid(KObjFile::RuleGroupPrefix.size());
}

QString RulesListView::membersText(const QStringList& members)
{
    QString text;
    // Each member, the last included, is followed by two spaces: {"A", "B"} gives "A  B  ".
    for (const QString& member : members)
        text += member + QStringLiteral("  ");
    return text;
}

void RulesListView::setKCtrlFile(KCtrlFile* document)
{
    // The old document's rows go before the switch; with a null document the table stays empty.
    m_table->clearContents();
    m_table->setRowCount(0);
    m_rules.clear();
    m_doc = document;
    updateList_slot();
}

void RulesListView::setCreateRuleAction(QAction* action)
{
    if (action)
        connect(m_create, &QAction::triggered, action, &QAction::trigger);
}

void RulesListView::addRuleRow(const QString& group, const QString& members,
                               const QString& description)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(ruleName(group)));
    m_table->setItem(row, 1, new QTableWidgetItem(members));
    m_table->setItem(row, 2, new QTableWidgetItem(description));
}

void RulesListView::updateList_slot()
{
    // Without a document the table is left as it is.
    if (!m_doc)
        return;
    m_rules = m_doc->rulesNames();
    m_table->clearContents();
    m_table->setRowCount(0);
    if (m_rules.isEmpty())
        return;
    // Rows are added in sorted group order and then sorted by the shown rule name. Since every
    // group shares the same prefix, both orders agree, which keeps m_rules[row] matching the row.
    m_rules.sort();
    for (const QString& group : m_rules)
        addRuleRow(group, membersText(m_doc->getSubElt(group)), m_doc->getEltDesc(group));
    m_table->sortItems(0, Qt::AscendingOrder);
    fitColumns();
}

void RulesListView::fitColumns()
{
    // Headers and texts are read whole; the user may still widen a column.
    m_table->resizeColumnsToContents();
}

bool RulesListView::isRuleNameTaken(const QString& rule) const
{
    // An empty name or one with angle brackets counts as taken, so the dialog rejects it.
    if (rule.isEmpty() || rule.contains(QLatin1Char('<')) || rule.contains(QLatin1Char('>')))
        return true;
    // Without a document any other name is free.
    return m_doc && m_doc->isElement(groupName(rule));
}

bool RulesListView::askNewRule(QString* group, QString* description)
{
    DlgInputUI dialog(this);
    dialog.setWindowTitle(tr("Nouvelle règle"));
    dialog.setLabels(tr("Nom de la règle"), tr("Description"));
    dialog.setTexts(QString(), QString());
    dialog.setOkButtonText(tr("Valider"));
    dialog.setCancelButtonText(tr("Annuler"));
    dialog.setToolButtonUnVisible();
    dialog.setModal(true);
    dialog.activateWindow();
    // The dialog comes back after each rejected name until a free one is given or it is cancelled;
    // the name is trimmed, the description kept as typed.
    while (dialog.exec() == QDialog::Accepted) {
        const QString rule = dialog.getText(1).trimmed();
        if (!isRuleNameTaken(rule)) {
            *group = groupName(rule);
            *description = dialog.getText(2);
            return true;
        }
        QMessageBox::warning(this, tr("Nom de la règle"),
                             tr("Veuillez saisir un nom de règle valide et non utilisé"),
                             QMessageBox::Ok);
    }
    return false;
}

void RulesListView::newRule_slot()
{
    // The host may save pending changes first; the list is then reread before the name check.
    Q_EMIT checkSaveForModidf();
    updateList_slot();
    QString group, description;
    if (!askNewRule(&group, &description))
        return;
    // The new row is appended unsorted, and m_rules in step with it, so indexes stay matched until
    // the next reread.
    m_rules.append(group);
    addRuleRow(group, QString(), description);
    m_table->setCurrentCell(m_table->rowCount() - 1, 0);
    Q_EMIT newRule(group, description);
}

void RulesListView::newRule_slot(const QStringList& list)
{
    Q_EMIT checkSaveForModidf();
    updateList_slot();
    QString group, description;
    if (!askNewRule(&group, &description))
        return;
    m_rules.append(group);
    addRuleRow(group, membersText(list), description);
    m_table->setCurrentCell(m_table->rowCount() - 1, 0);
    Q_EMIT newRule(group, description);
    // Only a non-empty list asks the host to select its elements.
    if (!list.isEmpty())
        Q_EMIT needsSelectItem(list);
}

void RulesListView::editRule_slot()
{
    const int row = m_table->currentRow();
    // Opens the selected rule without rereading the list, unlike a double click.
    if (row >= 0 && row < m_rules.size())
        Q_EMIT switchRule(m_rules[row]);
}

void RulesListView::listDoubleClick_slot(QTableWidgetItem*)
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_rules.size())
        return;
    Q_EMIT switchRule(m_rules[row]);
    updateList_slot();
}

void RulesListView::listClick_slot(QTableWidgetItem*) {}

void RulesListView::renameRule_slot(const QString&) {}

void RulesListView::saveRule_slot()
{
    // The table is reread so it shows what the host saved.
    Q_EMIT saveRule();
    updateList_slot();
}

void RulesListView::removeRule_slot()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_rules.size())
        return;
    // No is the default button, so pressing Enter straight away keeps the rule.
    const auto answer = QMessageBox::question(
        this, tr("Suppression de règle"), tr("Êtes vous sûr de vouloir supprimer cette règle ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::No)
        return;
    Q_EMIT removeRule(m_rules[row]);
    // Row and group are removed together to keep the indexes matched.
    m_table->removeRow(row);
    m_rules.removeAt(row);
    m_table->setCurrentCell(0, 0);
}
