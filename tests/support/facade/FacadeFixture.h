// A document with tracks made from tones written by the test itself.
#pragma once

#include "AudioFixtures.h"
#include "KCtrlFile.h"

#include <QString>
#include <QStringList>

#include <sndfile.h>

struct FacadeFixture {
    TempFolder folder;
    KCtrlFile doc;

    // A short 16-bit WAV tone file named name + ".wav".
    QString wav(const QString& name, int channels = 1)
    {
        Tone tone;
        tone.channels = channels;
        tone.frames = 4410;
        return QString::fromStdString(writeSndFileTone(folder.path(), name.toStdString() + ".wav",
                                                       SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone));
    }
    // A track of that name in the library.
    QString track(const QString& name, int channels = 1)
    {
        return doc.addTrack(wav(name, channels), name);
    }
    // Tracks grouped under a new structure group {0, count}.
    void group(const QString& name, const QStringList& tracks)
    {
        for (const QString& t : tracks)
            if (!doc.isTrack(t))
                track(t);
        doc.createGroupWithRemovingElements(name, tracks, 0, static_cast<int>(tracks.size()));
    }
};
