/*
 * Maps a slider of -100 to 100 onto a pan of -1.0 to 1.0 shown by a text label, and optionally
 * shows a mono or stereo choice. A slider move runs userValueChanged, which updates the label and
 * slider through setValuePano and emits panoValueChanged(). A radio click emits modeStereo().
 */
#include "PanoramisationUi.h"

#include "KValidator.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

PanoramisationUi::PanoramisationUi(QWidget* parent) : QWidget(parent)
{
    resize(312, 226);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);

    m_label = new QLabel(QStringLiteral("C"), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_slider = new QSlider(Qt::Horizontal, this);
    // One slider step is a hundredth of the pan; ticks fall at -100, -50, 0, 50 and 100.
    m_slider->setRange(-100, 100);
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_slider->setTickInterval(50);
    m_slider->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_mono = new QRadioButton(tr("Exporter en mono"), this);
    m_stereo = new QRadioButton(tr("Exporter en stéréo"), this);
    // Hidden until setMode asks for the export choice.
    m_mono->hide();
    m_stereo->hide();
    m_channels = new QButtonGroup(this);
    m_channels->setExclusive(true);
    m_channels->addButton(m_mono, ChannelMono);
    m_channels->addButton(m_stereo, ChannelStereo);

    layout->addWidget(m_label);
    layout->addWidget(m_slider);
    layout->addWidget(m_mono);
    layout->addWidget(m_stereo);

    connect(m_slider, &QSlider::valueChanged, this, &PanoramisationUi::userValueChanged);
    connect(m_mono, &QRadioButton::clicked, this, &PanoramisationUi::changeTick);
    connect(m_stereo, &QRadioButton::clicked, this, &PanoramisationUi::changeTick);
}

void PanoramisationUi::setValuePano(double value)
{
    const int position = KValidator::panPosition(value);
    m_label->setText(KValidator::panText(position));
    // When the position differs, setValue emits valueChanged, so a call from outside also ends in
    // panoValueChanged().
    m_slider->setValue(position);
}

int PanoramisationUi::getValue() const
{
    // Integer division: only the ends -100 and 100 give -1 and 1; e.g. 99 gives 0.
    return m_slider->value() / 100;
}

void PanoramisationUi::setMode(Channel channel)
{
    if (channel == ChannelMono) {
        m_mono->setChecked(true);
        m_stereo->setEnabled(false);
    } else {
        m_stereo->setChecked(true);
    }
    m_mono->show();
    m_stereo->show();
}

PanoramisationUi::Channel PanoramisationUi::getChannel() const
{
    return m_mono->isChecked() ? ChannelMono : ChannelStereo;
}

void PanoramisationUi::userValueChanged(int position)
{
    const double value = position / 100.0;
    setValuePano(value);
    Q_EMIT panoValueChanged(value);
}

void PanoramisationUi::changeTick()
{
    Q_EMIT modeStereo(!m_mono->isChecked());
}
