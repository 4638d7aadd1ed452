/*
 * Extracts the XML description from the Ogg container and reads it back. Text beginning
 * "<YVRA_MIX>" is checked as mix text; any other text is loaded into a new KFile. A failure to
 * extract is reported apart from a reader's code.
 */
#include "KDescReadBack.h"

#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KQuelmFile.h"

#include <cstdio>
#include <cstring>

int readBackDescription(const char* path, char* reason, size_t size)
{
    char* text = extractXmlDescFromOgg(path);
    const bool extracted = text != nullptr;
    int result = QLX_QUELM_NO_DESC;
    const bool mixFile = text && strncmp(text, "<YVRA_MIX>", strlen("<YVRA_MIX>")) == 0;
    if (text && !mixFile) {
        KFile* copy = newKFile(path, getEngineVersion());
        result = copy ? readDescText(copy, text) : QLX_ERR_MEMORY;
        freeKFile(copy);
    } else if (text) {
        result = checkMixText(text);
    }
    qlx_free(text);
    if (result < 1 && reason && size > 0) {
        if (!extracted)
            snprintf(reason, size,
                     "Error : Description cannot be read back (it cannot be extracted)");
        else
            snprintf(reason, size, "Error : Description cannot be read back (%d)", result);
    }
    // Any positive reader result is returned as 1.
    return result < 1 ? result : 1;
}
