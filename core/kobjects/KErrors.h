// Engine-wide result codes and their texts.
//
// Every engine operation returns QLX_OK on success and a negative value on
// failure; a few operations return 0 for "nothing done" and say so where they
// are declared. Many operations also use small local codes (-1, -2, ...)
// documented next to them.
#pragma once

enum {
    QLX_OK = 1,
    // Reading the song information of a bracketed description file
    // (readSongOfDescFile): no document or the file does not open, neither
    // opening root tag is found, or no SONG chunk follows the root.
    QLX_ERR_DESC_OPEN = -51,
    QLX_ERR_DESC_NO_ROOT = -52,
    QLX_ERR_DESC_NO_SONG = -53,
    QLX_ERR_PARAM = -101,
    QLX_ERR_MEMORY = -102,
    // A name, comment or value holds "<" or ">", which descriptions cannot carry.
    QLX_ERR_TEXT = -103,
    QLX_ERR_NOT_FOUND = -201,
    QLX_ERR_MIX_CORRUPTED = -202,
    QLX_ERR_MIXMANAGER = -203,
    QLX_ERR_HASH = -204,
    QLX_ERR_ORGANIZATION = -205,
    QLX_ERR_SDL = -301,
    QLX_ERR_FORMAT = -302,
    QLX_ERR_BAD_TRACKS = -303,
    // An audio file that must have two channels has another count.
    QLX_ERR_NOT_STEREO = -304,
    // Saving a file beside its target (KReplaceFile.h): the temporary cannot
    // be made, its content did not all reach the disk, it cannot take the
    // target's place, or it cannot be removed.
    QLX_ERR_FILE_CREATE = -401,
    QLX_ERR_FILE_WRITE = -402,
    QLX_ERR_FILE_RENAME = -403,
    QLX_ERR_FILE_REMOVE = -404,
};

// Text of an engine code; "Error : Unknown error" for any code not in the
// table, 0 included. The text is static and must not be freed.
const char* getErrorText(int code);

// The error channel: one warning or error line on the standard error stream,
// always on (a newline is added when the text has none). Progress and debug
// lines go to the trace channel (KTrace.h) instead.
void kError(const char* format, ...) __attribute__((format(printf, 1, 2)));
