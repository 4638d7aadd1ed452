// The commands of the Constraints page: create, modify and delete an
// implication or an exclusion.
#include "QLXAction.h"

#include "DiduzuziDizivaZO.h"
#include "DlgCreateConstt.h"
#include "ExcluWidget.h"
#include "KCtrlFile.h"

#include <QMessageBox>

// Kind and title are passed through, so implications and exclusions share the same creation path.
void QLXAction::createImply(bool)
{
    createConstraint(ExcluWidget::Implication, tr("Création d'une implication"));
}

void QLXAction::createExclu(bool)
{
    createConstraint(ExcluWidget::Exclusion, tr("Création d'une exclusion"));
}

void QLXAction::modifyExclu(bool)
{
    modifyConstraint(ExcluWidget::Exclusion);
}

void QLXAction::modifyImply(bool)
{
    modifyConstraint(ExcluWidget::Implication);
}

void QLXAction::deleteExclu(bool)
{
    deleteConstraint(ExcluWidget::Exclusion);
}

void QLXAction::deleteImply(bool)
{
    deleteConstraint(ExcluWidget::Implication);
}

// Page 1 is the Constraints tab; when the helper returns false it has already told the user, so no
// dialog opens.
void QLXAction::createConstraint(int kind, const QString& title)
{
    if (!showPageWithStructureTracks(1, title))
        return;
    DiduzuziDizivaZO* window = DiduzuziDizivaZO::instance();
    auto* dialog = new DlgCreateConstt(kind, window, window);
    // The dialog is modeless and deletes itself on close, so this returns at once. The main window
    // is both its parent and its second argument.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void QLXAction::modifyConstraint(int kind)
{
    DiduzuziDizivaZO* window = DiduzuziDizivaZO::instance();
    ExcluWidget* panel = window->constraintsPanel();
    const QString name = panel->selectedConstraint(kind);
    // With nothing of this kind selected, or no open project, there is nothing to edit.
    if (name.isEmpty() || !window->document())
        return;
    // The replacing rule and the removal of the old one: one step.
    KCtrlFile::EditStep step(window->document(), kind == ExcluWidget::Implication
                                                     ? tr("Modifier une implication")
                                                     : tr("Modifier une exclusion"));
    // The dialog is modal and on the stack: exec returns only after it closes, so the removal
    // below happens while step is still alive.
    DlgCreateConstt dialog(kind, window, window);
    dialog.setConstraint(name);
    dialog.setVisible(true);
    // On cancel the old constraint and its row stay unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog made the replacing constraint and its row: the old one goes.
    if (window->document())
        window->document()->removeConstraint(name);
    // The old row is removed by its name from this kind's list, and the dialog's new row stays.
    panel->removeConstraintRow(kind, name);
}

void QLXAction::deleteConstraint(int kind)
{
    DiduzuziDizivaZO* window = DiduzuziDizivaZO::instance();
    ExcluWidget* panel = window->constraintsPanel();
    // This is checked before asking, so no question box appears when nothing is selected.
    if (panel->selectedConstraint(kind).isEmpty())
        return;
    const bool implication = kind == ExcluWidget::Implication;
    // No is the default button, so pressing Enter keeps the constraint.
    const QMessageBox::StandardButton answer = QMessageBox::question(
        window, implication ? tr("Supprimer implication") : tr("Supprimer exclusion"),
        implication ? tr("Supprimer l'implication sélectionnée ?")
                    : tr("Supprimer l'exclusion sélectionnée ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // The selection is read again after the box closes, and the name from the first check is not
    // reused.
    const QString name = panel->selectedConstraint(kind);
    if (name.isEmpty())
        return;
    if (window->document())
        window->document()->removeElement(name);
    panel->removeConstraintRow(kind, name);
}
