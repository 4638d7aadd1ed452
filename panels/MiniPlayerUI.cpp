/*
 * Builds a compact transport bar around a KAudioFilePlayer that it owns and that is created with
 * the panel. Button clicks go to the player. The player's signals come back through refreshDate,
 * stopped and audioUnavailable to update the time label, the seek slider and the warning. The wave
 * strip is rebuilt from the document's played tracks each time the document reports a status,
 * level, mix, reload, added-track or removed-element change. m_savedMuteLevel is the state that
 * setMute and muteChange share: it is -1 while unmuted and otherwise holds the step to restore.
 */
#include "MiniPlayerUI.h"

#include "KAudioFilePlayer.h"
#include "KButton.h"
#include "KCtrlFile.h"
#include "KMixSolver.h"
#include "KPlayerButtons.h"
#include "KResourceIcon.h"
#include "KSharedStyle.h"
#include "KSliderTime.h"
#include "KStyleLitGroove.h"
#include "KWaveStrip.h"

#include <QLabel>
#include <QMessageBox>
#include <QTime>

namespace
{

// The icons are looked up by suffix under ":/Img/". For example, "Pause" gives the object name
// "pauseButton" and the icons ":/Img/PauseOff", ":/Img/PauseOver" and ":/Img/PauseOn".
KButton* transportButton(QWidget* parent, const QString& picture, bool checkable,
                         const QRect& geometry)
{
    auto* button = new KButton(parent, false);
    button->setObjectName(picture.toLower() + QStringLiteral("Button"));
    button->setCheckable(checkable);
    const QString base = QStringLiteral(":/Img/") + picture;
    button->setIcons(KResourceIcon::icon(base + QStringLiteral("Off")),
                     KResourceIcon::icon(base + QStringLiteral("Over")),
                     KResourceIcon::icon(base + QStringLiteral("On")));
    button->setGeometry(geometry);
    return button;
}

} // namespace

MiniPlayerUI::MiniPlayerUI(KCtrlFile* document, QWidget* parent)
    : QWidget(parent), m_player(new KAudioFilePlayer(document, this))
{
    setMinimumWidth(40);
    setMinimumHeight(55);
    // The buttons sit on a fixed pixel grid at y 15. Pause, play and stop touch end to end (10–50,
    // 50–91, 91–131), and repeat and mute follow after a gap.
    m_pause = transportButton(this, QStringLiteral("Pause"), true, QRect(10, 15, 40, 25));
    m_play = transportButton(this, QStringLiteral("Play"), true, QRect(50, 15, 41, 25));
    m_stop = transportButton(this, QStringLiteral("Stop"), false, QRect(91, 15, 40, 25));
    m_repeat = transportButton(this, QStringLiteral("Repeat"), true, QRect(140, 15, 41, 25));
    m_mute = transportButton(this, QStringLiteral("MutePlayer"), true, QRect(180, 15, 40, 25));

    // The summed overview of the tracks the mix plays, behind the slider.
    m_wave = new KWaveStrip(this);
    m_wave->setObjectName(QStringLiteral("mixWave"));
    m_wave->setGeometry(252, 12, 196, 38); // the groove, inside the handle's margins

    m_slider = new KSliderTime(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("timeSlider"));
    // setDate multiplies the player's getTime() by the slider maximum, so the 300 steps span what
    // getTime reports. For example, 0.5 gives step 150.
    m_slider->setRange(1, 300);
    m_slider->setPageStep(1);
    m_slider->setCursor(Qt::PointingHandCursor);
    m_slider->setStyle(sharedStyle<KStyleSlider>());
    m_slider->setGeometry(245, 23, 210, 20);

    m_background = new QLabel(this);
    m_background->setPixmap(QPixmap(QStringLiteral(":/Img/PlayerBG")));
    m_background->setScaledContents(true);
    // The time label takes the same rectangle. It is created later, so as a sibling it is stacked
    // above the background image.
    m_background->setGeometry(475, 8, 104, 39);
    m_time = new QLabel(QStringLiteral("0:00:00:000"), this);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_time->setFont(QFont(QStringLiteral("Tahoma"), 11));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setStyleSheet(QStringLiteral("QLabel { color : #99FF00; }"));
    m_time->setGeometry(475, 8, 104, 39);

    m_player->setConstraintsUsing(true);

    // A seek is sent only on the slider's release signal, not on every value change while
    // dragging.
    connect(m_slider, &KSliderTime::valueChangedOnRelease, this, &MiniPlayerUI::newUserTime);
    connect(m_repeat, &KButton::isClicked, this, &MiniPlayerUI::setRepeat);
    connect(m_pause, &KButton::isClicked, this, &MiniPlayerUI::pause);
    connect(m_play, &KButton::isClicked, this, &MiniPlayerUI::play);
    connect(m_stop, &KButton::isClicked, this, &MiniPlayerUI::stop);
    connect(m_mute, &KButton::isClicked, this, &MiniPlayerUI::setMute);
    connect(m_player, &KAudioFilePlayer::refreshDate, this, &MiniPlayerUI::setDate);
    // An end of play reported by the player runs the same reset as the stop button, so the buttons
    // and display are cleared either way.
    connect(m_player, &KAudioFilePlayer::stopped, this, &MiniPlayerUI::button_stop);
    connect(m_player, &KAudioFilePlayer::audioUnavailable, this, &MiniPlayerUI::showAudioProblem);

    printFileTime(QTime(0, 0));
    // Playback starts at step 0, the same gain setMute uses for muting.
    m_player->setVolume(KMixSolver::gainOfStep(0));
    // m_document is still null here, so nothing is disconnected on this first call.
    setKFile(document);
}

