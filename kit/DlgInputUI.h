#pragma once

#include "KWdgKitGlobal.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QGridLayout;

// A two-field input dialog. The first field is read-only and filled from a
// file chooser unless the tool button is hidden; a checker may gate OK on
// the second field.
class KWDGKIT_EXPORT DlgInputUI : public QDialog
{
    Q_OBJECT

public:
    explicit DlgInputUI(QWidget* parent = nullptr);

    void setLabels(const QString& label1, const QString& label2);
    // n = 1 sets the first label, any other n the second.
    void setLabel(int n, const QString& text);
    void setTexts(const QString& text1, const QString& text2);
    // n = 1 the first field, any other n the second.
    QString getText(int n) const;
    QStringList getTexts() const;
    void setOkButtonText(const QString& text);
    void setCancelButtonText(const QString& text);
    void setToolButtonText(const QString& text);
    void setToolButtonIcon(const QIcon& icon);
    // Hides the file chooser; the first field spans its place and becomes editable.
    void setToolButtonUnVisible();
    // OK is enabled only while the checker accepts the second field.
    void setValuesChecker(bool (*checker)(const QString&));
    void setValuesChecker(std::function<bool(const QString&)> checker);

    // Runs a dialog with the two labels (and texts when both are given):
    // the two texts when accepted, an empty list otherwise.
    static QStringList openInputDialog(const QString& label1, const QString& label2, QString* text1,
                                       QString* text2, QWidget* parent);
    static QStringList openFileDialog(const QString& label1, const QString& label2, QString* text1,
                                      QString* text2, QWidget* parent);

    QPushButton* okButton() const { return m_ok; }

public Q_SLOTS:
    void cancelAction();
    void okAction();
    void toolAction();
    void textChanged(const QString& text);

private:
    QGridLayout* m_grid;
    QLabel* m_label1;
    QLabel* m_label2;
    QLineEdit* m_edit1;
    QLineEdit* m_edit2;
    QToolButton* m_tool;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::function<bool(const QString&)> m_checker;
};
