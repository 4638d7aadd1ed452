#include "ProjectPropUI.h"

#include "DlgInputUI.h"
#include "KAuxQT.h"
#include "KBandLinkValid.h"
#include "KCButton.h"
#include "KObjFile.h"
#include "KPanelForm.h"

#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

// Keys under which the two links are stored among the file's media info; setMediaSong skips them
// when filling the table, so they show only in their own fields.
const QString ProjectPropUI::BandLinkKey = QStringLiteral("QUELMMUSIC_BANDLINK");
const QString ProjectPropUI::ITunesLinkKey = QStringLiteral("iTUNES_LINK");

namespace {
// The year the spin box shows on a new form and after init().
const int defaultYear = 2008;
// Shared by the table's default row height and each row appendRow inserts, so every row has the
// same height.
const int rowHeight = 20;

// Line edits get an object name and a 20-pixel minimum height, matching rowHeight so field rows
// line up.
QLineEdit* lineEdit(const char* objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setMinimumHeight(20);
    return edit;
}

QPushButton* button(const char* objectName, QWidget* parent)
{
    auto* created = new QPushButton(parent);
    created->setObjectName(QLatin1String(objectName));
    created->setMinimumHeight(20);
    return created;
}

// A field label: right-aligned, vertically centred.
QLabel* fieldLabel(const char* objectName, const QString& text, QWidget* parent)
{
    // Labels keep their object names, so the constructor can find label_7 and label_9 with
    // findChild to give them tooltips.
    QLabel* label = KPanelForm::label(QLatin1String(objectName), text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumHeight(20);
    return label;
}
} // namespace

ProjectPropUI::ProjectPropUI(QWidget* parent) : QWidget(parent)
{
    buildForm();
    // The group box's 9-point size is set after the parent's font is applied, so it is the last
    // font setting the box receives.
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    QFont groupFont = m_groupBox->font();
    groupFont.setPointSize(9);
    m_groupBox->setFont(groupFont);

    m_validator = new KBandLinkValid(this);
    m_bandLink->setValidator(m_validator);
    const QString bandTip = tr("Insérez le permalink de votre groupe sur %1.\nExemple : \"%2\"")
                                .arg(KBandLinkValid::domain(), KBandLinkValid::exampleLink());
    // These names must match those given in buildForm; findChild returns null for an unknown name.
    findChild<QLabel*>(QStringLiteral("label_7"))->setToolTip(bandTip);
    m_bandLink->setToolTip(bandTip);
    const QString iTunesTip = tr("Insérez votre lien iTunes.");
    findChild<QLabel*>(QStringLiteral("label_9"))->setToolTip(iTunesTip);
    m_iTunesLink->setToolTip(iTunesTip);
    const QString checkTip = tr("Ouvrir un navigateur Internet avec cette URL.");
    m_checkButton->setToolTip(checkTip);
    m_checkLink->setToolTip(checkTip);

    m_table->setHorizontalHeaderLabels({tr("Nom de la propriété"), tr("Valeur de la propriété")});
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Every button acts on release rather than on press.
    connect(m_help1, &QPushButton::released, this, &ProjectPropUI::infoAction);
    connect(m_help2, &QPushButton::released, this, &ProjectPropUI::infoAction_2);
    connect(m_addButton, &QPushButton::released, this, &ProjectPropUI::addPropAction);
    connect(m_deleteButton, &QPushButton::released, this, &ProjectPropUI::deleteAction);
    connect(m_modifyButton, &QPushButton::released, this, &ProjectPropUI::modifyAction);
    connect(m_bandLink, &QLineEdit::textChanged, this, &ProjectPropUI::bandLinkChanged);
    connect(m_checkButton, &QPushButton::released, this, &ProjectPropUI::checkAction);
    connect(m_checkLink, &QPushButton::released, this, &ProjectPropUI::checkAction_2);
    // There is nothing to verify while the field is empty.
    connect(m_iTunesLink, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_checkLink->setEnabled(!text.trimmed().isEmpty()); });
    // Runs after the connections. It empties both link fields and disables both check buttons, so
    // the panel starts with nothing to verify.
    init();

