// The piece the render and play tools work on: every file given as a track
// of one group, all playing at their default level.
#pragma once

#include "KCtrlFile.h"

#include <cstdio>

// Adds argv[first …] to doc; false (having said which) when one cannot be read.
inline bool addPlayingTracks(KCtrlFile& doc, int argc, char** argv, int first)
{
    QStringList names;
    for (int i = first; i < argc; ++i) {
        const QString name = doc.addTrack(QString::fromLocal8Bit(argv[i]));
        if (name.isEmpty()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return false;
        }
        names.append(name);
    }
    doc.createGroupWithRemovingElements(QStringLiteral("All"), names, 0,
                                        static_cast<int>(names.size()));
    doc.setEltsStatus(true, false);
    return true;
}
