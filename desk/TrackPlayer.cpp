/*
 * Lays out three picture buttons, a time label, a wave strip and a position slider at fixed
 * places. It wires them to a KAudioFilePlayer it creates as its own child. Play and pause drive
 * the player and then hand the button states to KPlayerButtons; a slider drag sends the new time
 * to the player. The player's position reports update the label and the slider. Its stop report,
 * like the stop button, resets both to the start.
 */
#include "TrackPlayer.h"

#include "KAudioFilePlayer.h"
#include "KButton.h"
#include "KCtrlFile.h"
#include "KPlayerButtons.h"
#include "KResourceIcon.h"
#include "KSlider.h"
#include "KStyleLitGroove.h"
#include "KWaveStrip.h"

#include <QIcon>
#include <QLabel>
#include <QMessageBox>

namespace {
// The slider counts the track in this many steps.
constexpr int sliderSteps = 300;

// Loads the picture's Off, Over and On icons from the resources and sizes the icon to the whole
// button.
KButton* playerButton(QWidget* parent, const QString& picture, const QRect& place, bool checkable)
{
    auto* button = new KButton(parent, false);
    const QString base = QStringLiteral(":/Img/") + picture;
    button->setIcons(KResourceIcon::icon(base + QStringLiteral("Off")),
                     KResourceIcon::icon(base + QStringLiteral("Over")),
                     KResourceIcon::icon(base + QStringLiteral("On")));
    button->setGeometry(place);
    button->setIconSize(place.size());
    button->setCheckable(checkable);
    return button;
}
} // namespace

TrackPlayer::TrackPlayer(KCtrlFile* document, QWidget* parent)
    : QWidget(parent), m_player(new KAudioFilePlayer(document, this))
{
    setObjectName(QStringLiteral("TrackPlayer"));
    setWindowTitle(QStringLiteral("TrackPlayer"));
    resize(416, 59);

    m_pause = playerButton(this, QStringLiteral("Pause"), QRect(10, 5, 40, 25), true);
    m_pause->setObjectName(QStringLiteral("pauseButton"));
    m_play = playerButton(this, QStringLiteral("Play"), QRect(50, 5, 41, 25), true);
    m_play->setObjectName(QStringLiteral("playButton"));
    m_stop = playerButton(this, QStringLiteral("Stop"), QRect(91, 5, 40, 25), false);
    m_stop->setObjectName(QStringLiteral("stopButton"));

    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_time->setGeometry(140, 0, 120, 36);
    m_time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont timeFont(QStringLiteral("Tahoma"), 8);
    timeFont.setWeight(QFont::Bold);
    m_time->setFont(timeFont);

    // Behind the position bar, which is drawn over it.
    m_wave = new KWaveStrip(this);
    m_wave->setObjectName(QStringLiteral("waveStrip"));
    m_wave->setGeometry(17, 36, 196, 23); // the groove, inside the handle's margins

    m_slider = new KSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setGeometry(10, 40, 210, 20);
    auto* style = new KStyleSlider;
    style->setParent(m_slider);
    m_slider->setStyle(style);
    // Range 1 to sliderSteps; setDate scales the player's time by sliderSteps to place the handle.
    m_slider->setRange(1, sliderSteps);
    m_slider->setValue(0);
    m_slider->setCursor(Qt::PointingHandCursor);
    m_slider->setPageStep(1);

    connect(m_slider, qOverload<double>(&KSliderTime::sliderMoved), this,
            &TrackPlayer::newUserTime);
    connect(m_play, &QAbstractButton::released, this, &TrackPlayer::play);
    connect(m_pause, &QAbstractButton::released, this, &TrackPlayer::pause);
    connect(m_stop, &QAbstractButton::released, this, &TrackPlayer::button_stop);
    connect(m_player, &KAudioFilePlayer::refreshDate, this, &TrackPlayer::setDate);
    connect(m_player, &KAudioFilePlayer::stopped, this, &TrackPlayer::button_stop);
    connect(m_player, &KAudioFilePlayer::audioUnavailable, this,
            &TrackPlayer::audioUnavailable_slot);

    printFileTime(QTime(0, 0));
}

TrackPlayer::~TrackPlayer()
{
    // Detaches the document from the player before the child player is destroyed along with this
    // widget.
    m_player->setKFile(nullptr);
}

void TrackPlayer::setKCtrlFile(KCtrlFile* document)
{
    m_player->setKFile(document);
}

void TrackPlayer::setTrackName(const QString& name)
{
    m_trackName = name;
    KCtrlFile* document = m_player->getKFile();
    // A name that isn't a track of the document, or a missing document, empties the strip.
    m_wave->setFile(document && document->isTrack(name) ? document->getTrackPath(name) : QString());
}

void TrackPlayer::play()
{
    // The player is initialised with the current track on every play, so a track set since the
    // last play takes effect.
    m_player->init(m_trackName);
    m_player->play();
    KPlayerButtons::playPressed(m_player, m_play, m_pause);
}

void TrackPlayer::pause()
{
    KPlayerButtons::pausePressed(m_player, m_play, m_pause);
    m_player->pause();
}

void TrackPlayer::stop()
{
    m_player->stop();
    // Stop comes before reset; the button states are then set directly, without KPlayerButtons.
    m_player->reset();
    m_play->setState(false);
    m_pause->setState(false);
}

void TrackPlayer::button_stop()
{
    stop();
    printFileTime(QTime(0, 0));
    m_slider->setValue(0);
}

void TrackPlayer::newUserTime(double value)
{
    m_player->changeTime(value);
}

void TrackPlayer::setDate(const double& sec)
{
    // Seconds are truncated: a report of 75.9 gives 1:15.
    const QTime position = QTime(0, 0).addSecs(static_cast<int>(sec));
    // The length text is refreshed on each report, so it follows the current track.
    m_lengthText = m_player->getMusicLen().toString(QStringLiteral("mm:ss"));
    printFileTime(position);
    m_slider->setValue(static_cast<int>(m_player->getTime() * sliderSteps));
}

void TrackPlayer::printFileTime(const QTime& time)
{
    // E.g. 1:15 against a length text of "03:20" reads "1:15/03:20"; the position drops its
    // leading zero, while the length keeps it.
    m_time->setText(time.toString(QStringLiteral("m:ss")) + QLatin1Char('/') + m_lengthText);
}

void TrackPlayer::audioUnavailable_slot(const QString& message)
{
    // Said once, without holding up the panel that shows the player.
    m_time->setToolTip(message);
    // The box is deleted when closed, while the tooltip keeps the message on the time label.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Lecture d'une piste"), message,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
