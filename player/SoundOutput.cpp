/*
 * Drives SDL audio from the core. start initialises the audio subsystem, decodes ahead once and
 * opens the default device with a callback that renders straight into SDL's buffer. It then starts
 * a thread that keeps decoding ahead every 5 ms. The pause, end and stop flags are atomics because
 * the callback, the decoder thread and the caller's thread all touch them.
 */
#include "SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

SoundOutput::SoundOutput(quelm_player* player) : m_player(player) {}

SoundOutput::~SoundOutput()
{
    // The device is closed before the decoder is stopped and joined. The audio subsystem is quit
    // last, and only when start got that far.
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    m_stopping.store(true);
    if (m_decoder.joinable())
        m_decoder.join();
    if (m_sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOutput::start()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    m_sdlStarted = true;
    // The first windows are decoded before the device asks for anything.
    quelm_player_decode_ahead(m_player);
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    // The core's rate is rounded to a whole number of hertz, so 44100.0 gives 44100.
    wanted.freq = static_cast<int>(std::lround(quelm_player_rate(m_player)));
    wanted.format = AUDIO_F32SYS;
    wanted.channels = QUELM_RENDER_CHANNELS;
    // The size of each callback's buffer, in frames.
    wanted.samples = 1024;
    wanted.callback = &SoundOutput::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    // SDL converts to whatever the device takes.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    // A zero id means failure. The decoder thread is not started then, so the destructor has
    // nothing to join.
    if (m_device == 0) {
        m_error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    m_decoder = std::thread([this] { decodeLoop(); });
    // Unpausing comes last, so the callback first runs only once the decoder thread exists.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SoundOutput::decodeLoop()
{
    while (!m_stopping.load()) {
        quelm_player_decode_ahead(m_player);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void SoundOutput::callback(void* self, unsigned char* stream, int bytes)
{
    auto* output = static_cast<SoundOutput*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // Example: with two channels, 8192 bytes are 8192 / 8 = 1024 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * QUELM_RENDER_CHANNELS);
    if (output->m_paused.load() || output->m_atEnd.load()) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    while (frames > 0) {
        // The core renders at most QUELM_MAX_RENDER_FRAMES per call, so a large buffer is filled
        // in several calls.
        const int asked = std::min(frames, QUELM_MAX_RENDER_FRAMES);
        const int got = quelm_player_render(output->m_player, out, asked);
        const int given = std::max(got, 0);
        // A short or failed render (a negative count counts as zero) means the end. The rest of
        // the buffer is silenced and atEnd stays set, so later callbacks give silence until
        // clearEnd.
        if (given < asked) {
            std::memset(out + QUELM_RENDER_CHANNELS * given, 0,
                        sizeof(float) * QUELM_RENDER_CHANNELS * (frames - given));
            output->m_atEnd.store(true);
            return;
        }
        out += QUELM_RENDER_CHANNELS * given;
        frames -= given;
    }
}
