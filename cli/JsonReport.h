#pragma once

#include <QJsonObject>

struct LoadedDocument;

// What `quelmtool info` tells about a file, as JSON:
//   file, kind ("project", "interactive" or "mix");
//   song: the song information (title, author, album, copyright, style,
//     year, and the other entries under "other");
//   tracks: name, format, channels, bits (null when compressed), rate,
//     frames, seconds, group (null in the library), and the audio path
//     (projects) or the stream in the container (interactive files);
//   structure: the group tree from the top, each node {name, kind "group"
//     or "track"}, a group with minPlay, maxPlay and members;
//   library: the tracks not placed in the structure;
//   rules: name, kind ("implication", "exclusion", "mix-rule",
//     "equivalence" or "always-on"), members, implying (implications),
//     description;
//   mixes: name, default, tracks [{name, level}], masterLevel, pan,
//     equalised; a mix file's mixes also carry elements [{name, level}].
// Reading the mixes applies each in turn to the loaded document.
QJsonObject infoReport(LoadedDocument& loaded);
