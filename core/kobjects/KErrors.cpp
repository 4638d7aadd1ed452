/*
 * Maps engine result codes to fixed English texts and writes warning or error lines to the
 * standard error stream. Both functions are independent and hold no state, so any thread may call
 * them.
 */
#include "KErrors.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Each text is a string literal with static storage, so the pointer stays valid for the whole run.
const char* getErrorText(int code)
{
    switch (code) {
    case QLX_OK: return "Error : No error";
    case QLX_ERR_DESC_OPEN: return "Error : Cannot open the description file";
    case QLX_ERR_DESC_NO_ROOT: return "Error : Description has no root tag";
    case QLX_ERR_DESC_NO_SONG: return "Error : Description has no SONG chunk";
    case QLX_ERR_PARAM: return "Error : Bad parameters";
    case QLX_ERR_MEMORY: return "Error : Memory error";
    case QLX_ERR_TEXT: return "Error : Text cannot hold '<' or '>'";
    case QLX_ERR_NOT_FOUND: return "Error : Element not found";
    case QLX_ERR_MIX_CORRUPTED: return "Error : Mix is corrupted";
    case QLX_ERR_MIXMANAGER: return "Error : Error in MixManager";
    case QLX_ERR_HASH: return "Error : Error in element hash table";
    case QLX_ERR_ORGANIZATION: return "Error : Error in element organization";
    case QLX_ERR_SDL: return "Error : Error in SDL library";
    case QLX_ERR_FORMAT: return "Error : Audio format not supported";
    case QLX_ERR_BAD_TRACKS: return "Error : Cannot remove bad tracks";
    case QLX_ERR_NOT_STEREO: return "Error : The audio file is not stereo";
    case QLX_ERR_FILE_CREATE: return "Error : Cannot create the file";
    case QLX_ERR_FILE_WRITE: return "Error : Cannot write the file";
    case QLX_ERR_FILE_RENAME: return "Error : Cannot put the file in place";
    case QLX_ERR_FILE_REMOVE: return "Error : Cannot remove the temporary file";
    default: return "Error : Unknown error";
    }
}

void kError(const char* format, ...)
{
    if (!format)
        return;
    // The line is written under the stream's lock, so that lines of several
    // threads do not mix.
    flockfile(stderr);
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
    const size_t length = strlen(format);
    if (length == 0 || format[length - 1] != '\n')
        fputc('\n', stderr);
    funlockfile(stderr);
}
