#pragma once

#include "KVUiGlobal.h"

#include <QWidget>

class KCheckableTreeView;
class KCtrlFile;
class KPendingPage;

// The Qlmix page. For now it holds the element tree with the tick boxes
// that choose a mix's tracks; the mix list, the desk and the equaliser
// come with the mix editor.
class KVUI_EXPORT MixViewUI : public QWidget
{
    Q_OBJECT

public:
    // The tree view argument is not used: the page builds its own tree.
    MixViewUI(KCtrlFile* document, KCheckableTreeView* unused, QWidget* parent = nullptr);
    ~MixViewUI() override;

    KCheckableTreeView* getKCheckableTV() const { return m_tree; }
    void expandAll();
    bool mixRulesUsed() const { return m_mixRules; }

public Q_SLOTS:
    void setKFile(KCtrlFile* document);
    void setConstraintsUse(bool use);
    void setMixRules(bool use);

private:
    KPendingPage* m_page;
    KCheckableTreeView* m_tree;
    bool m_mixRules = true;
};
