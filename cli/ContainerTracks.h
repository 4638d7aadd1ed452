#pragma once

#include <QString>
#include <QStringList>

struct LoadedDocument;

// Makes tracks of an interactive file playable through the facade: each
// track's audio is read back from the container (either layout) into a
// float WAV file in `folder`, and the track is pointed at it. The length
// is the one the description gives, at the stream's rate.
// Throws a failure ToolError when a track has no stream or cannot be read.
void attachContainerTracks(LoadedDocument& loaded, const QStringList& tracks,
                           const QString& folder);

// The tracks of an interactive file that cannot be decoded whole (each
// decoded to the length the description gives), one line each naming the
// track and what is wrong; empty when every track decodes.
QStringList undecodableContainerTracks(const LoadedDocument& loaded);
