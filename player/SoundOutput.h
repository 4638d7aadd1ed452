#pragma once

#include <quelm_listener.h>

#include <atomic>
#include <string>
#include <thread>

// Plays the listener core's render through the sound device (SDL2): the
// device's callback renders, a thread of its own decodes ahead.
class SoundOutput
{
public:
    explicit SoundOutput(quelm_player* player);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Opens the default device at the player's rate and starts; false with
    // error() set when there is no usable device.
    bool start();
    const std::string& error() const { return m_error; }

    void setPaused(bool paused) { m_paused.store(paused); }
    bool isPaused() const { return m_paused.load(); }
    // The render reached the end of the version.
    bool atEnd() const { return m_atEnd.load(); }
    // Playing again from a seek or a new version.
    void clearEnd() { m_atEnd.store(false); }

private:
    static void callback(void* self, unsigned char* stream, int bytes);
    void decodeLoop();

    quelm_player* m_player;
    unsigned m_device = 0;
    bool m_sdlStarted = false;
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_atEnd{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_decoder;
    std::string m_error;
};
