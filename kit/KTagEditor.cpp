/*
 * Builds a tag dialog from three parts. The first is a grid of label and line-edit rows for fixed
 * tags, created in order by addField. The second is a scrolling grid for free name/value pairs.
 * The third is a row of OK/Cancel buttons wired to accept and reject. Each setter fills one field
 * and makes it read-only unless editable. The getters read the fields back, typically after the
 * dialog is accepted; file and bitrate have setters but no getters. setExtendedTags lays out
 * alternating names and values, one row per pair.
 */
#include "KTagEditor.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Shared by every setter: it sets the text and the read-only state together.
void set(QLineEdit* field, const QString& text, bool editable)
{
    field->setText(text);
    field->setReadOnly(!editable);
}
} // namespace

KTagEditor::KTagEditor(QWidget* parent) : QDialog(parent), m_fields(new QGridLayout)
{
    setObjectName(QStringLiteral("KTagEditorClass"));
    // Each addField takes the next free grid row, so this call order is the on-screen order.
    m_file = addField(tr("Fichier"));
    m_title = addField(tr("Titre"));
    m_artist = addField(tr("Artiste"));
    // Only the bitrate gets a unit, shown in a third column.
    m_bitrate = addField(tr("Débit"), QStringLiteral("Kbps"));
    m_album = addField(tr("Album"));
    m_year = addField(tr("Année"));
    m_genre = addField(tr("Genre"));
    m_copyright = addField(tr("Copyright"));
    // Created without a parent; setWidget below gives the scroll area ownership of it.
    auto* extendedWidget = new QWidget;
    m_extended = new QGridLayout(extendedWidget);
    auto* scroll = new QScrollArea(this);
    // Lets the inner grid stretch to the scroll area's width instead of keeping its size hint.
    scroll->setWidgetResizable(true);
    scroll->setWidget(extendedWidget);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QLineEdit* KTagEditor::addField(const QString& label, const QString& unit)
{
    // The next free row, so rows stack in call order.
    const int row = m_fields->rowCount();
    auto* field = new QLineEdit(this);
    m_fields->addWidget(new QLabel(label, this), row, 0);
    m_fields->addWidget(field, row, 1);
    if (!unit.isEmpty())
        m_fields->addWidget(new QLabel(unit, this), row, 2);
    return field;
}

void KTagEditor::setFile(const QString& text, bool editable)
{
    set(m_file, text, editable);
}
void KTagEditor::setTitle(const QString& text, bool editable)
{
    set(m_title, text, editable);
}
void KTagEditor::setArtist(const QString& text, bool editable)
{
    set(m_artist, text, editable);
}
void KTagEditor::setBitrate(const QString& text, bool editable)
{
    set(m_bitrate, text, editable);
}
void KTagEditor::setAlbum(const QString& text, bool editable)
{
    set(m_album, text, editable);
}
void KTagEditor::setYear(const QString& text, bool editable)
{
    set(m_year, text, editable);
}
void KTagEditor::setGenre(const QString& text, bool editable)
{
    set(m_genre, text, editable);
}
void KTagEditor::setCopyright(const QString& text, bool editable)
{
    set(m_copyright, text, editable);
}
QString KTagEditor::getTitle() const
{
    return m_title->text();
}
QString KTagEditor::getArtist() const
{
    return m_artist->text();
}
QString KTagEditor::getAlbum() const
{
    return m_album->text();
}
QString KTagEditor::getYear() const
{
    return m_year->text();
}
QString KTagEditor::getGenre() const
{
    return m_genre->text();
}
QString KTagEditor::getCopyright() const
{
    return m_copyright->text();
}

void KTagEditor::setExtendedTags(const QStringList& tags)
{
    for (int i = 0; i < tags.size(); ++i) {
        auto* label = new QLabel(this);
        // Even indexes are names, right-aligned with " :"; odd indexes are bold values. For
        // {"Encoder","LAME","Mode","Joint"}, row 0 is "Encoder :" | LAME and row 1 is "Mode :" |
        // Joint.
        if (i % 2 == 0) {
            label->setText(tags.at(i) + QStringLiteral(" :"));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            label->setText(tags.at(i));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        m_extended->addWidget(label, i / 2, i % 2);
    }
    // The spacer goes on the first row after the pairs, which is row 2 for 4 tags and also for 3
    // tags (a lone name on row 1). It pushes the rows to the top.
    m_extended->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                        (tags.size() + 1) / 2, 0);
}
