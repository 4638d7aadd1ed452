// Fuzz target: mix files. The input is the text a mix file carries; it is
// written as a real mix file (a description-only container), read into a
// small document that holds the key the text names, and a mix of the
// result is appended to the file, which reads the existing file again.
#include "FuzzSupport.h"
#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMix.h"
#include "KQuelmFile.h"

#include <string>

namespace {
// Tracks and a group that mix texts can name.
const char* const Document =
    "<QUELM-2.0><VERSION>2.000000</VERSION>"
    "<TRCK><NAME>Drums</NAME><STREAM>0</STREAM><SIZE>44100</SIZE></TRCK>"
    "<TRCK><NAME>Bass</NAME><STREAM>1</STREAM><SIZE>44100</SIZE></TRCK>"
    "<TRCK><NAME>Voice</NAME><STREAM>2</STREAM><SIZE>22050</SIZE></TRCK>"
    "<CNST><NAME>Band</NAME><S_CONST>GRP </S_CONST><SUB_ELT>Drums</SUB_ELT>"
    "<SUB_ELT>Bass</SUB_ELT><S_MIN>1</S_MIN><S_MAX>2</S_MAX></CNST></QUELM-2.0>";

// Any named mix of the document, or null.
const char* someMix(KFile* file)
{
    if (KMix* mix = getDefaultMix(file->mixes))
        return mix->name;
    GHashTableIter it;
    gpointer name = nullptr;
    g_hash_table_iter_init(&it, file->mixes->mixes);
    return g_hash_table_iter_next(&it, &name, nullptr) ? static_cast<const char*>(name) : nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::scratchPath(".qlmix");
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long before = fuzz::engineBalance();

    unlink(path.c_str());
    if (VeskToOgg5(nullptr, path.c_str(), nullptr, text.c_str(), nullptr) < 1)
        abort(); // any text makes a mix file
    KFile* file = newKFile("fuzz", getEngineVersion());
    if (readDescText(file, Document) != QLX_OK)
        abort();
    // The document the mix file was made from carries the same key.
    if (char* key = getMixFileKey(path.c_str())) {
        qlx_free(file->fileKey);
        file->fileKey = key;
    }
    if (readMixFile(file, path.c_str()) == QLX_OK) {
        if (const char* name = someMix(file))
            exportQuelmMixToFile(file, path.c_str(), name, 2);
        readMixFile(file, path.c_str());
    }
    freeKFile(file);
    fuzz::expectBalance(before);
    return 0;
}
