// Small audio files written by the tests themselves, in a temporary folder.
#pragma once

#include <string>

// A temporary folder, removed with everything in it at the end of its scope.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + name.
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};

// A sine tone. Channel c has the amplitude amplitude / (c + 1), so the
// channels of a stereo tone differ and their mean is known.
struct Tone {
    int rate = 44100;
    int channels = 2;
    long frames = 11025;
    double frequency = 440.0;
    double amplitude = 0.5;
    // Peak of a white noise added to every channel (the same on every run),
    // for audio that fills the spectrum.
    double noise = 0.0;
};

// Sample of channel c at frame i of the tone.
double toneSample(const Tone& tone, long frame, int channel);

// Each writer returns the full path of the file written in folder, or ""
// when it could not be written.

// Through libsndfile; sfFormat is a libsndfile major format and subtype
// (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...).
std::string writeSndFileTone(const std::string& folder, const std::string& name, int sfFormat,
                             const Tone& tone);
// Ogg Vorbis through libvorbisenc and libogg, variable bit rate at the quality.
std::string writeVorbisTone(const std::string& folder, const std::string& name, const Tone& tone,
                            float quality = 0.4f);
// MPEG 1 / 2 / 2.5 layer III (by rate) through libmp3lame, constant bit
// rate, with the LAME tag that tells decoders the exact length.
std::string writeMp3Tone(const std::string& folder, const std::string& name, const Tone& tone,
                         int kbps = 64);
// Raw bytes, for damaged and impostor files.
std::string writeBytes(const std::string& folder, const std::string& name,
                       const std::string& bytes);
// The whole content of a file ("" when it cannot be read).
std::string readBytes(const std::string& path);
// Bytes that look random but are the same on every run.
std::string noiseBytes(size_t count, unsigned seed = 1);
