#pragma once

#include "KCtrlFile.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLXAction;
class QTableWidget;
class QTimer;

// The Constraints page: the implications (kind 0) and the exclusions
// (kind 1) of the document in two tables, each row showing the constraint's
// two elements and its description, kept in step with the document's
// signals. Above the tables a banner tells what the document's check
// (KDocumentCheck) finds: invalid elements, rules that cannot all be
// honoured together, elements that can never play, and elements that the
// rules make play always.
class ExcluWidget : public QWidget
{
    Q_OBJECT

public:
    // Kinds of the two tables.
    enum Kind { Implication = 0, Exclusion = 1 };

    // With the main window as parent, the tool bars, context menus and
    // double clicks use its actions.
    explicit ExcluWidget(QWidget* parent = nullptr);
    KCtrlFile* document() const { return m_document; }

    // The constraint of the table's current row; empty without one.
    QString selectedConstraint(int kind) const;
    // The description shown in the table's current row; empty without one.
    QString currentDescription(int kind) const;
    // Removes the row of that constraint (nothing when it is not listed).
    void removeConstraintRow(int kind, const QString& name);
    // Writes the row of an exclusion: in place when it is listed already,
    // else at the end.
    void addExclusionRow(const QString& name, const QString& element1, const QString& element2,
                         const QString& description);
    // Appends the row of an implication: element1 implies element2.
    void addImplicationRow(const QString& name, const QString& element1, const QString& element2,
                           const QString& description);
    // Empties both tables.
    void clearTables();
    // Stores the document and, when there is one, rebuilds both tables from it.
    void fillTables(KCtrlFile* document);

    QTableWidget* implyTable() const { return m_implyTW; }
    QTableWidget* excluTable() const { return m_excluTW; }
    // Constraint names of the rows, in row order.
    QStringList implyNames() const { return m_implyNames; }
    QStringList excluNames() const { return m_excluNames; }
    // The banner naming clashing rules; hidden while the rules agree.
    QLabel* conflictBanner() const { return m_conflictBanner; }

public Q_SLOTS:
    void removedElement(QString name);
    void renamedElement(QString oldName, QString newName);
    void cnsttChanged();
    void setKFile(KCtrlFile* kFile);
    // Checks the document at once and shows or hides the banner.
    void updateConflicts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* makeTable(const char* objectName, QWidget* side);
    void fillSide(QWidget* side, QLXAction* actions, const QList<int>& ids, QTableWidget* table,
                  const QString& caption, const QString& colour);
    QTableWidget* table(int kind) const;
    QStringList& names(int kind);
    void writeRow(QTableWidget* table, int row, const QString& element1, const QString& element2,
                  const QString& description);
    // Removes every row that shows `element` as one of its two elements.
    void removeRowsNaming(int kind, const QString& element);
    // The rules changed: the banner is checked again once control returns
    // to the event loop, so that a burst of changes costs one check.
    void scheduleConflictCheck();

    QHBoxLayout* horizontalLayout = nullptr;
    QTableWidget* m_implyTW = nullptr;
    QTableWidget* m_excluTW = nullptr;
    QLabel* m_conflictBanner = nullptr;
    QTimer* m_conflictTimer = nullptr;
    QPointer<QLXAction> m_actions;
    QStringList m_implyNames;
    QStringList m_excluNames;
    QPointer<KCtrlFile> m_document;
};
