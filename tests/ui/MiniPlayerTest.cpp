// The mini player's buttons, time display and mute bookkeeping, on a
// document of generated tones played through SDL's dummy driver.
#include "FacadeFixture.h"
#include "KAudioFilePlayer.h"
#include "KButton.h"
#include "KIsActiveFuncClass.h"
#include "KSliderTime.h"
#include "KilledChild.h"
#include "MiniPlayerUI.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace
{

class MiniPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fx.group("G", {"a", "b"});
        fx.doc.setEltStatus("a", true, false);
        bar.resize(600, 55);
        bar.show();
    }

    FacadeFixture fx;
    // Declared after fx, so fx.doc exists when the bar takes its address, and the bar is destroyed
    // before the document.
    MiniPlayerUI bar{&fx.doc};
};

TEST_F(MiniPlayer, PauseTwiceWhilePlayingPausesThenResumes)
{
    // The spy counts played emissions; a click that starts playback must emit exactly once.
    QSignalSpy played(&bar, &MiniPlayerUI::played);
    bar.playButton()->click();
    EXPECT_EQ(played.count(), 1);
    ASSERT_NE(bar.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped);
    EXPECT_TRUE(bar.playButton()->isChecked());

    bar.pauseButton()->click();
    EXPECT_FALSE(bar.playButton()->isChecked());
    EXPECT_TRUE(bar.pauseButton()->isChecked());
    // A second pause click while paused resumes, so the two buttons swap back rather than both
    // ending unchecked.
    bar.pauseButton()->click();
    EXPECT_TRUE(bar.playButton()->isChecked());
    EXPECT_FALSE(bar.pauseButton()->isChecked());

    bar.stopButton()->click();
    EXPECT_EQ(bar.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped);
    EXPECT_FALSE(bar.playButton()->isChecked());
    // Stop also resets the time display to zero, formatted as hours, minutes, seconds and
    // milliseconds.
    EXPECT_EQ(bar.timeLabel()->text(), "0:00:00.000");
}

TEST_F(MiniPlayer, PauseWhileStoppedOnlyResetsItsButton)
{
    // With nothing playing, the pause click is undone on its own button and the player state is
    // left untouched.
    bar.pauseButton()->click();
    EXPECT_FALSE(bar.pauseButton()->isChecked());
    EXPECT_FALSE(bar.playButton()->isChecked());
    EXPECT_EQ(bar.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped);
}

TEST_F(MiniPlayer, MuteClicksPairWithTheDeskLevel)
{
    QSignalSpy muted(&bar, &MiniPlayerUI::muted);
    bar.muteButton()->click();
    // Right after the click, before the desk answers, the saved level reads 0.
    EXPECT_EQ(bar.savedMuteLevel(), 0);
    ASSERT_EQ(muted.count(), 1);
    EXPECT_TRUE(muted[0][0].toBool());

    // The fraction is dropped: -30.7 is kept as -30 and the button stays checked.
    bar.muteChange(-30.7); // the desk reports the master level it muted at
    EXPECT_EQ(bar.savedMuteLevel(), -30);
    EXPECT_TRUE(bar.muteButton()->isChecked());
    bar.muteButton()->click();
    ASSERT_EQ(muted.count(), 2);
    EXPECT_FALSE(muted[1][0].toBool());
    // Unmuting resets the saved level to -1.
    EXPECT_EQ(bar.savedMuteLevel(), -1);

    // A report of -1.0 leaves the button unchecked, so it is not read as a new mute.
    bar.muteChange(-1.0);
    EXPECT_FALSE(bar.muteButton()->isChecked());
}

TEST_F(MiniPlayer, TimeLabelShowsPositionOrLoading)
{
    Q_EMIT bar.getKAFPlayer()->refreshDate(61.25);
    // 61.25 seconds shows as 0:01:01.250, one minute and one second with milliseconds.
    EXPECT_EQ(bar.timeLabel()->text(), "0:01:01.250");
    bar.resetMiniPlayer();
    EXPECT_EQ(bar.timeLabel()->text(), "0:00:00.000");

    bar.playButton()->click();
    Q_EMIT bar.getKAFPlayer()->refreshDate(0.0);
    const int loading = bar.getKAFPlayer()->getLoading();
    // The loading text is checked only while the reported percentage is at most 100.
    if (loading <= 100)
        EXPECT_EQ(bar.timeLabel()->text(), QString::number(loading) + "% loading...");
    bar.stop();
}

