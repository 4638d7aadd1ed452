// The Constraints page of the real main window: the create and modify
// dialog, the delete command, the tables following the document, and the
// banner that names rules which cannot all be honoured.
#include "ProjectWindowFixture.h"

#include "DlgCreateConstt.h"
#include "ExcluWidget.h"
#include "MessageBoxAnswerer.h"
#include "QLXAction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using Row = QStringList; // element 1, element 2, description

// Every test starts with tracks A to D inside group G, which lets 0 to 4 of them play, and shows
// page 1, where the constraints panel is.
class ConstraintsTab : public ProjectWindow
{
protected:
    // A new project whose structure holds the tracks in one group {0, n}.
    void SetUp() override
    {
        ProjectWindow::SetUp();
        newProject();
        for (const char* name : {"A", "B", "C", "D"})
            addTrack(name);
        doc()->createGroupWithRemovingElements("G", {"A", "B", "C", "D"}, 0, 4);
        window->selectPage(1);
    }

    void addTrack(const QString& name)
    {
        // addTrack returns the stored name, so a track stored under another name fails the setup.
        ASSERT_EQ(doc()->addTrack(tone(name + ".wav"), name), name);
    }

    ExcluWidget* panel() { return window->constraintsPanel(); }
    QAction* action(int id) { return window->actions()->action(id); }

    // Reads the first three columns. A missing item reads as "?", so a gap shows up in the
    // comparison instead of crashing.
    static QList<Row> rows(QTableWidget* table)
    {
        QList<Row> shown;
        for (int row = 0; row < table->rowCount(); ++row) {
            Row cells;
            for (int column = 0; column < 3; ++column)
                cells << (table->item(row, column) ? table->item(row, column)->text() : "?");
            shown << cells;
        }
        return shown;
    }

    // Each row with the name of its constraint in front, sorted.
    static QStringList namedRows(QTableWidget* table, const QStringList& names)
    {
        QStringList named;
        const QList<Row> shown = rows(table);
        // names.value gives an empty string past the end of names, so a row without a name shows
        // as an empty prefix.
        for (int row = 0; row < shown.size(); ++row)
            named << names.value(row) + "|" + shown[row].join("|");
        // Sorted because a rebuild from the document may list rows in another order.
        named.sort();
        return named;
    }

    // The rows kept in step by signals are the rows a fresh build from the
    // document gives (in the document's order, which may differ).
    void expectTablesMatchTheDocument()
    {
        const QStringList imply = namedRows(panel()->implyTable(), panel()->implyNames());
        const QStringList exclu = namedRows(panel()->excluTable(), panel()->excluNames());
        // fillTables rebuilds both tables from the document, replacing the rows the signals kept
        // in step.
        panel()->fillTables(doc());
        EXPECT_EQ(namedRows(panel()->implyTable(), panel()->implyNames()), imply);
        EXPECT_EQ(namedRows(panel()->excluTable(), panel()->excluNames()), exclu);
    }

    // Opens the create dialog of that kind through its command, fills it
    // and presses OK.
    void create(int kind, const QString& e1, const QString& e2, const QString& description,
                bool reciprocal = false)
    {
        // kind 0 means implication, anything else exclusion.
        action(kind == 0 ? QLXAction::CreateImply : QLXAction::CreateExclu)->trigger();
        QPointer<DlgCreateConstt> dialog = window->findChild<DlgCreateConstt*>();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->isVisible());
        fill(dialog, e1, e2, description);
        dialog->findChild<QCheckBox*>("checkBox")->setChecked(reciprocal);
        QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        // The dialog is deleted later, so deferred deletes are flushed before checking that the
        // QPointer became null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog); // closed and gone
    }

    static void fill(DlgCreateConstt* dialog, const QString& e1, const QString& e2,
                     const QString& description)
    {
        auto* combo1 = dialog->findChild<QComboBox*>("comboBox1");
        auto* combo2 = dialog->findChild<QComboBox*>("comboBox2");
        // findText returns -1 for a name that is not listed, which leaves the combo with no
        // selection.
        combo1->setCurrentIndex(combo1->findText(e1));
        combo2->setCurrentIndex(combo2->findText(e2));
        dialog->findChild<QTextEdit*>("textEdit")->setPlainText(description);
    }

    static void selectRow(QTableWidget* table, int row)
    {
        table->setCurrentCell(row, 0);
    }
};