    // The two columns take 150 + 250 = 400 pixels; the table's minimum width is 402.
    m_table->setColumnWidth(0, 150);
    m_table->setColumnWidth(1, 250);
    m_table->setMinimumWidth(402);
}

// Creates every child widget, so it must run before anything in the constructor touches a member.
// The upper grid holds three rows of two label/field pairs, then the two link rows, each with a
// field spanning columns 1–2, a check button in column 3 and a help button in column 4. Below the
// line, the table fills columns 0–3 and the buttons stack in column 4.
void ProjectPropUI::buildForm()
{
    setObjectName(QStringLiteral("ProjectPropUI"));
    resize(486, 358);
    // No fixed minimum height: the layout's own keeps every field row whole
    // (a smaller one squashed the rows into each other and under the line).
    // Dark-text labels: the panel brings its own light background onto the
    // dark pages it is placed on.
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "QLabel {border: 0px;}QTableWidget {border: 1px solid darkgray;border-radius: 0px;}"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(tr("Propriétés du projet"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(m_groupBox);
    auto* column = new QVBoxLayout(m_groupBox);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);

    auto* fields = new QGridLayout;
    m_title = lineEdit("titleLineEdit", m_groupBox);
    m_album = lineEdit("albumLineEdit", m_groupBox);
    m_author = lineEdit("authorLineEdit", m_groupBox);
    m_copyright = lineEdit("copyrightLineEdit", m_groupBox);
    m_style = new QComboBox(m_groupBox);
    m_style->setObjectName(QStringLiteral("styleComboBox"));
    m_style->setEditable(true);
    m_style->setMinimumHeight(20);
    // The first entry is empty, so index 0 means no style. The box is editable, so setEditText can
    // show a style that is not in the list.
    m_style->addItems({QString(), QStringLiteral("Blues"), QStringLiteral("Classic"),
                       QStringLiteral("Hip-Hop"), QStringLiteral("Jazz"), QStringLiteral("Metal"),
                       QStringLiteral("Pop"), QStringLiteral("Rap"), QStringLiteral("RnB"),
                       QStringLiteral("Rock"), QStringLiteral("Soul"),
                       QStringLiteral("World Music")});
    m_year = new QSpinBox(m_groupBox);
    m_year->setObjectName(QStringLiteral("yearSpinBox"));
    // QSpinBox clamps values outside this range. For example, setDefineInfo with a non-numeric
    // text gives toInt() == 0, which is shown as 1900.
    m_year->setRange(1900, 2100);
    m_year->setValue(defaultYear);
    m_year->setMinimumHeight(20);
    m_bandLink = lineEdit("bandLinkLineEdit", m_groupBox);
    m_iTunesLink = lineEdit("iTunesLink", m_groupBox);
    m_checkButton = button("checkButton", m_groupBox);
    m_checkButton->setText(tr("Vérifiez URL"));
    m_checkLink = button("checkLink", m_groupBox);
    m_checkLink->setText(tr("Vérifiez URL"));
    // Help buttons are parented to m_groupBox, so they are made after it.
    m_help1 = makeHelpButton("helpButton");
    m_help2 = makeHelpButton("helpButton_2");

    fields->addWidget(fieldLabel("label_1", tr("Titre :"), m_groupBox), 0, 0);
    fields->addWidget(m_title, 0, 1);
    fields->addWidget(fieldLabel("label_4", tr("Album :"), m_groupBox), 0, 2);
    fields->addWidget(m_album, 0, 3, 1, 2);
    fields->addWidget(fieldLabel("label_2", tr("Auteur :"), m_groupBox), 1, 0);
    fields->addWidget(m_author, 1, 1);
    fields->addWidget(fieldLabel("label_6", tr("Style :"), m_groupBox), 1, 2);
    fields->addWidget(m_style, 1, 3, 1, 2);
    fields->addWidget(fieldLabel("label_3", tr("Copyright :"), m_groupBox), 2, 0);
    fields->addWidget(m_copyright, 2, 1);
    fields->addWidget(fieldLabel("label_5", tr("Année :"), m_groupBox), 2, 2);
    fields->addWidget(m_year, 2, 3, 1, 2);
    fields->addWidget(
        fieldLabel("label_7", tr("Permalink %1 :").arg(KBandLinkValid::domain()), m_groupBox), 3,
        0);
    fields->addWidget(m_bandLink, 3, 1, 1, 2);
    fields->addWidget(m_checkButton, 3, 3);
    fields->addWidget(m_help1, 3, 4);
    fields->addWidget(fieldLabel("label_9", tr("Lien iTunes :"), m_groupBox), 4, 0);
    fields->addWidget(m_iTunesLink, 4, 1, 1, 2);
    fields->addWidget(m_checkLink, 4, 3);
    fields->addWidget(m_help2, 4, 4);
    column->addLayout(fields);

    auto* line = new QFrame(m_groupBox);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(
        QStringLiteral("QFrame {background: black; color: black; border: 2px solid black;}"));
    column->addWidget(line);

    auto* properties = new QGridLayout;
    properties->addWidget(KPanelForm::label(QStringLiteral("label_8"),
                                            tr("Liste des propriétés :"), m_groupBox),
                          1, 0, 1, 4);
    m_table = new QTableWidget(0, 2, m_groupBox);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Properties are edited through the Modify button only.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    properties->addWidget(m_table, 2, 0, 5, 4);
    m_addButton = button("AddProp_Button", m_groupBox);
    m_addButton->setText(tr("Ajouter"));
    m_modifyButton = button("modifyButton", m_groupBox);
    m_modifyButton->setText(tr("Modifier"));
    m_deleteButton = button("deleteButton", m_groupBox);
    m_deleteButton->setText(tr("Supprimer"));
    properties->addWidget(m_addButton, 2, 4, 2, 1);
    properties->addWidget(m_modifyButton, 4, 4);
    properties->addWidget(m_deleteButton, 5, 4);
    column->addLayout(properties);
}

// Falls back to a "?" text when the help picture resource cannot be loaded, and to the standard
// pointing hand when the cursor picture is missing. A loaded picture is scaled to fit 20×20,
// keeping its aspect ratio.
KCButton* ProjectPropUI::makeHelpButton(const char* objectName)
{
    auto* help = new KCButton(m_groupBox);
    help->setObjectName(QLatin1String(objectName));
    const QPixmap picture(QStringLiteral(":/Img/Help"));
    if (picture.isNull())
        help->setText(QStringLiteral("?")); // still a button to press without the picture
    else {
        // As tall as the fields beside it, so that the two rows' buttons
        // stand apart.
        const QPixmap small =
            picture.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        help->setIcon(small, small, small.size());
        help->setFixedSize(small.size());
    }
    // The cursor's hotspot is the picture's centre: for example (16, 16) for a 32×32 picture.
    const QPixmap hand(QStringLiteral(":/Img/HandMouse"));
    if (hand.isNull())
        help->setCursor(Qt::PointingHandCursor);
    else
        help->setCursor(QCursor(hand, hand.width() / 2, hand.height() / 2));
    return help;
}

// Returns the form to its empty state. Because the table is emptied, Modify and Delete are
// disabled; both check buttons are disabled too.
void ProjectPropUI::init()
{
    m_title->clear();
    m_author->clear();
    m_copyright->clear();
    m_album->clear();
    m_year->setValue(defaultYear);
    // Index 0 is the empty style; the edit text is also cleared, because the editable box may hold
    // typed text that is not in the list.
    m_style->setCurrentIndex(0);
    m_style->setEditText(QString());
    m_modifyButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_checkButton->setEnabled(false);
    m_checkLink->setEnabled(false);
    m_table->setRowCount(0);
    m_bandLink->clear();
    m_iTunesLink->clear();
}

// validate() takes its text and position by reference, so copies are passed. The position is the
// text's end, so the cursor position does not matter.
bool ProjectPropUI::bandLinkAcceptable() const
{
    // Judged on the whole text, wherever the cursor stands.
    QString text = m_bandLink->text();
    int end = static_cast<int>(text.size());
    return m_validator->validate(text, end) == QValidator::Acceptable;
}

// The band link comes back as a null QString when it is not acceptable; saveMediaSong relies on
// that null to skip writing it. The year is returned as its decimal text.
QString ProjectPropUI::getDefineInfo(EMediaSong field) const
{
    switch (field) {
    case MediaAlbum:
        return m_album->text();
    case MediaTitle:
        return m_title->text();
    case MediaYear:
        return QString::number(m_year->value());
    case MediaAuthor:
        return m_author->text();
    case MediaCopyright:
        return m_copyright->text();
    case MediaStyle:
        return m_style->currentText();
    case MediaBandLink:
        return bandLinkAcceptable() ? m_bandLink->text() : QString();
    case MediaITunesLink:
        return m_iTunesLink->text();
    }
    // Reached only by a value outside the enumerators handled above.
    return QString();
}

// A style text becomes the combo box's edit text whether or not it is in the list. Setting the
// band link text re-runs bandLinkChanged when the text differs from the current one.
void ProjectPropUI::setDefineInfo(EMediaSong field, const QString& value)
{
    switch (field) {
    case MediaAlbum:
        m_album->setText(value);
        break;
    case MediaTitle:
        m_title->setText(value);
        break;
    case MediaYear:
        m_year->setValue(value.toInt());
        break;
    case MediaAuthor:
        m_author->setText(value);
        break;
    case MediaCopyright:
        m_copyright->setText(value);
        break;
    case MediaStyle:
        m_style->setEditText(value);
        break;
    case MediaBandLink:
        m_bandLink->setText(value);
        break;
    case MediaITunesLink:
        m_iTunesLink->setText(value);
        break;
    }
}

// The row index only places the new row until the sort. Sorting by name in ascending order then
// moves it, so the table and getUserLabels always list properties in name order.
void ProjectPropUI::appendRow(int row, const QString& label, const QString& value)
{
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(label));
    m_table->setItem(row, 1, new QTableWidgetItem(value));
    m_table->setRowHeight(row, rowHeight);
    m_table->sortItems(0, Qt::AscendingOrder);
}

