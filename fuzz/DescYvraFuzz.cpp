// Fuzz target: the bracketed description reader on arbitrary files.
#include "KDescription.h"
#include "KFile.h"
#include "KMemory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}

std::string scratchPath()
{
    static std::string path = "/tmp/quelm-yvra-fuzz-" + std::to_string(getpid()) + ".yvr";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = scratchPath();
    for (const char* root : {"YVRA", "QUELM", "QLC_PROJECT"}) {
        FILE* out = fopen(path.c_str(), "wb");
        if (!out)
            return 0;
        fwrite(data, 1, size, out);
        fclose(out);
        long before = balance();
        KFile* file = loadDescYvra(path.c_str(), root);
        freeKFile(file);
        int count = 0;
        char** song = listSongOfDescFile(path.c_str(), &count);
        for (int i = 0; i < count; ++i)
            qlx_free(song[i]);
        qlx_free(song);
        if (balance() != before)
            abort();
    }
    unlink(path.c_str());
    return 0;
}
