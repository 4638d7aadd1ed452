/*
 * Shows a document's mixes in a form: a combo box of mix names whose selection is the default mix,
 * an editable current-mix name, and a count. The document's mixAdded, mixRemoved, renamedMix and
 * newDefaultMix signals keep the widgets in step. A user choice in the combo box asks the document
 * to change the default, and finishing an edit asks it to rename the mix. The connections to the
 * document are kept in m_docConnections, so setKFile removes exactly those and leaves the widgets'
 * own connections in place.
 */
#include "MixPropUI.h"

#include "KCtrlFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

MixPropUI::MixPropUI(KCtrlFile* document, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MixPropUI"));
    m_default = new QComboBox(this);
    m_default->setObjectName(QStringLiteral("defaultMixCombo"));
    m_current = new QLineEdit(this);
    m_current->setObjectName(QStringLiteral("currentMixEdit"));
    m_count = new QLabel(this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Qlmix par défaut"), m_default);
    form->addRow(tr("Qlmix courant"), m_current);
    form->addRow(m_count);
    // activated fires only on a user choice, not on the programmatic index changes made in
    // setDefaultMix.
    connect(m_default, &QComboBox::activated, this, &MixPropUI::defaultChosen);
    connect(m_current, &QLineEdit::editingFinished, this, &MixPropUI::currentEdited);
    setKFile(document);
}

void MixPropUI::setKFile(KCtrlFile* document)
{
    // Only links to the previous document are cut. All shown state is then cleared before the new
    // document is read.
    for (const QMetaObject::Connection& connection : std::as_const(m_docConnections))
        disconnect(connection);
    m_docConnections.clear();
    m_doc = document;
    m_default->clear();
    m_current->clear();
    m_currentName.clear();
    if (document) {
        m_docConnections = {
            connect(document, &KCtrlFile::mixAdded, this, qOverload<const QString&>(&MixPropUI::addMix)),
            connect(document, &KCtrlFile::mixRemoved, this, &MixPropUI::removeMix),
            connect(document, &KCtrlFile::renamedMix, this, &MixPropUI::renameMix),
            connect(document, &KCtrlFile::newDefaultMix, this, &MixPropUI::setDefaultMix),
        };
        const QString def = document->getDefaultMix();
        // Refills the combo box and selects the document's default. The current mix stays empty
        // until setCurrentMix is called.
        for (const QString& mix : document->getMixNames())
            addMix(mix, false, mix == def);
    }
    updateCount();
}

void MixPropUI::addMix(const QString& mix, bool curMix, bool defMix)
{
    // Empty names are ignored, and an exact, case-sensitive match is not added twice. So "Mix" and
    // "mix" both get entries.
    if (mix.isEmpty())
        return;
    if (m_default->findText(mix, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_default->addItem(mix);
    if (curMix)
        setCurrentMix(mix);
    if (defMix)
        setDefaultMix(mix);
    updateCount();
}

void MixPropUI::addMix(const QString& mix, bool curMix)
{
    addMix(mix, curMix, false);
}

void MixPropUI::addMix(const QString& mix)
{
    addMix(mix, false, false);
}

void MixPropUI::removeMix(const QString& mix)
{
    const int index = m_default->findText(mix, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    // Checked before the removal, which shifts the combo box's current index.
    const bool wasDefault = index == m_default->currentIndex();
    m_default->removeItem(index);
    if (mix == m_currentName)
        setCurrentMix(QString());
    // The default goes to another remaining mix.
    if (wasDefault && m_default->count() > 0 && m_doc)
        m_doc->setMixAsDefault(m_default->itemText(0));
    updateCount();
}

void MixPropUI::setCurrentMix(const QString& mix)
{
    m_currentName = mix;
    m_current->setText(mix);
}

void MixPropUI::currentMixChanged(const QString& mix)
{
    setCurrentMix(mix);
}

void MixPropUI::setDefaultMix(const QString& mix)
{
    // Blocking keeps this selection from reaching defaultChosen and going back to the document. An
    // unknown name gives index -1, which leaves no selection.
    const QSignalBlocker blocker(m_default);
    m_default->setCurrentIndex(m_default->findText(mix, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void MixPropUI::renameMix(const QString& oldName, const QString& newName)
{
    const int index = m_default->findText(oldName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_default->setItemText(index, newName);
    if (m_currentName == oldName)
        setCurrentMix(newName);
}

void MixPropUI::defaultChosen(int index)
{
    if (m_doc && index >= 0)
        m_doc->setMixAsDefault(m_default->itemText(index));
}

void MixPropUI::currentEdited()
{
    const QString newName = m_current->text();
    // With no current mix, or with the text unchanged, there is nothing to rename. m_currentName
    // itself changes only through renameMix or setCurrentMix.
    if (m_currentName.isEmpty() || newName == m_currentName)
        return;
    // A refusal, or the lack of a document, puts the old name back in the field.
    if (!m_doc || !m_doc->renameMix(m_currentName, newName))
        m_current->setText(m_currentName);
}

void MixPropUI::updateCount()
{
    // The count is the combo box's item count, so three mixes read "Nombre d'Qlmix : 3".
    m_count->setText(tr("Nombre d'Qlmix : ") + QString::number(m_default->count()));
}
