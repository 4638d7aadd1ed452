#pragma once

#include "KIsActiveFuncClass.h"

#include <QPointer>
#include <QWidget>

class KCtrlFile;
class KDragDropTreeView;
class KSuperUI;
class MiniPlayerUI;
class QAction;
class QGridLayout;
class RulesListView;

// The Mix-rules page: the rules list above, the structure tree and the
// rules desk side by side below, with the desk's master strip and a mini
// player. It keeps no logic of its own: it wires the parts together and
// hands them the document. Elements dragged from the tree onto the desk
// join the rule being edited (or a new rule when none is open).
class PreMixView : public QWidget, public KIsActiveFuncClass
{
    Q_OBJECT

public:
    explicit PreMixView(KCtrlFile* document, QWidget* parent = nullptr);

    // The player's buttons act only while the desk shows a rule with elements.
    bool isActive() override;

    // The list's and the desk's "create" both trigger `action`.
    void setCreateRuleAction(QAction* action);
    // Asks for a new rule, as the list's "Créer..." does.
    void newRule();
    // Shows the document's master level and pan on the desk.
    void refreshMaster();
    void setPixmapPath(const QString& language);

    KSuperUI* desk() const { return m_desk; }
    MiniPlayerUI* miniPlayer() const { return m_player; }
    KDragDropTreeView* treeView() const { return m_tree; }
    RulesListView* rulesList() const { return m_rules; }
    QAction* createAction() const { return m_create; }

public Q_SLOTS:
    void setKFile(KCtrlFile* kFile);

private:
    void connectParts();

    QGridLayout* m_grid;
    QPointer<KCtrlFile> m_doc;
    KDragDropTreeView* m_tree;
    KSuperUI* m_desk;
    RulesListView* m_rules;
    MiniPlayerUI* m_player;
    QAction* m_create;
};
