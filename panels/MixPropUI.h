#pragma once

#include "KVUiGlobal.h"

#include <QPointer>
#include <QWidget>

class KCtrlFile;
class QComboBox;
class QLabel;
class QLineEdit;

// A small panel of the document's mixes: the default mix (chosen in a
// combo box), the current mix (renamed by editing its name) and the count.
class KVUI_EXPORT MixPropUI : public QWidget
{
    Q_OBJECT

public:
    explicit MixPropUI(KCtrlFile* document = nullptr, QWidget* parent = nullptr);

    QComboBox* defaultCombo() const { return m_default; }
    QLineEdit* currentEdit() const { return m_current; }
    QLabel* countLabel() const { return m_count; }

public Q_SLOTS:
    void addMix(const QString& mix, bool curMix, bool defMix);
    void addMix(const QString& mix, bool curMix);
    void addMix(const QString& mix);
    void removeMix(const QString& mix);
    void setCurrentMix(const QString& mix);
    void renameMix(const QString& oldName, const QString& newName);
    void currentMixChanged(const QString& mix);
    void setDefaultMix(const QString& mix);
    void setKFile(KCtrlFile* document);

private Q_SLOTS:
    void defaultChosen(int index);
    void currentEdited();

private:
    void updateCount();

    QPointer<KCtrlFile> m_doc;
    QComboBox* m_default;
    QLineEdit* m_current;
    QLabel* m_count;
    QString m_currentName;
    QList<QMetaObject::Connection> m_docConnections;
};