// Enabled whenever the table has any row, whatever the selection; modifyAction and deleteAction
// check the current row again themselves.
void ProjectPropUI::updateRowButtons()
{
    const bool rows = m_table->rowCount() > 0;
    m_modifyButton->setEnabled(rows);
    m_deleteButton->setEnabled(rows);
}

// Row 0 is only where the row goes in before appendRow sorts the table.
void ProjectPropUI::setUserValue(const QString& label, const QString& value)
{
    appendRow(0, label, value);
    updateRowButtons();
}

// A missing cell counts as an empty string, so labels and values keep one entry per row and stay
// aligned by index for saveMediaSong.
QStringList ProjectPropUI::getUserLabels() const
{
    QStringList labels;
    for (int row = 0; row < m_table->rowCount(); ++row)
        labels << (m_table->item(row, 0) ? m_table->item(row, 0)->text() : QString());
    return labels;
}

QStringList ProjectPropUI::getUserValues() const
{
    QStringList values;
    for (int row = 0; row < m_table->rowCount(); ++row)
        values << (m_table->item(row, 1) ? m_table->item(row, 1)->text() : QString());
    return values;
}

// The dialog starts with an empty name and value. Any result without exactly two entries adds
// nothing. Names are not checked for duplicates.
void ProjectPropUI::addPropAction()
{
    QString name;
    QString value;
    const QStringList result = DlgInputUI::openInputDialog(
        tr("Nom de la propriété"), tr("Valeur de la propriété"), &name, &value, nullptr);
    if (result.size() != 2)
        return;
    appendRow(m_table->rowCount(), result[0], result[1]);
    updateRowButtons();
}

