#pragma once

#include "KVUiProGlobal.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class KCtrlFile;
class QAction;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;

// The table of the document's mix rules beside the rules desk: creates a
// rule through a name dialog, opens, saves and deletes rules. It reads the
// document only; every change goes out as a signal carrying the rule's
// group name ("__UnusefullGrp__" + the rule name), which the desk applies.
class KVUIPRO_EXPORT RulesListView : public QWidget
{
    Q_OBJECT

public:
    RulesListView(KCtrlFile* document, QWidget* parent = nullptr);

    void setKCtrlFile(KCtrlFile* document);
    // The list's "Créer..." triggers the host's action.
    void setCreateRuleAction(QAction* action);

    // Rule group names in row order.
    QStringList ruleGroups() const { return m_rules; }
    QTableWidget* table() const { return m_table; }
    QList<QAction*> toolActions() const;

    static QString groupName(const QString& rule);
    static QString ruleName(const QString& group);

Q_SIGNALS:
    void newRule(const QString& ruleGroupName, const QString& desc);
    void switchRule(const QString& ruleGroupName);
    void renameRule(const QString& oldRuleGroupName, const QString& newRuleGroupName);
    void removeRule(const QString& ruleGroupName);
    void saveRule();
    void checkSaveForModidf();
    void needsSelectItem(const QStringList& list);

public Q_SLOTS:
    void newRule_slot();
    // A rule holding the elements dropped on the desk while no rule was open.
    void newRule_slot(const QStringList& list);
    void removeRule_slot();
    void editRule_slot();
    void saveRule_slot();
    void listClick_slot(QTableWidgetItem* item);
    void listDoubleClick_slot(QTableWidgetItem* item);
    void renameRule_slot(const QString& newName);
    void updateList_slot();

private:
    // Asks for a free rule name and a description; false when cancelled.
    bool askNewRule(QString* group, QString* description);
    bool isRuleNameTaken(const QString& rule) const;
    void addRuleRow(const QString& group, const QString& members, const QString& description);
    static QString membersText(const QStringList& members);
    // Sizes the columns to their headers and texts.
    void fitColumns();

    QPointer<KCtrlFile> m_doc;
    QStringList m_rules;
    QAction* m_create;
    QAction* m_modify;
    QAction* m_save;
    QAction* m_delete;
    QTableWidget* m_table;
    QToolBar* m_toolbar;
};
