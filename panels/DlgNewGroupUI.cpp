/*
 * A dialog that creates a group in a document or edits one, from a name, a location combo whose
 * first item stands for the top, and three sorted string lists: available tracks, available groups
 * and chosen elements. Names reach the element list by the arrow buttons or by a drop from either
 * source list, and go back by the remove button; each move resets the spin-box bounds to the
 * element count. openCreateDlg runs create mode; in modify mode the caller fills the dialog
 * through the setters first, and OK applies only what differs from the values they recorded.
 */
#include "DlgNewGroupUI.h"

#include "KAuxQT.h"
#include "KCtrlFile.h"
#include "KPanelForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// The label of combo item 0, which means "no parent group": currentLocation turns that item into
// an empty string and setParent maps this label back to empty.
QString DlgNewGroupUI::topLocation()
{
    return tr("Ma musique Quelm");
}

namespace {
// Null when the list is null or has no string model yet; a list only gets one from the first
// non-empty addEltInList.
QStringListModel* stringModel(QListView* list)
{
    return list ? qobject_cast<QStringListModel*>(list->model()) : nullptr;
}

// Several rows can be selected at once and no row can be edited; the model is set later by
// addEltInList.
QListView* namedList(const QString& objectName, QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(objectName);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// Starts disabled; the dialog enables it only once the list it moves from has at least one row.
QToolButton* arrowButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setEnabled(false);
    return button;
}

// Word wrap lets the long parameter labels break over lines instead of widening the dialog.
QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    QLabel* label = KPanelForm::label(objectName, text, parent);
    label->setWordWrap(true);
    return label;
}

// A play-count box, disabled and limited to 0 until there are elements.
QSpinBox* countBox(const QString& objectName, QWidget* parent)
{
    // A range of 0 to 0 keeps the value at 0 until elementsCountChanged or openCreateDlg sets a
    // real maximum.
    auto* box = new QSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(0, 0);
    box->setEnabled(false);
    return box;
}
} // namespace

DlgNewGroupUI::DlgNewGroupUI(KCtrlFile* document, DlgNGMode mode, QWidget* parent)
    : QDialog(parent), m_document(document), m_mode(mode)
{
    // Every later step touches the widgets, so they must exist first.
    buildForm();
    if (parent)
        KAuxQT::setFontParent(this, parent->font());

    if (m_document)
        addEltInList(m_document->getTrackNames(), m_trackList);

    // Group names go in first and the top item is inserted before them, so index 0 is always the
    // top location.
    if (m_document)
        m_comboBox->addItems(m_document->getGroupNames());
    m_comboBox->insertItem(0, topLocation());
    m_comboBox->setCurrentIndex(0);
    // The combo's signal is connected only further down, so the group list for the top location
    // has to be filled by this direct call.
    comBox_changed(QString());

    // An arrow button is usable only while its source list has rows; the same rule is reapplied
    // after every move.
    m_addTrackButton->setEnabled(listCount(m_trackList) >= 1);
    m_addGrpButton->setEnabled(listCount(m_groupList) >= 1);

    m_trackList->setDragEnabled(true);
    m_trackList->setDragDropMode(QAbstractItemView::DragOnly);
    m_groupList->setDragEnabled(true);
    m_groupList->setDragDropMode(QAbstractItemView::DragOnly);
    // Drops reach the element list only; the event filter on its viewport receives the drag events
    // and decides what they do.
    m_eltList->setAcceptDrops(true);
    m_eltList->setDragDropMode(QAbstractItemView::DropOnly);
    m_eltList->setDragDropOverwriteMode(true);
    m_eltList->viewport()->installEventFilter(this);

    connect(m_cancelButton, &QAbstractButton::released, this, &DlgNewGroupUI::cancel_clicked);
    connect(m_addTrackButton, &QAbstractButton::released, this, &DlgNewGroupUI::addTrack_clicked);
    connect(m_addGrpButton, &QAbstractButton::released, this, &DlgNewGroupUI::addGroup_clicked);
    connect(m_removeEltButton, &QAbstractButton::released, this,
            &DlgNewGroupUI::removeElt_clicked);
    connect(m_nameLineEdit, &QLineEdit::textChanged, this, &DlgNewGroupUI::nameChanged);
    connect(m_minSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &DlgNewGroupUI::minSpinBox_changed);
    connect(m_maxSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &DlgNewGroupUI::maxSpinBox_changed);
    // The index is ignored: currentLocation gives an empty string for the top item and the group
    // name otherwise.
    connect(m_comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { comBox_changed(currentLocation()); });
    connect(m_checkBox, &QCheckBox::stateChanged, this, &DlgNewGroupUI::checkBox_slot);
    // The mode is fixed at construction, so OK is bound to exactly one of the two apply paths.
    if (m_mode == NGModify)
        connect(m_okButton, &QAbstractButton::released, this, &DlgNewGroupUI::okModify_clicked);
    else
        connect(m_okButton, &QAbstractButton::released, this, &DlgNewGroupUI::okCreate_clicked);

    setWindowTitle(tr("Création / Modification d'un groupe"));
    setWindowIcon(QIcon(QStringLiteral(":/Img/VantrelIcon")));
    setWindowFlags(windowFlags() | Qt::Tool);
    m_checkBox->show();
    activateWindow();
}