TEST_F(ConstraintsTab, TheSameElementTwiceIsRefusedInTheDialogWhichKeepsTheInput)
{
    // Exclusion first, then implication. Each is refused while the same element is chosen twice.
    for (int kind : {1, 0}) {
        action(kind == 0 ? QLXAction::CreateImply : QLXAction::CreateExclu)->trigger();
        QPointer<DlgCreateConstt> dialog = window->findChild<DlgCreateConstt*>();
        ASSERT_TRUE(dialog);
        fill(dialog, "B", "B", "never");
        {
            MessageBoxAnswerer answerer;
            QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
            EXPECT_EQ(answerer.texts(), QStringList{"Élément(s) non valide(s) !"});
        }
        // Flushing deferred deletes makes a dialog already scheduled for deletion show up as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(dialog) << "the dialog stays for a correction";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->findChild<QTextEdit*>("textEdit")->toPlainText(), "never");
        // Neither kind of constraint was stored by the refused OK.
        for (const QString& name : doc()->contraintNames()) {
            const KObjFile::EConst made = doc()->getConstraintType(name);
            EXPECT_TRUE(made != KObjFile::ConstImply && made != KObjFile::ConstExclu)
                << qPrintable(name);
        }
        // The dialog is cancelled and flushed, so the next round's findChild cannot find this one.
        dialog->cancelAction();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(panel()->excluTable()->rowCount(), 0);
    EXPECT_EQ(panel()->implyTable()->rowCount(), 0);
}

TEST_F(ConstraintsTab, DialogListsTheElementsSortedAndShowsTheReciprocalBoxForImplicationsOnly)
{
    for (int kind : {0, 1}) {
        // Built directly rather than through the command, so it can be inspected without pressing
        // OK.
        DlgCreateConstt dialog(kind, window, window);
        dialog.show();
        auto* combo = dialog.findChild<QComboBox*>("comboBox1");
        QStringList items;
        for (int k = 0; k < combo->count(); ++k)
            items << combo->itemText(k);
        // The track names and the group G, sorted.
        EXPECT_EQ(items, QStringList({"A", "B", "C", "D", "G"}));
        // Two different elements from the start: OK at once makes a rule.
        EXPECT_EQ(combo->currentText(), "A");
        EXPECT_EQ(dialog.findChild<QComboBox*>("comboBox2")->currentText(), "B");
        EXPECT_EQ(dialog.findChild<QCheckBox*>("checkBox")->isVisible(), kind == 0);
        EXPECT_EQ(dialog.windowTitle(), kind == 0 ? "Créer une implication" : "Créer une exclusion");
        dialog.cancelAction();
        // 0 is QDialog::Rejected.
        EXPECT_EQ(dialog.result(), 0);
    }
}

TEST_F(ConstraintsTab, AReciprocalImplicationAddsBothRowsWithTheSameDescription)
{
    MessageBoxAnswerer answerer;
    create(0, "A", "B", "together", true);

    EXPECT_TRUE(answerer.texts().isEmpty());
    EXPECT_EQ(rows(panel()->implyTable()),
              QList<Row>({{"A", "B", "together"}, {"B", "A", "together"}}));
    const QStringList names = panel()->implyNames();
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(doc()->getImplying(names[0]), "A");
    EXPECT_EQ(doc()->getSubElt(names[1]), QStringList{"A"});
    EXPECT_EQ(doc()->getEltDesc(names[1]), "together");
    // Cells are selected, never edited in place.
    EXPECT_FALSE(panel()->implyTable()->item(1, 2)->flags() & Qt::ItemIsEditable);
    expectTablesMatchTheDocument();
}

TEST_F(ConstraintsTab, ModifyingAnExclusionKeepsItsDescriptionAndMovesItsRowToTheEnd)
{
    create(1, "A", "B", "first");
    create(1, "C", "D", "second");
    const QString old = panel()->excluNames()[0];
    selectRow(panel()->excluTable(), 0);
    // Marked saved first, so the test can see that the modification clears the flag.
    window->setSavedProject(true);

    QString prefilled;
    QString shown1;
    QString shown2;
    QString title;
    onModal<DlgCreateConstt>([&](DlgCreateConstt* dialog) {
        title = dialog->windowTitle();
        prefilled = dialog->findChild<QTextEdit*>("textEdit")->toPlainText();
        shown1 = dialog->findChild<QComboBox*>("comboBox1")->currentText();
        shown2 = dialog->findChild<QComboBox*>("comboBox2")->currentText();
        // Moves the exclusion from A–B to A–C, keeping the prefilled text.
        fill(dialog, "A", "C", prefilled);
        QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    });
    action(QLXAction::ModifyExclu)->trigger();

    EXPECT_EQ(title, "Modifier une exclusion");
    EXPECT_EQ(prefilled, "first");
    EXPECT_EQ(shown1, "A");
    EXPECT_EQ(shown2, "B");
    EXPECT_EQ(rows(panel()->excluTable()),
              QList<Row>({{"C", "D", "second"}, {"A", "C", "first"}}));
    EXPECT_FALSE(doc()->isElement(old));
    EXPECT_FALSE(window->isSaved());
    expectTablesMatchTheDocument();
}

TEST_F(ConstraintsTab, ACancelledModificationKeepsTheConstraint)
{
    create(0, "A", "B", "kept");
    selectRow(panel()->implyTable(), 0);
    QString title;
    onModal<DlgCreateConstt>([&title](DlgCreateConstt* dialog) {
        title = dialog->windowTitle();
        dialog->cancelAction();
    });
    // A double click on a row modifies it, as the command does.
    emit panel()->implyTable()->cellDoubleClicked(0, 1);
    EXPECT_EQ(title, "Modifier une implication");

    EXPECT_EQ(rows(panel()->implyTable()), QList<Row>({{"A", "B", "kept"}}));
    EXPECT_TRUE(doc()->isElement(panel()->implyNames()[0]));
}

TEST_F(ConstraintsTab, DeleteInTheExclusionTableAsksThenRemovesTheSelectedOne)
{
    create(1, "A", "B", "");
    create(0, "C", "D", "");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTableWidget* table = panel()->excluTable();
    table->setFocus();
    ASSERT_TRUE(table->hasFocus());

    // Without a current row nothing is asked.
    table->setCurrentCell(-1, -1);
    {
        MessageBoxAnswerer answerer;
        QTest::keyClick(table, Qt::Key_Delete);
        EXPECT_TRUE(answerer.texts().isEmpty());
    }
    selectRow(table, 0);
    const QString name = panel()->excluNames()[0];
    {
        MessageBoxAnswerer answerer({QMessageBox::NoRole});
        QTest::keyClick(table, Qt::Key_Delete);
        EXPECT_EQ(answerer.texts(), QStringList{"Supprimer l'exclusion sélectionnée ?"});
        EXPECT_TRUE(doc()->isElement(name));
    }
    // The box took the focus away: back to the table.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    table->setFocus();
    {
        MessageBoxAnswerer answerer({QMessageBox::YesRole});
        // Backspace deletes just as Delete does.
        QTest::keyClick(table, Qt::Key_Backspace);
        EXPECT_EQ(answerer.texts(), QStringList{"Supprimer l'exclusion sélectionnée ?"});
    }
    EXPECT_FALSE(doc()->isElement(name));
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(panel()->implyTable()->rowCount(), 1);
}

TEST_F(ConstraintsTab, RemovingATrackDropsEveryRowThatNamesIt)
{
    // C will imply A and D, which exclude each other: the clash is accepted.
    MessageBoxAnswerer answerer({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
    create(0, "A", "B", "1");
    create(0, "C", "A", "2");
    create(0, "C", "D", "stays");
    create(1, "A", "D", "3");
    create(1, "B", "C", "stays too");

    // Removing A must drop every rule that names it on either side, in both tables.
    ASSERT_TRUE(doc()->removeElement("A"));

    EXPECT_EQ(rows(panel()->implyTable()), QList<Row>({{"C", "D", "stays"}}));
    EXPECT_EQ(rows(panel()->excluTable()), QList<Row>({{"B", "C", "stays too"}}));
    expectTablesMatchTheDocument();
}

TEST_F(ConstraintsTab, RenamingAnElementUpdatesEveryRowInBothTables)
{
    create(0, "A", "B", "");
    create(0, "C", "A", "");
    create(1, "A", "D", "");

    ASSERT_TRUE(doc()->renameElt("A", "Alto"));

    EXPECT_EQ(rows(panel()->implyTable()), QList<Row>({{"Alto", "B", ""}, {"C", "Alto", ""}}));
    EXPECT_EQ(rows(panel()->excluTable()), QList<Row>({{"Alto", "D", ""}}));
    expectTablesMatchTheDocument();
}

TEST_F(ConstraintsTab, TablesFollowAReloadAndEmptyWithoutAProject)
{
    create(1, "A", "B", "kept");
    // The backup is taken after the exclusion, so restoring it removes only the later implication.
    ASSERT_TRUE(doc()->ActiveBackup());
    create(0, "C", "D", "gone after the restore");
    ASSERT_TRUE(doc()->RestoreBackup());
    EXPECT_EQ(panel()->implyTable()->rowCount(), 0);
    EXPECT_EQ(rows(panel()->excluTable()), QList<Row>({{"A", "B", "kept"}}));

    // Once the document is dropped and no project is open, both the rows and the names list must
    // be empty.
    window->dropDocument();
    window->resetToNoProject();
    EXPECT_EQ(panel()->excluTable()->rowCount(), 0);
    EXPECT_TRUE(panel()->excluNames().isEmpty());
}

TEST_F(ConstraintsTab, TheBannerNamesClashingRulesUntilOneOfThemGoes)
{
    QLabel* banner = panel()->conflictBanner();
    // The banner is checked only after pending events run, as after each change below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner->isHidden());

    // Two tracks that must both play (a group of the top that plays two of
    // two) cannot also exclude each other.
    ASSERT_TRUE(doc()->removeEltFromGroup("G", "A"));
    ASSERT_TRUE(doc()->removeEltFromGroup("G", "B"));
    // Min 2 and max 2 over two tracks forces both A and B to play.
    ASSERT_TRUE(doc()->createGroupWithRemovingElements("Pair", {"A", "B"}, 2, 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner->isHidden());
    {
        // The clash is named before the exclusion is stored.
        MessageBoxAnswerer answerer({QMessageBox::AcceptRole});
        create(1, "A", "B", "");
        ASSERT_EQ(answerer.texts().size(), 1);
        EXPECT_TRUE(answerer.texts()[0].contains("groupe Pair")) << qPrintable(answerer.texts()[0]);
    }
    QCoreApplication::processEvents();

    ASSERT_FALSE(banner->isHidden());
    EXPECT_TRUE(banner->text().contains("groupe Pair")) << qPrintable(banner->text());
    EXPECT_TRUE(banner->text().contains("exclusion entre A, B")) << qPrintable(banner->text());
    // G allows 0 to 4 to play, so it is not part of the clash.
    EXPECT_FALSE(banner->text().contains("groupe G")) << qPrintable(banner->text());

    // Loosening the group is enough.
    ASSERT_TRUE(doc()->setGroupMinMaxPlay("Pair", 1, 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner->isHidden());
    ASSERT_TRUE(doc()->setGroupMinMaxPlay("Pair", 2, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(banner->isHidden());

    // Deleting the exclusion through its command clears the banner.
    selectRow(panel()->excluTable(), 0);
    MessageBoxAnswerer answerer({QMessageBox::YesRole});
    action(QLXAction::DeleteExclu)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner->isHidden());
}

// "B implies A" while A and B exclude each other: B could never play. The
// author hears it before the implication is stored, may go back to the
// form, and the banner says it once the rule is kept.
TEST_F(ConstraintsTab, ARuleThatMakesAnElementUnplayableIsNamedBeforeItIsStored)
{
    create(1, "A", "B", "");
    QLabel* banner = panel()->conflictBanner();
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner->isHidden());

    action(QLXAction::CreateImply)->trigger();
    QPointer<DlgCreateConstt> dialog = window->findChild<DlgCreateConstt*>();
    ASSERT_TRUE(dialog);
    fill(dialog, "B", "A", "");
    {
        // Rejecting the warning returns to the form with nothing stored.
        MessageBoxAnswerer answerer({QMessageBox::RejectRole});
        QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        ASSERT_EQ(answerer.texts().size(), 1);
        const QString text = answerer.texts()[0];
        EXPECT_TRUE(text.contains("ne peuvent jamais jouer")) << qPrintable(text);
        EXPECT_TRUE(text.contains(": B.")) << qPrintable(text);
    }
    ASSERT_TRUE(dialog) << "back to the form";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(panel()->implyNames().isEmpty()) << "nothing stored";

    {
        // Accepting the same warning stores the implication and closes the dialog.
        MessageBoxAnswerer answerer({QMessageBox::AcceptRole});
        QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        EXPECT_EQ(answerer.texts().size(), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(panel()->implyNames().size(), 1);
    QCoreApplication::processEvents();
    ASSERT_FALSE(banner->isHidden());
    EXPECT_TRUE(banner->text().contains("ne peuvent jamais jouer, les règles l'interdisent : B."))
        << qPrintable(banner->text());
}

} // namespace