TEST_F(MiniPlayer, ReleasingTheSliderAtItsEndSeeksToTheEnd)
{
    QSignalSpy released(bar.timeSlider(), &KSliderTime::valueChangedOnRelease);
    KSliderTime* slider = bar.timeSlider();
    const QPoint end(slider->width() - 1, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, end);
    // The release lands 20 pixels beyond the right edge; the value still ends at the slider's end,
    // 1.0, and the player is sought there.
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier,
                        QPoint(slider->width() + 20, end.y()));
    ASSERT_EQ(released.count(), 1);
    EXPECT_DOUBLE_EQ(released[0][0].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(bar.getKAFPlayer()->getTime(), 1.0);
}

TEST_F(MiniPlayer, InactiveOwnerVetoesTheButtons)
{
    struct Inactive : KIsActiveFuncClass {
        // An owner that reports inactive blocks the play click, so no played signal follows and
        // the player stays stopped.
        bool isActive() override { return false; }
    } owner;
    bar.setActiveObject(&owner);
    QSignalSpy played(&bar, &MiniPlayerUI::played);
    bar.playButton()->click();
    EXPECT_EQ(played.count(), 0);
    EXPECT_EQ(bar.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped);
}

// Without a usable audio output the start fails: the bar shows it stopped,
// not playing. The output is refused in a copy of this program of its own,
// before SDL starts its audio there.
TEST(MiniPlayerWithoutAudio, AFailedStartLeavesThePlayButtonOff)
{
    // The threadsafe style runs the statement in a fresh run of this test binary, so the
    // environment variable set inside reaches only that child before SDL opens audio.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::_Exit ends the child without destructors or exit handlers and reports the result only
    // through the exit code.
    EXPECT_EXIT(
        {
            qputenv("SDL_AUDIODRIVER", "no-such-output");
            FacadeFixture fx;
            fx.group("G", {"a"});
            fx.doc.setEltStatus("a", true, false);
            MiniPlayerUI bar(&fx.doc);
            QSignalSpy played(&bar, &MiniPlayerUI::played);
            bar.playButton()->click();
            const bool stopped = bar.getKAFPlayer()->getState() == KAudioFilePlayer::Stopped &&
                                 !bar.playButton()->isChecked() &&
                                 !bar.pauseButton()->isChecked() && played.isEmpty();
            std::_Exit(stopped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Run by SigtermEndsAProgramThatPlays: plays until it is ended.
TEST_F(MiniPlayer, PlayingChild)
{
    // Without the variable set by the parent, this test skips, so a normal run never blocks for
    // two minutes.
    if (qEnvironmentVariableIsEmpty("QUELM_PLAYING_CHILD"))
        GTEST_SKIP() << "run by SigtermEndsAProgramThatPlays";
    // Repeat keeps playback going, so the child is still playing when the signal arrives.
    bar.repeatButton()->click();
    bar.playButton()->click();
    ASSERT_NE(bar.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped);
    tellParentReady();
    // The two-minute wait only keeps the process alive; the parent ends it well before.
    QTest::qWait(120000);
}

// Once the player has opened the audio output, SIGTERM still ends the
// program (the audio library must not take the signal for itself).
TEST(MiniPlayerSignals, SigtermEndsAProgramThatPlays)
{
    QProcess child;
    ASSERT_TRUE(startChildUntilReady(child, "MiniPlayer.PlayingChild", "QUELM_PLAYING_CHILD", "1"));
    ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
    // If the child outlives the 60-second wait, it is killed so no process is left behind.
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the child played on after SIGTERM";
    // A process ended by the signal's default action has no normal exit, which QProcess reports as
    // CrashExit.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

} // namespace
