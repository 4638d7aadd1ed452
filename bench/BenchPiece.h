// The piece the render and play tools work on: every file given as a track
// of one group, all playing at their default level.
#pragma once

#include "KCtrlFile.h"

#include <cstdio>

// Adds argv[first …] to doc; false (having said which) when one cannot be read.
inline bool addPlayingTracks(KCtrlFile& doc, int argc, char** argv, int first)
{
    QStringList names;
    // One step of the history for all the files, as the window imports
    // them: a step per file would copy the whole document once per file.
    doc.beginEdit(QStringLiteral("Import"));
    for (int i = first; i < argc; ++i) {
        const QString name = doc.addTrack(QString::fromLocal8Bit(argv[i]));
        if (name.isEmpty()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            doc.endEdit();
            return false;
        }
        names.append(name);
    }
    doc.endEdit();
    doc.createGroupWithRemovingElements(QStringLiteral("All"), names, 0,
                                        static_cast<int>(names.size()));
    doc.setEltsStatus(true, false);
    return true;
}
