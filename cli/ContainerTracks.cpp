/*
 * Reads the audio of an interactive file's tracks back out of the container, through a
 * ContainerStream that tries the embedded-track layout first and falls back to a Vorbis stream of
 * the same number. attachContainerTracks uses it to write each track as a float WAV file and
 * points the document's track at that file, so the tracks can be played.
 * undecodableContainerTracks decodes each stream without writing anything, to find tracks that
 * stop early. Both take the length a track should have from describedFrames, which converts the
 * description's size to the stream's rate.
 */
#include "ContainerTracks.h"

#include "DocumentLoader.h"
#include "ToolError.h"

#include "KAudioFile.h"
#include "KQuelmFile.h"

#include <sndfile.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Frames per read; buffers hold BLOCK_FRAMES × channels floats, so a stereo stream reads 8192
// floats at a time.
constexpr long BLOCK_FRAMES = 4096;

// One track stream of the container, whichever the layout.
class ContainerStream
{
public:
    ContainerStream(const QByteArray& path, int stream)
    {
        // The embedded layout is tried first; the Vorbis open runs only when it fails, so at most
        // one of the two pointers is set.
        m_embedded = openEmbeddedTrack(path.constData(), stream);
        if (m_embedded) {
            m_channels = embeddedTrackChannels(m_embedded);
            m_rate = embeddedTrackRate(m_embedded);
            m_frames = embeddedTrackFrames(m_embedded);
            return;
        }
        m_vorbis = qlxVorbis_load(path.constData(), stream, -1, -1, -1.0);
        if (m_vorbis) {
            m_channels = m_vorbis->channels;
            m_rate = m_vorbis->rate;
            m_frames = ov_pcm_total(m_vorbis->vorbis, -1);
        }
    }
    ~ContainerStream()
    {
        closeEmbeddedTrack(&m_embedded);
        qlxVorbis_close(m_vorbis);
    }
    ContainerStream(const ContainerStream&) = delete;
    ContainerStream& operator=(const ContainerStream&) = delete;

    // A stream without frames is open: it sounds as silence.
    bool isOpen() const { return m_channels >= 1 && m_rate > 0.0 && m_frames >= 0; }
    int channels() const { return m_channels; }
    double rate() const { return m_rate; }
    int64_t frames() const { return m_frames; }

    // Frames read into buffer (frames x channels floats); 0 at the end.
    // Both layouts give their full precision.
    long read(float* buffer, long frames)
    {
        // Negative returns are turned into 0, so a decoding error ends the callers' read loops the
        // same way the end of the stream does.
        if (m_embedded)
            return std::max(0L, readEmbeddedTrackFloat(m_embedded, buffer, frames));
        return std::max(0L, qlxVorbis_readFloat(m_vorbis, buffer, frames));
    }

private:
    KEmbeddedTrack* m_embedded = nullptr;
    KCodecVorbis* m_vorbis = nullptr;
    int m_channels = 0;
    double m_rate = 0.0;
    int64_t m_frames = 0;
};

// The frames of the track the description announces, at the stream's rate.
int64_t describedFrames(const LoadedDocument& loaded, const QString& track,
                        const ContainerStream& stream)
{
    const double described = loaded.document->getTrackRate(track);
    const int size = loaded.document->getTrackSize(track);
    if (size <= 0 || described <= 0.0)
        return 0;
    // For example, a size of 44100 frames described at 44100 Hz, read from a 48000 Hz stream,
    // gives 48000 frames; a missing size or rate gives 0, which callers take as no limit or
    // nothing to check.
    return std::llround(size * stream.rate() / described);
}

// Writes `frames` frames of the stream to a float WAV file; false on failure.
bool writeWav(ContainerStream& stream, int64_t frames, const QString& target)
{
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(stream.rate()));
    info.channels = stream.channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* out = sf_open(target.toUtf8().constData(), SFM_WRITE, &info);
    if (!out)
        return false;
    std::vector<float> buffer(static_cast<size_t>(BLOCK_FRAMES * stream.channels()));
    bool ok = true;
    // A stream that runs dry before `frames` ends the file there without failing; only a short
    // write or a failed close makes the result false.
    for (int64_t done = 0; ok && done < frames;) {
        const long wanted = static_cast<long>(std::min<int64_t>(BLOCK_FRAMES, frames - done));
        const long got = stream.read(buffer.data(), wanted);
        if (got <= 0)
            break;
        ok = sf_writef_float(out, buffer.data(), got) == got;
        done += got;
    }
    return sf_close(out) == 0 && ok;
}

} // namespace

void attachContainerTracks(LoadedDocument& loaded, const QStringList& tracks, const QString& folder)
{
    const QByteArray container = loaded.path.toUtf8();
    int index = 0;
    for (const QString& track : tracks) {
        // A track with no stream in the map gets -1, which the check below turns into the same
        // failure as an unreadable stream.
        const int number = loaded.streams.value(track, -1);
        ContainerStream stream(container, number);
        if (number < 0 || !stream.isOpen())
            throw failure(QStringLiteral("cannot read the audio of track \"%1\" in \"%2\"")
                              .arg(track, loaded.path));
        // The description's length, at the stream's rate.
        int64_t frames = stream.frames();
        // The file is cut to the described length when that is shorter, but never padded when the
        // stream is shorter.
        if (const int64_t described = describedFrames(loaded, track, stream); described > 0)
            frames = std::min<int64_t>(frames, described);
        // Files are named by the track's position in `tracks`, counting from 1, so names never
        // clash even when track names hold characters a file name cannot.
        const QString target = QDir(folder).filePath(QStringLiteral("track-%1.wav").arg(++index));
        if (!writeWav(stream, frames, target) || !loaded.document->setTrackPath(track, target))
            throw failure(QStringLiteral("cannot read the audio of track \"%1\" in \"%2\"")
                              .arg(track, loaded.path));
    }
}

QStringList undecodableContainerTracks(const LoadedDocument& loaded)
{
    QStringList faults;
    const QByteArray container = loaded.path.toUtf8();
    // QMap iterates in key order, so the faults come out sorted by track name.
    for (auto it = loaded.streams.cbegin(); it != loaded.streams.cend(); ++it) {
        ContainerStream stream(container, it.value());
        if (it.value() < 0 || !stream.isOpen()) {
            faults << QStringLiteral("track \"%1\": its audio cannot be opened").arg(it.key());
            continue;
        }
        // Decoded to its end: a file cut short opens but runs dry early.
        const int64_t wanted = std::max<int64_t>(describedFrames(loaded, it.key(), stream), 0);
        std::vector<float> buffer(static_cast<size_t>(BLOCK_FRAMES * stream.channels()));
        int64_t decoded = 0;
        while (decoded < wanted) {
            const long got =
                stream.read(buffer.data(),
                            static_cast<long>(std::min<int64_t>(BLOCK_FRAMES, wanted - decoded)));
            if (got <= 0)
                break;
            decoded += got;
        }
        if (decoded < wanted)
            faults << QStringLiteral("track \"%1\": %2 of its %3 frames can be decoded")
                          .arg(it.key())
                          .arg(decoded)
                          .arg(wanted);
    }
    return faults;
}