DlgNewGroupUI::~DlgNewGroupUI() = default;

void DlgNewGroupUI::buildForm()
{
    setObjectName(QStringLiteral("DlgNewGroupUI"));
    // Builds widgets and layouts only; the lists, combo and spin boxes are filled by the
    // constructor and the setters.
    setMinimumSize(450, 450);
    QFont base = font();
    base.setPointSize(9);
    setFont(base);

    m_label1 = namedLabel(QStringLiteral("label1"), tr("Nom du groupe"), this);
    m_nameLineEdit = new QLineEdit(this);
    m_nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    m_label2 = namedLabel(QStringLiteral("label2"), tr("Emplacement"), this);
    m_comboBox = new QComboBox(this);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));

    m_groupBox1 = new QGroupBox(tr("Composition du groupe"), this);
    m_groupBox1->setObjectName(QStringLiteral("groupBox1"));
    m_label3 = namedLabel(QStringLiteral("label3"), tr("Pistes disponibles"), m_groupBox1);
    m_trackList = namedList(QStringLiteral("trackList"), m_groupBox1);
    m_label5 = namedLabel(QStringLiteral("label5"), tr("Groupes disponibles"), m_groupBox1);
    m_groupList = namedList(QStringLiteral("groupList"), m_groupBox1);
    m_label4 = namedLabel(QStringLiteral("label4"), tr("Éléments du nouveau groupe"), m_groupBox1);
    m_eltList = namedList(QStringLiteral("eltList"), m_groupBox1);
    m_addTrackButton = arrowButton(QStringLiteral("addTrackButton"), QStringLiteral("-->"),
                                   m_groupBox1);
    m_addGrpButton = arrowButton(QStringLiteral("addGrpButton"), QStringLiteral("-->"),
                                 m_groupBox1);
    m_removeEltButton = arrowButton(QStringLiteral("removeEltButton"), QStringLiteral("<--"),
                                    m_groupBox1);

    auto* composition = new QGridLayout(m_groupBox1);
    composition->addWidget(m_label3, 0, 0);
    composition->addWidget(m_trackList, 1, 0);
    composition->addWidget(m_label5, 2, 0);
    composition->addWidget(m_groupList, 3, 0);
    auto* trackArrows = new QVBoxLayout;
    trackArrows->addStretch(1);
    trackArrows->addWidget(m_addTrackButton);
    trackArrows->addWidget(m_removeEltButton);
    trackArrows->addStretch(1);
    composition->addLayout(trackArrows, 1, 1);
    auto* groupArrows = new QVBoxLayout;
    groupArrows->addStretch(1);
    groupArrows->addWidget(m_addGrpButton);
    groupArrows->addStretch(1);
    composition->addLayout(groupArrows, 3, 1);
    composition->addWidget(m_label4, 0, 2);
    // The element list spans rows 1 to 3 of column 2, beside both source lists and their arrows in
    // column 1.
    composition->addWidget(m_eltList, 1, 2, 3, 1);

    m_groupBox2 = new QGroupBox(tr("Paramètres"), this);
    m_groupBox2->setObjectName(QStringLiteral("groupBox2"));
    m_label6 = namedLabel(QStringLiteral("label6"),
                          tr("Nombre min d'éléments pouvant être écoutés simultanément"),
                          m_groupBox2);
    m_minSpinBox = countBox(QStringLiteral("minSpinBox"), m_groupBox2);
    m_label7 = namedLabel(QStringLiteral("label7"),
                          tr("Nombre max d'éléments pouvant être écoutés simultanément"),
                          m_groupBox2);
    m_maxSpinBox = countBox(QStringLiteral("maxSpinBox"), m_groupBox2);
    m_checkBox = new QCheckBox(tr("Groupe toujours allumé"), m_groupBox2);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    auto* parameters = new QGridLayout(m_groupBox2);
    parameters->addWidget(m_label6, 0, 0);
    parameters->addWidget(m_minSpinBox, 0, 1);
    parameters->addWidget(m_label7, 1, 0);
    parameters->addWidget(m_maxSpinBox, 1, 1);
    parameters->addWidget(m_checkBox, 2, 0, 1, 2);
    parameters->setColumnStretch(0, 1);

    m_okButton = new QPushButton(tr("Ok"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // OK stays disabled until updateOkButton finds the name valid.
    m_okButton->setEnabled(false);
    // Neither button becomes the dialog's default when it gets focus, so Return alone does not
    // press either one.
    m_okButton->setAutoDefault(false);
    m_cancelButton = new QPushButton(tr("Annuler"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);

    auto* header = new QGridLayout;
    header->addWidget(m_label1, 0, 0);
    header->addWidget(m_nameLineEdit, 0, 1);
    header->addWidget(m_label2, 1, 0);
    header->addWidget(m_comboBox, 1, 1);
    header->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_groupBox1, 1);
    layout->addWidget(m_groupBox2);
    layout->addLayout(buttons);
}

int DlgNewGroupUI::openCreateDlg(KCtrlFile* document, QWidget* parent,
                                 const QStringList& selection)
{
    // The unique_ptr destroys the dialog when exec returns, whatever its result.
    auto dialog = std::make_unique<DlgNewGroupUI>(document, NGCreate, parent);
    dialog->setModal(true);

    // When the first selected name is a group, it becomes the location instead of an element;
    // otherwise every selected name starts in the element list.
    if (!selection.isEmpty() && document && document->isGroup(selection.first()))
        dialog->selectLocation(selection.first());
    else
        dialog->addEltInList(selection, dialog->m_eltList);

    // Names the document knows as tracks leave the track list; every other name leaves the group
    // list. This runs after selectLocation, because a location change refills the group list.
    QStringList tracks, others;
    for (const QString& name : selection)
        (document && document->isTrack(name) ? tracks : others).append(name);
    dialog->removeEltFromList(tracks, dialog->m_trackList);
    dialog->removeEltFromList(others, dialog->m_groupList);
    dialog->m_addTrackButton->setEnabled(dialog->listCount(dialog->m_trackList) >= 1);
    dialog->m_addGrpButton->setEnabled(dialog->listCount(dialog->m_groupList) >= 1);
    // Names handed in as elements can be taken out again.
    dialog->m_removeEltButton->setEnabled(dialog->listCount(dialog->m_eltList) >= 1);

    // With a selection of n names, the counts range over 0..n and start at 0 and n; for 3 names
    // the minimum is 0 and the maximum 3.
    if (!selection.isEmpty()) {
        const int n = static_cast<int>(selection.size());
        dialog->m_minSpinBox->setMaximum(n);
        dialog->m_maxSpinBox->setMaximum(n);
        dialog->m_minSpinBox->setValue(0);
        dialog->m_maxSpinBox->setValue(n);
        dialog->m_minSpinBox->setEnabled(true);
        dialog->m_maxSpinBox->setEnabled(true);
    }

    // Returns QDialog::Accepted after a successful OK, QDialog::Rejected on cancel or on any
    // failed document call.
    return dialog->exec();
}

// --- Modify-mode set-up -------------------------------------------------------

void DlgNewGroupUI::setEltInGrp(const QStringList& elements)
{
    // The group's current elements move out of both source lists; elementsCountChanged then raises
    // the maxima and the max value by their count. The list recorded here is what okModify_clicked
    // compares against.
    addEltInList(elements, m_eltList);
    removeEltFromList(elements, m_trackList);
    removeEltFromList(elements, m_groupList);
    elementsCountChanged(static_cast<int>(elements.size()));
    m_initialElements = elements;
}

void DlgNewGroupUI::setMinMaxPlay(int min, int max)
{
    // Call after setEltInGrp: the spin boxes clamp to the maximum it sets. Setting the minimum
    // first may push the max up through minSpinBox_changed before the stored max is applied.
    m_minSpinBox->setValue(min);
    m_maxSpinBox->setValue(max);
    // The counts as shown: a max above the element count shows clamped and
    // is not rewritten unless the user changes it.
    m_initialMin = m_minSpinBox->value();
    m_initialMax = m_maxSpinBox->value();
}

void DlgNewGroupUI::setParent(const QString& location)
{
    // An empty initial location means the group sits at the top. A location missing from the combo
    // leaves the selection unchanged, because selectLocation's result is ignored.
    m_initialLocation = location == topLocation() ? QString() : location;
    selectLocation(m_initialLocation);
}

void DlgNewGroupUI::setName(const QString& name)
{
    // Once the initial name is set, nameIsValid accepts this name even though the document already
    // holds it.
    m_nameLineEdit->setText(name);
    m_initialName = name;
    // A group is neither its own element nor its own location.
    removeEltFromList({name}, m_groupList);
    // Walks down from the end so that removing an item never shifts the items still to be checked,
    // and stops at 1 so the top item stays.
    for (int i = m_comboBox->count() - 1; i >= 1; --i)
        if (m_comboBox->itemText(i) == name)
            m_comboBox->removeItem(i);
    updateOkButton();
    // Checking the box runs checkBox_slot, which lifts a minimum of 0 to 1.
    if (m_document && m_document->isNotMute(name))
        m_checkBox->setChecked(true);
}

// --- Closing ------------------------------------------------------------------

void DlgNewGroupUI::closeRefused()
{
    // Every failure and the cancel button end here, so the caller sees QDialog::Rejected in both
    // cases.
    done(QDialog::Rejected);
}

void DlgNewGroupUI::okCreate_clicked()
{
    const QString name = m_nameLineEdit->text();
    const QString location = currentLocation();
    const QStringList elements = listItems(m_eltList);
    // The edit step stays alive until the function returns, whichever path it takes, so every
    // document call below falls inside it.
    KCtrlFile::EditStep step(m_document, tr("Créer le groupe « %1 »").arg(name));
    // Fails without a document. The group is created with its elements and counts, then placed in
    // the chosen location unless that is the top, then marked not mute when the box is checked;
    // the first failing call ends the dialog as rejected.
    if (!m_document ||
        !m_document->createGroupWithRemovingElements(name, elements, m_minSpinBox->value(),
                                                     m_maxSpinBox->value()))
        return closeRefused();
    if (!location.isEmpty() && !m_document->addEltInGroup(location, name))
        return closeRefused();
    if (m_checkBox->isChecked() && !m_document->setEltNotMute(name, true))
        return closeRefused();
    accept();
}

void DlgNewGroupUI::okModify_clicked()
{
    // Every comparison below is against the values the setters recorded, so only changed settings
    // reach the document.
    if (!m_document)
        return closeRefused();
    KCtrlFile& doc = *m_document;
    KCtrlFile::EditStep step(&doc, tr("Modifier le groupe « %1 »").arg(m_initialName));
    bool ok = true;

    if (m_minSpinBox->value() != m_initialMin || m_maxSpinBox->value() != m_initialMax)
        ok = doc.setGroupMinMaxPlay(m_initialName, m_minSpinBox->value(), m_maxSpinBox->value());

    const QString location = currentLocation();
    // Moving the group means leaving the old parent and then joining the new one; a move to the
    // top only leaves.
    if (ok && location != m_initialLocation) {
        // A group at the top has no group to leave.
        if (!m_initialLocation.isEmpty())
            ok = doc.removeEltFromGroup(m_initialLocation, m_initialName) && ok;
        if (ok && !location.isEmpty())
            ok = doc.addEltInGroup(location, m_initialName) && ok;
    }

    const QStringList elements = listItems(m_eltList);
    // Each removed element leaves whatever its parent in the document now is. Each new element
    // first leaves its current parent, if it has one, then joins this group. The form `call && ok`
    // still makes every call after a failure, and the failure sticks.
    if (ok && elements != m_initialElements) {
        for (const QString& e : m_initialElements)
            if (!elements.contains(e))
                ok = doc.removeEltFromGroup(doc.getParent(e), e) && ok;
        for (const QString& e : elements) {
            if (m_initialElements.contains(e))
                continue;
            const QString parent = doc.getParent(e);
            if (!parent.isEmpty())
                ok = doc.removeEltFromGroup(parent, e) && ok;
            ok = doc.addEltInGroup(m_initialName, e) && ok;
        }
    }

    // The mute flag is compared with the document's present state, not with a recorded one, and a
    // failure here rejects without the error box.
    if (m_checkBox->isChecked() != doc.isNotMute(m_initialName) &&
        !doc.setEltNotMute(m_initialName, m_checkBox->isChecked()))
        return closeRefused();

    // The rename comes last: every call above names the group as it was.
    if (ok && m_nameLineEdit->text() != m_initialName)
        ok = doc.renameElt(m_initialName, m_nameLineEdit->text());

    // Any failed step shows the error box and rejects, even when earlier steps went through.
    if (!ok) {
        QMessageBox::critical(this, tr("Création / Modification d'un groupe"),
                              tr("Erreur durant la modification du groupe !"), QMessageBox::Ok);
        closeRefused();
        return;
    }
    accept();
}

void DlgNewGroupUI::cancel_clicked()
{
    closeRefused();
}

// --- Moving elements --------------------------------------------------------------

bool DlgNewGroupUI::eventFilter(QObject* watched, QEvent* event)
{
    // Only drag events on the element list's viewport are handled here; everything else goes to
    // the default filter.
    if (watched != m_eltList->viewport())
        return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QDialog::eventFilter(watched, event);

    auto* drop = static_cast<QDropEvent*>(event);
    QObject* source = drop->source();
    // A drag from any other source, the element list included, is refused and consumed.
    if (source != m_trackList && source != m_groupList) {
        drop->ignore();
        return true;
    }
    // A copy for the dragging view: the names leave it here, not there.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The dragged items are the source list's selection, so a drop moves them the same way the
    // arrow button does. Returning true keeps the list's own drop handling from inserting the
    // names a second time.
    if (type == QEvent::Drop) {
        if (source == m_trackList)
            addTrack_clicked();
        else
            addGroup_clicked();
    }
    return true;
}

void DlgNewGroupUI::addTrack_clicked()
{
    // After the move the button goes off when no tracks are left to add.
    moveToEltList(m_trackList);
    m_addTrackButton->setEnabled(listCount(m_trackList) >= 1);
}

void DlgNewGroupUI::addGroup_clicked()
{
    moveToEltList(m_groupList);
    m_addGrpButton->setEnabled(listCount(m_groupList) >= 1);
}

void DlgNewGroupUI::moveToEltList(QListView* list)
{
    if (!list->selectionModel())
        return;
    // The names of the selected rows; an empty selection changes nothing.
    const QStringList names = getListFormIndexes(list->selectionModel()->selectedRows(0), list);
    if (names.isEmpty())
        return;
    addEltInList(names, m_eltList);
    removeEltFromList(names, list);
    // The count lets the max follow the elements: with 2 elements, max 2 and 3 added, the maximum
    // and the max value both become 5.
    elementsCountChanged(static_cast<int>(names.size()));
}

void DlgNewGroupUI::elementsCountChanged(int added)
{
    // Only the maxima and the max value change here; the minimum keeps its value, clamped to the
    // new maximum.
    const int n = listCount(m_eltList);
    m_minSpinBox->setMaximum(n);
    m_maxSpinBox->setMaximum(n);
    m_maxSpinBox->setValue(m_maxSpinBox->value() + added);
    m_removeEltButton->setEnabled(n >= 1);
    m_minSpinBox->setEnabled(n >= 1);
    m_maxSpinBox->setEnabled(n >= 1);
    updateOkButton();
}

void DlgNewGroupUI::removeElt_clicked()
{
    if (!m_eltList->selectionModel())
        return;
    const QStringList names =
        getListFormIndexes(m_eltList->selectionModel()->selectedRows(0), m_eltList);
    if (names.isEmpty())
        return;
    // A name goes back to the group list only when it is offered at the current location,
    // otherwise to the track list when it is a track; any other name is dropped from all lists.
    for (const QString& name : names) {
        // A group not offered at this location comes back with the next
        // location change.
        if (m_availableGroups.contains(name))
            addEltInList({name}, m_groupList);
        else if (m_document && m_document->isTrack(name))
            addEltInList({name}, m_trackList);
    }
    removeEltFromList(names, m_eltList);
    const int n = listCount(m_eltList);
    m_minSpinBox->setMaximum(n);
    m_maxSpinBox->setMaximum(n);
    // Keeps the max within the new element count: with 5 elements and max 5, removing 2 leaves 3
    // and 3.
    m_maxSpinBox->setValue(std::min(m_maxSpinBox->value(), m_maxSpinBox->maximum()));
    m_addTrackButton->setEnabled(listCount(m_trackList) >= 1);
    m_addGrpButton->setEnabled(listCount(m_groupList) >= 1);
    m_removeEltButton->setEnabled(n >= 1);
    m_minSpinBox->setEnabled(n >= 1);
    m_maxSpinBox->setEnabled(n >= 1);
    updateOkButton();
}

// --- State ----------------------------------------------------------------------

bool DlgNewGroupUI::nameIsValid() const
{
    // Valid when non-empty and either unchanged from the group's initial name in modify mode or
    // unknown to the document; without a document a new name is never valid.
    const QString text = m_nameLineEdit->text();
    if (text.isEmpty())
        return false;
    if (!m_initialName.isEmpty() && text == m_initialName)
        return true;
    return m_document && !m_document->isElement(text);
}

void DlgNewGroupUI::updateOkButton()
{
    // Only the name gates OK; a group with no elements can still be created.
    m_okButton->setEnabled(nameIsValid());
}

void DlgNewGroupUI::nameChanged(const QString&)
{
    updateOkButton();
}

void DlgNewGroupUI::minSpinBox_changed(int value)
{
    // Raising the minimum past the max pushes the max up with it, so min never exceeds max.
    if (value > m_maxSpinBox->value())
        m_maxSpinBox->setValue(value);
    updateOkButton();
    // Setting the box runs checkBox_slot, which leaves a minimum of 1 or more unchanged.
    m_checkBox->setChecked(m_minSpinBox->value() >= 1);
}

void DlgNewGroupUI::maxSpinBox_changed(int value)
{
    // Lowering the max below the minimum pulls the minimum down with it.
    if (value < m_minSpinBox->value())
        m_minSpinBox->setValue(value);
    updateOkButton();
}

// With 3 elements and a minimum of 0, checking the box sets the minimum to 1; unchecking it sets
// the minimum back to 0.
void DlgNewGroupUI::checkBox_slot(int state)
{
    // The box is checked exactly when the minimum is at least 1.
    if (state == Qt::Unchecked)
        m_minSpinBox->setValue(0);
    else if (m_minSpinBox->value() == 0)
        m_minSpinBox->setValue(1);
    // Without elements the minimum stays 0, and so the box stays clear.
    if (state != Qt::Unchecked && m_minSpinBox->value() == 0)
        m_checkBox->setChecked(false);
}

QString DlgNewGroupUI::currentLocation() const
{
    // Index 0 (the top) and -1 (no item) both give an empty string.
    return m_comboBox->currentIndex() <= 0 ? QString() : m_comboBox->currentText();
}

// Empty selects the top. The search starts at 1 so the top label never matches a group name; false
// when the location is not offered, with the combo unchanged.
bool DlgNewGroupUI::selectLocation(const QString& location)
{
    if (location.isEmpty()) {
        m_comboBox->setCurrentIndex(0);
        return true;
    }
    for (int i = 1; i < m_comboBox->count(); ++i) {
        if (m_comboBox->itemText(i) == location) {
            m_comboBox->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void DlgNewGroupUI::comBox_changed(const QString& location)
{
    // Rebuilds the group offer for the location. It holds every group except the location itself,
    // groups for which isParent holds against the location, and the group being modified.
    if (listCount(m_groupList) > 0)
        clearList(m_groupList);
    m_availableGroups.clear();
    if (m_document) {
        for (const QString& e : m_document->getElementNames()) {
            // Groups above the location cannot go below it, and the group
            // being modified cannot hold itself.
            if (e == location || (!location.isEmpty() && m_document->isParent(e, location)) ||
                !m_document->isGroup(e) || (!m_initialName.isEmpty() && e == m_initialName))
                continue;
            m_availableGroups.append(e);
        }
    }
    // Groups already chosen stay in the offer (they return to it when taken
    // out) but are not listed twice.
    QStringList shown = m_availableGroups;
    // Removes every copy of each chosen name from what is shown; m_availableGroups itself keeps
    // them for removeElt_clicked.
    for (const QString& chosen : listItems(m_eltList))
        shown.removeAll(chosen);
    addEltInList(shown, m_groupList);
    m_addGrpButton->setEnabled(listCount(m_groupList) >= 1);
    updateOkButton();
}

// --- List helpers ---------------------------------------------------------------

QStringList DlgNewGroupUI::listItems(QListView* list)
{
    // A copy of the list's strings, empty when it has no model yet.
    QStringListModel* model = stringModel(list);
    return model ? model->stringList() : QStringList();
}

int DlgNewGroupUI::listCount(QListView* list) const
{
    QStringListModel* model = stringModel(list);
    return model ? model->rowCount() : 0;
}

void DlgNewGroupUI::clearList(QListView* list)
{
    // Does nothing for a list that never had a model.
    if (QStringListModel* model = stringModel(list))
        model->setStringList({});
}

// An empty call returns before a model is created, so a list stays model-less until it first gets
// a name.
void DlgNewGroupUI::addEltInList(const QStringList& names, QListView* list)
{
    if (names.isEmpty())
        return;
    QStringListModel* model = stringModel(list);
    if (!model) {
        // The model is parented to the list and goes away with it.
        model = new QStringListModel(list);
        list->setModel(model);
    }
    // The merged names are kept sorted; names already present are not merged, so duplicates stay.
    QStringList items = model->stringList() + names;
    std::sort(items.begin(), items.end());
    model->setStringList(items);
}

void DlgNewGroupUI::removeEltFromList(const QStringList& names, QListView* list)
{
    QStringListModel* model = stringModel(list);
    if (!model || names.isEmpty())
        return;
    QStringList items = model->stringList();
    // Removes one occurrence per name given; names absent from the list are ignored.
    for (const QString& name : names)
        items.removeOne(name);
    model->setStringList(items);
}

QStringList DlgNewGroupUI::getListFormIndexes(const QModelIndexList& indexes,
                                             QListView* list) const
{
    QStringList names;
    const QStringList items = listItems(list);
    // Names follow the order of the indexes given, not the list order; rows outside the list are
    // skipped.
    for (const QModelIndex& index : indexes)
        if (index.row() >= 0 && index.row() < items.size())
            names.append(items.at(index.row()));
    return names;
}
