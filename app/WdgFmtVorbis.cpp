/*
 * Builds the Ogg Vorbis quality chooser: a slider and a spin box over the same -1 to 10 range,
 * kept equal by wiring each one's change to the other's setter, with two small labels naming the
 * ends. The export reads only the spin box, whose quality getOptionValue turns into a format code
 * through KExportChoice.
 */
#include "WdgFmtVorbis.h"

#include "KExportChoice.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

WdgFmtVorbis::WdgFmtVorbis(bool flag, QWidget* parent)
    : WdgAudioFormat(parent), m_flag(flag), m_slider(new QSlider(Qt::Horizontal, this)),
      m_spinBox(new QSpinBox(this))
{
    setObjectName(QStringLiteral("WdgFmtVorbis"));
    resize(432, 49);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);

    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    // Both controls start at quality 4, so they agree before any signal links them.
    m_slider->setRange(-1, 10);
    m_slider->setValue(4);
    m_spinBox->setObjectName(QStringLiteral("spinBox"));
    m_spinBox->setRange(-1, 10);
    m_spinBox->setValue(4);
    grid->addWidget(m_slider, 0, 0, 1, 3);
    grid->addWidget(m_spinBox, 0, 3);

    auto* smallest = new QLabel(tr("Meilleure compression"), this);
    smallest->setObjectName(QStringLiteral("label5"));
    QFont small = smallest->font();
    small.setPointSize(7);
    smallest->setFont(small);
    auto* best = new QLabel(tr("Meilleure qualité"), this);
    best->setObjectName(QStringLiteral("label6"));
    best->setFont(small);
    best->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(smallest, 1, 0);
    grid->addWidget(best, 1, 2, 1, 2);

    // The two connections do not loop, because setting an unchanged value emits no valueChanged.
    connect(m_slider, &QSlider::valueChanged, m_spinBox, &QSpinBox::setValue);
    connect(m_spinBox, &QSpinBox::valueChanged, m_slider, &QSlider::setValue);
}

int WdgFmtVorbis::getOptionValue()
{
    return KExportChoice::vorbisCode(m_spinBox->value());
}

QString WdgFmtVorbis::getOptionName()
{
    return tr("Qualité de compression");
}

QString WdgFmtVorbis::getFormatName()
{
    return m_flag ? QStringLiteral("OGG VORBIS") : tr("Compressé");
}

QStringList WdgFmtVorbis::getExtensions()
{
    return {QStringLiteral("ogg")};
}