void MiniPlayerUI::setKFile(KCtrlFile* document)
{
    // Drops every link from the old document to this panel, so its changes no longer rebuild the
    // wave. Being a QPointer, m_document is already null if that document was deleted.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_player->setKFile(document);
    if (document) {
        // The signals are grouped in pairs because a braced list of member pointers needs one
        // common type, so each pair must share a signature.
        for (auto changed : {&KCtrlFile::eltStatusChanged, &KCtrlFile::levelChanged})
            connect(document, changed, this, &MiniPlayerUI::refreshWave);
        for (auto changed : {&KCtrlFile::reloaded, &KCtrlFile::mixChanged})
            connect(document, changed, this, &MiniPlayerUI::refreshWave);
        connect(document, &KCtrlFile::addedTrack, this, &MiniPlayerUI::refreshWave);
        connect(document, &KCtrlFile::removedElement, this, &MiniPlayerUI::refreshWave);
    }
    refreshWave();
}

// Each played track contributes its path, its start, and the mean of its two output gains (0.8 and
// 0.4 give 0.6). The strip's length is the latest track end: tracks at 0 s for 10 s and at 5 s for
// 8 s give 13 s. With no document, the strip gets an empty list and length 0.
void MiniPlayerUI::refreshWave()
{
    QList<KWaveStrip::Placed> files;
    double length = 0.0;
    if (m_document) {
        for (const QString& track : m_document->getPlayedTracks()) {
            double gains[2] = {0.0, 0.0};
            m_document->getTrackOutputGains(track, gains);
            const double start = m_document->getTrackStart(track);
            files.append({m_document->getTrackPath(track), start, (gains[0] + gains[1]) / 2.0});
            length = std::max(length, start + m_document->getTrackLength(track));
        }
    }
    m_wave->setFiles(files, length);
}

MiniPlayerUI::~MiniPlayerUI()
{
    // The player, a child, is deleted after this panel's own part is gone:
    // whatever it signals while it stops must not reach the panel.
    disconnect(m_player, nullptr, this, nullptr);
}

