#pragma once

#include "QuelmOLibGlobal.h"
#include "SItemSkinOptions.h"

#include <QStringList>
#include <QTreeView>

class KCtrlFile;
class KCheckableTreeModel;

// The structure tree with tick boxes that choose the tracks of the mix
// being edited (a KCheckableTreeModel it owns).
class QUELMOLIB_EXPORT KCheckableTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit KCheckableTreeView(KCtrlFile* document = nullptr, QWidget* parent = nullptr,
                                const SItemSkinOptions* skin = nullptr);
    ~KCheckableTreeView() override;

    KCheckableTreeModel* checkableModel() const { return m_model; }
    KCtrlFile* document() const;
    // The selected element's name; "" when none (or the root caption).
    QString getSelectedItem() const;

public slots:
    void setKFile(KCtrlFile* document);
    void setConstraintsUse(bool use);
    // Open or close an element's branch; nothing when already so.
    void collapse(const QString& name);
    void expand(const QString& name);

signals:
    void collapsed(const QString& name);
    void expanded(const QString& name);

private:
    KCheckableTreeModel* m_model;
};
