/*
 * Offers the MP3 export's bit rates in a combo box, each item carrying its rate as data. It turns
 * the selection into a format code by OR-ing that rate with the MPEG format flag, so 128 gives 128
 * | QLX_FMT_MPEG.
 */
#include "WdgFmtMpg.h"

#include "KAuxQT.h"
#include "KStreamFormat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpacerItem>

namespace {
// Rates in kbit/s, in combo order, so index 0 (64 kbit/s) is the one preselected.
const int bitRates[] = {64, 96, 128, 160, 192, 256, 320};
}

WdgFmtMpg::WdgFmtMpg(QWidget* parent) : WdgAudioFormat(parent), m_comboBox(new QComboBox(this))
{
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_comboBox);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    for (int rate : bitRates)
        m_comboBox->addItem(QString::number(rate) + QStringLiteral(" kbps"), rate);
    m_comboBox->setCurrentIndex(0);
}

int WdgFmtMpg::getOptionValue()
{
    bool ok = false;
    int rate = m_comboBox->currentData().toInt(&ok);
    // Without a selection, or with item data that isn't an integer, the result is -1.
    if (m_comboBox->currentIndex() < 0 || !ok)
        return -1;
    return rate | QLX_FMT_MPEG;
}

QString WdgFmtMpg::getOptionName()
{
    return tr("Bitrate");
}

QString WdgFmtMpg::getFormatName()
{
    return QStringLiteral("MP3");
}

QStringList WdgFmtMpg::getExtensions()
{
    return {QStringLiteral("mp3")};
}
