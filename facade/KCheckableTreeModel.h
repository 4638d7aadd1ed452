#pragma once

#include "KTreeModel.h"

// The structure tree with tick boxes: a ticked track plays in the mix
// being edited. Ticking a track or a group calls KCtrlFile::setEltStatus
// (with the selection constraints when they are in use), ticking the root
// caption every structure track; the boxes follow eltStatusChanged. A
// group shows Checked when every track below it plays, PartiallyChecked
// when some do.
class QUELMOLIB_EXPORT KCheckableTreeModel : public KTreeModel
{
    Q_OBJECT

public:
    explicit KCheckableTreeModel(KCtrlFile* document = nullptr, QObject* parent = nullptr,
                                 const SItemSkinOptions& skin = SItemSkinOptions::defaults());

    bool constraintsUse() const { return m_useConstraints; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

public slots:
    // Whether the selection constraints apply while tracks are ticked.
    void setConstraintsUse(bool use);
    void setKFile(KCtrlFile* document) override;

private:
    void statusChanged(const QStringList& names);
    Qt::CheckState checkState(const Node* node) const;
    void countTracks(const Node* node, int& playing, int& total) const;

    bool m_useConstraints = true;
};
