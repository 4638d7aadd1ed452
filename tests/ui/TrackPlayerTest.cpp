// The player of one track: its time label, its buttons and its slider,
// driven by a real preview player (SDL_AUDIODRIVER=dummy).
#include "AudioFixtures.h"
#include "KAudioFilePlayer.h"
#include "KButton.h"
#include "KCtrlFile.h"
#include "KSlider.h"
#include "TrackPlayer.h"

#include <QLabel>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct TrackPlayerTest : ::testing::Test {
    TempFolder folder;
    KCtrlFile doc;
    TrackPlayer player{&doc, nullptr};

    // A mono track of that many seconds, at a low rate to keep the file small.
    QString track(const QString& name, double seconds)
    {
        Tone tone;
        tone.rate = 8000;
        tone.channels = 1;
        tone.frames = static_cast<long>(seconds * tone.rate);
        const std::string path = writeSndFileTone(folder.path(), name.toStdString() + ".wav",
                                                  SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone);
        return doc.addTrack(QString::fromStdString(path), name);
    }
};

TEST_F(TrackPlayerTest, TimeLabelShowsPositionAndLength)
{
    EXPECT_EQ(player.timeLabel()->text(), QStringLiteral("0:00/0:00"));
    const QString name = track(QStringLiteral("song"), 180.0);
    ASSERT_FALSE(name.isEmpty());
    player.setTrackName(name);
    player.getKAFPlayer()->init(name);

    emit player.getKAFPlayer()->refreshDate(75.9);
    EXPECT_EQ(player.timeLabel()->text(), QStringLiteral("1:15/03:00"));

    // The end of the track resets the label and the slider, the length stays.
    player.slider()->setValue(120);
    emit player.getKAFPlayer()->stopped();
    EXPECT_EQ(player.timeLabel()->text(), QStringLiteral("0:00/03:00"));
    EXPECT_EQ(player.slider()->value(), player.slider()->minimum());
}

TEST_F(TrackPlayerTest, PauseWhileNothingPlaysOnlyClearsThePauseButton)
{
    player.playButton()->setState(true);
    player.pauseButton()->setState(true);
    ASSERT_EQ(player.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped);
    player.pause();
    EXPECT_TRUE(player.playButton()->isChecked());
    EXPECT_FALSE(player.pauseButton()->isChecked());
}

TEST_F(TrackPlayerTest, ButtonsFollowPlayPauseAndStop)
{
    const QString name = track(QStringLiteral("loop"), 2.0);
    player.setTrackName(name);
    player.playButton()->click();
    EXPECT_TRUE(player.playButton()->isChecked());
    EXPECT_FALSE(player.pauseButton()->isChecked());
    ASSERT_NE(player.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped)
        << player.getKAFPlayer()->lastError().toStdString();

    player.pauseButton()->click();
    EXPECT_FALSE(player.playButton()->isChecked());
    EXPECT_TRUE(player.pauseButton()->isChecked());
    player.pauseButton()->click();
    EXPECT_TRUE(player.playButton()->isChecked());
    EXPECT_FALSE(player.pauseButton()->isChecked());

    player.stopButton()->click();
    EXPECT_FALSE(player.playButton()->isChecked());
    EXPECT_FALSE(player.pauseButton()->isChecked());
    EXPECT_EQ(player.getKAFPlayer()->getState(), KAudioFilePlayer::Stopped);
    EXPECT_EQ(player.timeLabel()->text(), QStringLiteral("0:00/0:00"));
}

// Without a usable audio output the start fails and the buttons say so.
// The output is refused in a copy of this program of its own, before SDL
// starts its audio there.
TEST_F(TrackPlayerTest, AFailedStartLeavesThePlayButtonOff)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("SDL_AUDIODRIVER", "no-such-output");
            player.setTrackName(track(QStringLiteral("loop"), 2.0));
            player.playButton()->click();
            const bool stopped = player.getKAFPlayer()->getState() == KAudioFilePlayer::Stopped &&
                                 !player.playButton()->isChecked() &&
                                 !player.pauseButton()->isChecked();
            std::_Exit(stopped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
