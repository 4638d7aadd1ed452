/*
 * Builds a form for one rule between two elements, fills both combo boxes with the document's
 * element names in sorted order, and wires the buttons. setConstraint may then be called to
 * retitle the dialog and preselect the elements of an existing rule. On OK, okAction checks the
 * two choices and builds the proposed rules. acceptsClash compares the document check with and
 * without those rules. The document then creates the rule, and the Constraints page gets its rows.
 * The only test made on m_kind is against 1 (exclusion); every other value follows the implication
 * path.
 */
#include "DlgCreateConstt.h"

#include "DiduzuziDizivaZO.h"
#include "ExcluWidget.h"
#include "KCtrlFile.h"
#include "KDocumentCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

// Any kind other than 1 gets the implication icon, the implication title and a visible reciprocal
// box.
DlgCreateConstt::DlgCreateConstt(int kind, DiduzuziDizivaZO* mainWindow, QWidget* parent)
    : QDialog(parent), m_mainWindow(mainWindow), m_kind(kind)
{
    buildForm();
    m_cancelButton->setText(tr("Annuler"));
    m_okButton->setText(tr("Ok"));
    // With no main window or no document, both boxes stay empty, so okAction refuses whatever the
    // author does.
    KCtrlFile* document = m_mainWindow ? m_mainWindow->document() : nullptr;
    if (document) {
        const QStringList elements = document->getElementNames();
        m_comboBox1->addItems(elements);
        m_comboBox2->addItems(elements);
        // Sorting happens after filling, so indexes 0 and 1 refer to the sorted order: names {"b",
        // "a"} give "a" on the left and "b" on the right.
        m_comboBox1->model()->sort(0, Qt::AscendingOrder);
        m_comboBox2->model()->sort(0, Qt::AscendingOrder);
        // Two different elements from the start: a rule between an element
        // and itself is refused.
        m_comboBox1->setCurrentIndex(0);
        // With a single element, both boxes show it, and okAction refuses the pair as equal.
        m_comboBox2->setCurrentIndex(m_comboBox2->count() > 1 ? 1 : 0);
    }
    m_symbolLabel->setPixmap(
        QPixmap(kind == 1 ? QStringLiteral(":/Img/Exclu") : QStringLiteral(":/Img/Imply")));
    m_label1->setText(tr("Élément"));
    m_label2->setText(tr("Description"));
    m_checkBox->setText(tr("La réciproque est vraie"));
    connect(m_okButton, &QPushButton::released, this, &DlgCreateConstt::okAction);
    connect(m_cancelButton, &QPushButton::released, this, &DlgCreateConstt::cancelAction);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &DlgCreateConstt::checkBox_slot);
    // okAction reads the box only in the implication branch, so hiding it for exclusions changes
    // nothing there.
    m_checkBox->setVisible(kind == 0);
    setModal(true);
    setWindowIcon(QIcon(QStringLiteral(":/Img/VantrelIcon")));
    setWindowTitle(kind == 1 ? tr("Créer une exclusion") : tr("Créer une implication"));
    setWindowFlags(Qt::Tool);
}

// Creates every widget the constructor then uses; until it runs, those member pointers are null.
void DlgCreateConstt::buildForm()
{
    setObjectName(QStringLiteral("DlgCreateConstt"));
    QFont formFont = font();
    formFont.setPointSize(9);
    setFont(formFont);
    resize(326, 307);

    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    auto* innerGrid = new QGridLayout(inner);
    innerGrid->setSpacing(6);
    innerGrid->setContentsMargins(11, 11, 11, 11);
    m_label1 = new QLabel(inner);
    m_label1->setObjectName(QStringLiteral("label1"));
    m_label1->setMaximumWidth(75);
    m_comboBox1 = new QComboBox(inner);
    m_comboBox1->setObjectName(QStringLiteral("comboBox1"));
    m_symbolLabel = new QLabel(inner);
    m_symbolLabel->setObjectName(QStringLiteral("symbolLabel"));
    m_comboBox2 = new QComboBox(inner);
    m_comboBox2->setObjectName(QStringLiteral("comboBox2"));
    m_checkBox = new QCheckBox(inner);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_label2 = new QLabel(inner);
    m_label2->setObjectName(QStringLiteral("label2"));
    m_textEdit = new QTextEdit(inner);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    innerGrid->addWidget(m_label1, 0, 0);
    innerGrid->addWidget(m_comboBox1, 0, 1);
    innerGrid->addWidget(m_symbolLabel, 0, 2);
    innerGrid->addWidget(m_comboBox2, 0, 3);
    innerGrid->addWidget(m_checkBox, 1, 1);
    innerGrid->addWidget(m_label2, 2, 0);
    // The description spans all four columns of the last row, under the element line.
    innerGrid->addWidget(m_textEdit, 3, 0, 1, 4);

    auto* outerGrid = new QGridLayout(this);
    outerGrid->setSpacing(6);
    outerGrid->setContentsMargins(11, 11, 11, 11);
    outerGrid->addWidget(inner, 0, 0, 1, 3);
    // The expanding spacer in column 0 pushes the two buttons to the right edge.
    outerGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1,
                       0);
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    outerGrid->addWidget(m_okButton, 1, 1);
    outerGrid->addWidget(m_cancelButton, 1, 2);
}

