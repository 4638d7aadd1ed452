// Fuzz target: the tagged notation's parser and serialiser, and the
// description reader on arbitrary text.
#include "FuzzSupport.h"
#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KXmlObject.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long before = fuzz::engineBalance();

    if (XmlObject* root = parseXmlObject(text.c_str())) {
        char* written = serializeXmlObject(nullptr, root);
        // What the serialiser writes parses again, to the same text.
        XmlObject* again = written ? parseXmlObject(written) : nullptr;
        char* rewritten = again ? serializeXmlObject(nullptr, again) : nullptr;
        if (!rewritten || std::string(written) != rewritten)
            abort();
        qlx_free(rewritten);
        freeXmlObject(again);
        qlx_free(written);
        freeXmlObject(root);
    }

    KFile* file = newKFile("fuzz", getEngineVersion());
    if (readDescText(file, text.c_str()) == QLX_OK) {
        // A document that was read writes a description that reads again:
        // otherwise a saved project could not be opened.
        char* written = writeDescText(file);
        KFile* copy = newKFile("copy", getEngineVersion());
        const int result = written ? readDescText(copy, written) : 0;
        if (result != QLX_OK) {
            fprintf(stderr, "fuzz: the written description reads back with %d\n", result);
            abort();
        }
        freeKFile(copy);
        qlx_free(written);
    }
    freeKFile(file);

    // Whatever the text, everything the readers built is released.
    fuzz::expectBalance(before);
    return 0;
}
