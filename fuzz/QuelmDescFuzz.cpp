// Fuzz target: the description an interactive file carries, extracted from
// the first page of its container and read into a document (also the key
// of a mix file). The input is a plain container; it is scrambled on disk.
#include "FuzzSupport.h"
#include "KFile.h"
#include "KQuelmFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = fuzz::containerFile(data, size);
    if (!path)
        return 0;
    const long before = fuzz::engineBalance();
    qlx_free(extractXmlDescFromOgg(path));
    freeKFile(readDescFromQuelmFile(path));
    qlx_free(getMixFileKey(path));
    fuzz::expectBalance(before);
    return 0;
}