// The dialog is pre-filled with the current row's name and value. The table is not sorted again
// afterwards, so a renamed row keeps its place until the next append.
void ProjectPropUI::modifyAction()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_table->rowCount())
        return;
    QString name = m_table->item(row, 0)->text();
    QString value = m_table->item(row, 1)->text();
    const QStringList result = DlgInputUI::openInputDialog(
        tr("Nom de la propriété"), tr("Valeur de la propriété"), &name, &value, nullptr);
    if (result.size() != 2)
        return;
    m_table->item(row, 0)->setText(result[0]);
    m_table->item(row, 1)->setText(result[1]);
}

// currentRow() is -1 when no row is current, and nothing is removed then.
void ProjectPropUI::deleteAction()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_table->rowCount())
        return;
    m_table->removeRow(row);
    updateRowButtons();
}

// The passed text is ignored: bandLinkAcceptable reads the field again.
void ProjectPropUI::bandLinkChanged(const QString&)
{
    m_checkButton->setEnabled(bandLinkAcceptable());
}

// fromUserInput turns a text without a scheme into a web address before the browser opens it.
void ProjectPropUI::checkAction()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(m_bandLink->text()));
}

void ProjectPropUI::checkAction_2()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(m_iTunesLink->text()));
}

// The first of KBandLinkValid's prefixes is named as the start of the address, so that list must
// not be empty.
QString ProjectPropUI::bandLinkHelp() const
{
    return tr("Insérez ici l'adresse permanente (permalink) de la page de votre groupe sur %1. "
              "Elle commence par %2.\nExemple : \"%3\"")
        .arg(KBandLinkValid::domain(), KBandLinkValid::prefixes().first(),
             KBandLinkValid::exampleLink());
}

