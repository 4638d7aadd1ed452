#pragma once

#include "KSelectionSolver.h"

#include <QDialog>
#include <QList>
#include <QString>

class DiduzuziDizivaZO;
class KCtrlFile;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

// Creates an implication (kind 0) or an exclusion (kind 1) between two
// elements of the structure, with an optional description, and adds its
// row to the Constraints page. An implication may be created with its
// reciprocal. A rule that would clash with the others (KDocumentCheck) is
// named before it is stored, and the author chooses. To modify a
// constraint the dialog is filled from it (setConstraint) and creates a
// new one; the caller then removes the old. A refused choice or creation
// is told in a box and leaves the dialog open.
class DlgCreateConstt : public QDialog
{
    Q_OBJECT

public:
    DlgCreateConstt(int kind, DiduzuziDizivaZO* mainWindow, QWidget* parent = nullptr);

    // Fills the dialog from an existing constraint: its two elements and the
    // description shown in the Constraints page's current row.
    void setConstraint(const QString& name);
    QString constraint() const { return m_constraint; }
    int kind() const { return m_kind; }

public Q_SLOTS:
    void okAction();
    void cancelAction();
    void checkBox_slot(int index);

private:
    void buildForm();
    // Tells the author the choice or the creation was refused; the dialog
    // stays open with the choices made.
    void refuse(const QString& text);
    // When the proposed rules (replacing the one being modified) would
    // bring faults to the document's check, names them and asks: true to
    // create anyway, false to go back to the form.
    bool acceptsClash(const KCtrlFile& document,
                      const QList<KSelectionSolver::ProposedRule>& proposed);

    DiduzuziDizivaZO* m_mainWindow;
    int m_kind;
    QString m_constraint;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_symbolLabel = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QComboBox* m_comboBox2 = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QTextEdit* m_textEdit = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
