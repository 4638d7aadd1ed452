#pragma once

#include "KAudioFilePlayer.h"
#include "KButton.h"

// The play and pause buttons of the players mirror the player's state only
// through their checked state and pictures.
namespace KPlayerButtons {

// Pause pressed: with nothing to pause only the pause button clears;
// otherwise the two buttons swap. The player itself is told separately.
inline void pausePressed(const KAudioFilePlayer* player, KButton* play, KButton* pause)
{
    if (player->getState() == KAudioFilePlayer::Stopped) {
        pause->setState(false);
    } else if (play->isChecked()) {
        play->setState(false);
        pause->setState(true);
    } else {
        play->setState(true);
        pause->setState(false);
    }
}

// Play pressed, after the player was told: the play button stays lit only
// when the player started; a start that failed (no usable audio output)
// leaves both buttons off. True when it started.
inline bool playPressed(const KAudioFilePlayer* player, KButton* play, KButton* pause)
{
    const bool started = player->getState() != KAudioFilePlayer::Stopped;
    play->setState(started);
    pause->setState(false);
    return started;
}

} // namespace KPlayerButtons
