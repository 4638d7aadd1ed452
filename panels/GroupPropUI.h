#pragma once

#include "KVUiGlobal.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The compact properties of the selected group: name, element count, play
// counts and "always on". It changes nothing itself; the structure tab
// turns its signals into document calls.
class KVUI_EXPORT GroupPropUI : public QWidget
{
    Q_OBJECT

public:
    explicit GroupPropUI(QWidget* parent = nullptr);

    // Empty name, count 0, both play counts and their maxima 0, box cleared;
    // the current name is kept.
    void reset();
    int getMinPlay() const;
    int getMaxPlay() const;
    QString getName() const;

    QLineEdit* nameEdit() const { return m_nameLE; }
    QLabel* countLabel() const { return m_nbrLbl; }
    QSpinBox* minSpinBox() const { return m_minSP; }
    QSpinBox* maxSpinBox() const { return m_maxSP; }
    QCheckBox* notMuteCheckBox() const { return m_checkBox; }

Q_SIGNALS:
    void minMaxPlayChanged(int min, int max);
    void nameChanged(const QString& oldName, const QString& newName);
    void grpCheckBoxChanged(const QString& group, bool checked);

public Q_SLOTS:
    // Shows the count and makes it the maximum of both play counts.
    void setElementsNbr(int nbr);
    void setMinMaxPlay(int min, int max);
    void setName(const QString& name);
    void setCheckNotMute(bool notMute);

private Q_SLOTS:
    void minPlay_slot();
    void maxPlay_slot();
    void nameLE_slot();
    void checkBox_slot(int id);

private:
    QString m_name;
    QLineEdit* m_nameLE;
    QLabel* m_nbrLbl;
    QSpinBox* m_minSP;
    QSpinBox* m_maxSP;
    QCheckBox* m_checkBox;
};
