#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>
#include <QStringList>

class QComboBox;

// Asks for a URL, offering earlier ones.
class KWDGKIT_EXPORT KInputUrl : public QDialog
{
    Q_OBJECT

public:
    explicit KInputUrl(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QString getURL() const;
    // The chosen text when accepted, else an empty string.
    static QString open(QWidget* parent, const QStringList& items);

    QComboBox* comboBox() const { return m_combo; }

private:
    QComboBox* m_combo;
};