void ProjectPropUI::infoAction()
{
    QMessageBox::information(this, tr("Aide"), bandLinkHelp(), QMessageBox::Ok);
}

void ProjectPropUI::infoAction_2()
{
    QMessageBox::information(this, tr("Aide"), tr("Insérez votre lien iTunes."), QMessageBox::Ok);
}

// The EditStep is created before any write, so clearing the media info and every later write make
// up one step. The file's media info is cleared and rebuilt from the form. At the first write that
// fails it returns false, and the writes already made stay in the file. The band link is written
// only when acceptable, the iTunes link only when not empty, and the table rows in table order.
bool ProjectPropUI::saveMediaSong(KObjFile* file)
{
    if (!file)
        return false;
    // What the author typed since: one step, judged once the gesture ends.
    KObjFile::EditStep step(file, tr("Propriétés du projet"), QStringLiteral("properties"));
    file->clearMediaInfo();
    if (!file->setGenMediaInfo(m_title->text(), m_author->text(), m_copyright->text(),
                               m_album->text(), m_style->currentText(), m_year->value()))
        return false;
    const QString bandLink = getDefineInfo(MediaBandLink);
    if (!bandLink.isNull() && !file->setMediaInfo(BandLinkKey, bandLink))
        return false;
    const QString iTunesLink = m_iTunesLink->text();
    if (!iTunesLink.isEmpty() && !file->setMediaInfo(ITunesLinkKey, iTunesLink))
        return false;
    const QStringList labels = getUserLabels();
    const QStringList values = getUserValues();
    for (int row = 0; row < labels.size(); ++row)
        if (!file->setMediaInfo(labels[row], values[row]))
            return false;
    return true;
}

// A null file leaves the form unchanged and still returns true.
bool ProjectPropUI::setMediaSong(KObjFile* file)
{
    if (!file)
        return true;
    m_album->setText(file->getAlbum());
    // The file's year is capped at 10000 before the cast to int, and the spin box then clamps it
    // into 1900–2100. For example, 0 shows as 1900 and 2500 as 2100.
    m_year->setValue(static_cast<int>(qMin(file->getYear(), 10000u)));
    m_title->setText(file->getTitle());
    m_copyright->setText(file->getCopyright());
    m_author->setText(file->getAuthor());
    m_style->setEditText(file->getStyle());
    m_bandLink->setText(file->getMediaInfo(BandLinkKey));
    m_iTunesLink->setText(file->getMediaInfo(ITunesLinkKey));
    // Entries come as name, value pairs; an odd last name without a value is ignored. Rows add to
    // those already in the table, which only init() empties.
    const QStringList others = file->getOtherMediaInfos();
    for (int k = 0; k + 1 < others.size(); k += 2) {
        if (others[k] == BandLinkKey || others[k] == ITunesLinkKey)
            continue;
        setUserValue(others[k], others[k + 1]);
    }
    return true;
}
