#include "KErrors.h"

const char* getErrorText(int code)
{
    switch (code) {
    case QLX_OK: return "Error : No error";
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
    default: return "Error : Unknown error";
    }
}