// m_constraint is stored first, so acceptsClash treats it as replaced even if the lookups below
// return early.
void DlgCreateConstt::setConstraint(const QString& name)
{
    m_constraint = name;
    setWindowTitle(m_kind == 1 ? tr("Modifier une exclusion") : tr("Modifier une implication"));
    KCtrlFile* document = m_mainWindow ? m_mainWindow->document() : nullptr;
    if (!document)
        return;
    const QStringList elements = document->getSubElt(name);
    // An exclusion needs two sub-elements; an implication needs one, its implied element, while
    // the implying one comes from getImplying.
    if ((m_kind == 1 && elements.size() < 2) || elements.isEmpty())
        return;
    const QString element1 = m_kind == 1 ? elements[0] : document->getImplying(name);
    const QString element2 = m_kind == 1 ? elements[1] : elements[0];
    // The description is read from the current row of the panel's table for this kind, not from
    // the document.
    const QString description = m_mainWindow->constraintsPanel()->currentDescription(m_kind);
    if (!description.isEmpty())
        m_textEdit->setPlainText(description);
    // findText gives -1 for a name not in the list, which leaves that box with no current item and
    // empty text, and okAction then refuses.
    m_comboBox1->setCurrentIndex(m_comboBox1->findText(element1, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_comboBox2->setCurrentIndex(m_comboBox2->findText(element2, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void DlgCreateConstt::refuse(const QString& text)
{
    // The dialog stays open with the author's choices, to be corrected.
    QMessageBox::critical(this, tr("Erreur"), text, QMessageBox::Ok);
}

void DlgCreateConstt::okAction()
{
    const QString element1 = m_comboBox1->currentText();
    const QString element2 = m_comboBox2->currentText();
    const QString description = m_textEdit->toPlainText();
    // For example, "A" in both boxes is refused here, before any check or creation.
    if (element1.isEmpty() || element2.isEmpty() || element1 == element2) {
        refuse(tr("Élément(s) non valide(s) !"));
        return;
    }
    KCtrlFile* document = m_mainWindow ? m_mainWindow->document() : nullptr;
    ExcluWidget* panel = m_mainWindow ? m_mainWindow->constraintsPanel() : nullptr;
    const QString cantCreate = tr("Impossible de créer cette contrainte !");
    // The rules as they would be: the author hears of a clash before the
    // rule is stored, and may go back to the form.
    using Rule = KSelectionSolver::ProposedRule;
    // The bracketed names only label the rules given to the check; the stored names come from
    // createExclu or createImply.
    QList<Rule> proposed;
    if (m_kind == 1) {
        proposed << Rule{
            Rule::Exclusion, QStringLiteral("<exclusion>"), QString(), {element1, element2}};
    } else {
        proposed << Rule{Rule::Implication, QStringLiteral("<implication>"), element1, {element2}};
        if (m_checkBox->isChecked())
            proposed << Rule{
                Rule::Implication, QStringLiteral("<reciprocal>"), element2, {element1}};
    }
    // Without a document the check is skipped, and creation below then yields an empty name and is
    // refused.
    if (document && !acceptsClash(*document, proposed))
        return;
    if (m_kind == 1) {
        const QString name =
            document ? document->createExclu({element1, element2}, description) : QString();
        // An empty name means the document did not create the rule; the dialog stays open.
        if (name.isEmpty()) {
            refuse(cantCreate);
            return;
        }
        panel->addExclusionRow(name, element1, element2, description);
        accept();
    } else {
        // The step object lives until the end of this branch, so both createImply calls happen
        // while it exists.
        KCtrlFile::EditStep step(document, tr("Créer une implication"));
        const QString name =
            document ? document->createImply(element1, {element2}, description) : QString();
        if (name.isEmpty()) {
            refuse(cantCreate);
            return;
        }
        // A refused reciprocal leaves the first implication alone.
        const QString reciprocal = m_checkBox->isChecked()
                                       ? document->createImply(element2, {element1}, description)
                                       : QString();
        // Rows are added only after both creations, and the reciprocal row only when the document
        // returned a name for it.
        panel->addImplicationRow(name, element1, element2, description);
        if (!reciprocal.isEmpty())
            panel->addImplicationRow(reciprocal, element2, element1, description);
        accept();
    }
    hide();
}

// Builds one check with the proposed rules in place of the replaced ones and passes a check of the
// unchanged document to newFaultTexts; only the texts it returns are shown.
bool DlgCreateConstt::acceptsClash(const KCtrlFile& document,
                                   const QList<KSelectionSolver::ProposedRule>& proposed)
{
    // When creating, nothing is replaced; when modifying, the old rule's name is passed, so it is
    // not checked alongside its own replacement.
    const QStringList replaced = m_constraint.isEmpty() ? QStringList() : QStringList{m_constraint};
    const QStringList brought =
        KDocumentCheck(document, proposed, replaced).newFaultTexts(KDocumentCheck(document));
    if (brought.isEmpty())
        return true;
    QMessageBox box(
        QMessageBox::Warning, windowTitle(),
        tr("Avec cette règle :\n%1\n\nLa créer quand même ?").arg(brought.join(QLatin1Char('\n'))),
        QMessageBox::NoButton, this);
    QPushButton* create = box.addButton(tr("Créer quand même"), QMessageBox::AcceptRole);
    box.addButton(tr("Revenir au formulaire"), QMessageBox::RejectRole);
    box.exec();
    // Any way of closing the box other than the create button returns false, and okAction leaves
    // the form open.
    return box.clickedButton() == create;
}

void DlgCreateConstt::cancelAction()
{
    // The result is set to 0 explicitly before reject.
    setResult(0);
    reject();
    hide();
}

// Does nothing: okAction reads the box's state directly when it needs it.
void DlgCreateConstt::checkBox_slot(int)
{
}