void MiniPlayerUI::setActiveObject(KIsActiveFuncClass* object)
{
    // MixViewUI passes itself here, so the buttons follow its isActive().
    for (KButton* button : {m_play, m_pause, m_stop, m_repeat, m_mute})
        button->setActiveObject(object);
}

void MiniPlayerUI::resetMiniPlayer()
{
    printFileTime(QTime(0, 0));
    m_slider->setValue(0);
}

void MiniPlayerUI::printFileTime(const QTime& time)
{
    // A loading value up to 100 counts as still loading and shows a percentage, such as "42%
    // loading...". Above 100 the time shows, so 3723.5 s reads "1:02:03.500".
    const int loading = m_player->getLoading();
    if (loading <= 100)
        m_time->setText(QString::number(loading) + QStringLiteral("% loading..."));
    else
        m_time->setText(time.toString(QStringLiteral("h:mm:ss.zzz")));
}

void MiniPlayerUI::play()
{
    m_player->play();
    // The player is started before the buttons are updated, and played() is emitted only when
    // KPlayerButtons::playPressed reports true.
    if (KPlayerButtons::playPressed(m_player, m_play, m_pause))
        Q_EMIT played();
}

void MiniPlayerUI::pause()
{
    // The button states change before the player pauses.
    KPlayerButtons::pausePressed(m_player, m_play, m_pause);
    m_player->pause();
}

void MiniPlayerUI::stop()
{
    // Every stop, whether from the button, the player or an owner, resets the display, slider and
    // toggles and emits stopped().
    m_player->stop();
    printFileTime(QTime(0, 0));
    m_slider->setValue(0);
    m_play->setState(false);
    m_pause->setState(false);
    Q_EMIT stopped();
}

void MiniPlayerUI::button_stop()
{
    stop();
}

void MiniPlayerUI::setRepeat()
{
    m_player->setRepeat(m_repeat->isChecked());
}

void MiniPlayerUI::setConstraintsUsing(int check)
{
    // Only Qt::Checked (2) turns the rules on. A partially checked box (1) turns them off.
    m_player->setConstraintsUsing(check == Qt::Checked);
}

void MiniPlayerUI::newUserTime(double value)
{
    m_player->changeTime(value);
}

void MiniPlayerUI::newUserVolume(int value)
{
    m_player->setVolume(KMixSolver::gainOfStep(value));
}

void MiniPlayerUI::setDate(double sec)
{
    // Seconds become truncated milliseconds, so 1.2345 s gives 1234 ms.
    printFileTime(QTime(0, 0).addMSecs(static_cast<int>(sec * 1000.0)));
    m_slider->setValue(static_cast<int>(m_player->getTime() * m_slider->maximum()));
}

void MiniPlayerUI::muteChange(double vol)
{
    // The level is truncated to an int. The mute button is shown on for any value other than -1.
    m_savedMuteLevel = static_cast<int>(vol);
    m_mute->setState(vol != -1.0);
}

void MiniPlayerUI::setMute()
{
    // When unmuted, the player drops to step 0, the saved level becomes 0 and the desk is told to
    // mute. Otherwise the saved step is restored and the state returns to -1.
    if (m_savedMuteLevel == -1) {
        m_savedMuteLevel = 0;
        m_player->setVolume(KMixSolver::gainOfStep(0));
        Q_EMIT muted(true);
    } else {
        m_player->setVolume(KMixSolver::gainOfStep(m_savedMuteLevel));
        Q_EMIT muted(false);
        m_savedMuteLevel = -1;
    }
}

void MiniPlayerUI::showAudioProblem(const QString& message)
{
    // Said once, without holding up the program: the bar stays usable.
    m_time->setToolTip(message);
    // The box is non-modal and deletes itself on close. The tooltip keeps the message after it is
    // dismissed.
    auto* box =
        new QMessageBox(QMessageBox::Warning, tr("Lecture"), message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
