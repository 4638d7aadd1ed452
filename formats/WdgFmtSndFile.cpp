/*
 * Lists the sample sizes of one format written through libsndfile in a combo box, and adds the
 * chosen subtype code to the format code. The constructor fixes m_subtypes from the format and
 * fills the combo in that order, so a combo index maps straight onto m_subtypes; getOptionValue
 * relies on that. The mobile pseudo-format has its own subtype list and reports AIFF as its major
 * format.
 */
#include "WdgFmtSndFile.h"

#include "KStreamFormat.h"

#include <QComboBox>
#include <QGridLayout>

namespace {
const QList<int> pcmSubtypes = {0x01, 0x02, 0x03, 0x04, 0x06};
const QList<int> flacSubtypes = {0x01, 0x02, 0x03};
const QList<int> mobileSubtypes = {0x12, 0x10, 0x11};

QList<int> subtypesOf(KAudioFmt format)
{
    switch (format) {
    case QLX_FMT_WAV:
    case QLX_FMT_AIFF:
    case QLX_FMT_AU:
    case QLX_FMT_RAW:
    case QLX_FMT_CAF:
        // The five container formats share the one PCM list.
        return pcmSubtypes;
    case QLX_FMT_FLAC:
        return flacSubtypes;
    case WdgFmtSndFile::MobilProfil:
        return mobileSubtypes;
    default:
        // Any other format gets no subtypes, so the combo stays empty and getOptionValue returns
        // -1.
        return {};
    }
}

// The engine names sample sizes and formats in English for its files and
// traces; the choices offered here speak the user's language.
QString subtypeText(int subtype)
{
    switch (subtype) {
    case 0x01: return WdgFmtSndFile::tr("Entier signé 8 bits");
    case 0x02: return WdgFmtSndFile::tr("Entier signé 16 bits");
    case 0x03: return WdgFmtSndFile::tr("Entier signé 24 bits");
    case 0x04: return WdgFmtSndFile::tr("Entier signé 32 bits");
    case 0x06: return WdgFmtSndFile::tr("Flottant 32 bits");
    case 0x10: return WdgFmtSndFile::tr("Codage U-Law");
    case 0x11: return WdgFmtSndFile::tr("Codage A-Law");
    // Codes without a translated label, such as 0x12 of the mobile list, fall back to the engine's
    // own name.
    default: return QString::fromLatin1(subtypeName(subtype));
    }
}
} // namespace

WdgFmtSndFile::WdgFmtSndFile(KAudioFmt format, QWidget* parent)
    : WdgAudioFormat(parent), m_comboBox(new QComboBox(this)), m_format(format),
      m_subtypes(subtypesOf(format))
{
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_comboBox, 0, 0);

    for (int subtype : std::as_const(m_subtypes))
        m_comboBox->addItem(subtypeText(subtype));
    // Preselects 0x02 (the 16-bit signed integer entry), or 0x12 for the mobile profile; when the
    // list lacks that code, the combo keeps the first item it selected on filling.
    int preselected = m_subtypes.indexOf(format == MobilProfil ? 0x12 : 0x02);
    if (preselected >= 0)
        m_comboBox->setCurrentIndex(preselected);
}

int WdgFmtSndFile::getOptionValue()
{
    int index = m_comboBox->currentIndex();
    if (index < 0 || index >= m_subtypes.size())
        return -1;
    // The mobile profile is written as AIFF, so its subtype 0x10 yields 0x10 + QLX_FMT_AIFF.
    int major = m_format == MobilProfil ? QLX_FMT_AIFF : m_format;
    return m_subtypes.at(index) + major;
}

QString WdgFmtSndFile::getOptionName()
{
    return tr("Taille des échantillons");
}

QString WdgFmtSndFile::getFormatName()
{
    if (m_format == MobilProfil)
        return tr("Compression Mobile");
    if (m_format == QLX_FMT_RAW)
        return tr("Non compressé");
    if (m_format == QLX_FMT_FLAC)
        return tr("Fichier FLAC sans perte");
    return QString::fromLatin1(formatLongName(m_format));
}

QStringList WdgFmtSndFile::getExtensions()
{
    switch (m_format) {
    case QLX_FMT_AIFF: return {QStringLiteral("aiff"), QStringLiteral("aif")};
    case QLX_FMT_WAV: return {QStringLiteral("wav"), QStringLiteral("wave")};
    case QLX_FMT_AU: return {QStringLiteral("au")};
    case QLX_FMT_CAF: return {QStringLiteral("caf")};
    case QLX_FMT_FLAC: return {QStringLiteral("flac")};
    default: return {};
    }
}
