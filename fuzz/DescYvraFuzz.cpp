// Fuzz target: the bracketed description reader on arbitrary files, under
// each root tag it is asked for.
#include "FuzzSupport.h"
#include "KDescription.h"
#include "KFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::scratchPath(".yvr");
    for (const char* root : {"YVRA", "QUELM", "QLC_PROJECT"}) {
        // Written again each time: under "YVRA" the reader adds a key to the file.
        if (!fuzz::writeFile(path, data, size))
            return 0;
        const long before = fuzz::engineBalance();
        freeKFile(loadDescYvra(path.c_str(), root));
        getLoadStatusText(getLoadStatus());
        int count = 0;
        char** song = listSongOfDescFile(path.c_str(), &count);
        for (int i = 0; i < count; ++i)
            qlx_free(song[i]);
        qlx_free(song);
        fuzz::expectBalance(before);
    }
    unlink(path.c_str());
    return 0;
}
