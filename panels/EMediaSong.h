#pragma once

// The descriptive fields of the project properties panel, as exchanged by
// ProjectPropUI::getDefineInfo and setDefineInfo.
enum EMediaSong {
    MediaAlbum = 0,
    MediaTitle = 1,
    MediaYear = 2,
    MediaAuthor = 3,
    MediaCopyright = 4,
    MediaStyle = 5,
    MediaBandLink = 6,
    MediaITunesLink = 7,
};
