// Fuzz target: the tagged notation's parser, serialiser and the document
// and mix readers on arbitrary text.
#include "KDescription.h"
#include "KFile.h"
#include "KMemory.h"
#include "KXmlObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
long balance()
{
    KMemoryCounters c = getMemoryCounters();
    return c.allocations - c.releases;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    long before = balance();

    if (XmlObject* root = parseXmlObject(text.c_str())) {
        char* written = serializeXmlObject(nullptr, root);
        XmlObject* again = parseXmlObject(written);
        // What the serialiser writes always parses again.
        if (!again)
            abort();
        freeXmlObject(again);
        qlx_free(written);
        freeXmlObject(root);
    }

    KFile* file = newKFile("fuzz", 2.0);
    if (readDescText(file, text.c_str()) == 1) {
        char* written = writeDescText(file);
        KFile* copy = newKFile("copy", 2.0);
        readDescText(copy, written);
        freeKFile(copy);
        qlx_free(written);
    }
    readMixText(file, text.c_str());
    freeKFile(file);

    // Whatever the text, everything the readers built is released.
    if (balance() != before)
        abort();
    return 0;
}
