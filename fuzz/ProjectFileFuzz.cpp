// Fuzz target: project files, read as the main window reads them: the
// wrapper parsed and its header checked, missing audio files abandoned,
// then each description tried in turn. A document that was read is written
// again and must read back.
#include "FuzzSupport.h"
#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KProjectReader.h"
#include "KXmlObject.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const long before = fuzz::engineBalance();
    {
        KProjectReader reader(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
        if (reader.isProject()) {
            KXml& wrapper = reader.wrapper();
            for (const QStringList& entry :
                 wrapper.getAllHeadersAndValues(QStringLiteral("FILE"), nullptr, {})) {
                if (!QFileInfo::exists(entry.last()))
                    wrapper.replaceValue(entry, QStringLiteral("::ignore_audio::"));
            }
            for (KXml* description : reader.descriptions()) {
                QSet<QString> mono;
                KFile* file = KProjectReader::readDescription(description->node(), mono);
                if (!file)
                    continue;
                // As the project is saved: the description without a new key,
                // rules without members included.
                XmlObject* tree = buildDescTree(file, 0);
                char* written = tree ? serializeXmlObject(nullptr, tree) : nullptr;
                freeXmlObject(tree);
                KFile* copy = newKFile("copy", getEngineVersion());
                const int result = written ? readDescText(copy, written) : 0;
                if (result != QLX_OK) {
                    fprintf(stderr, "fuzz: the project's document reads back with %d:\n%s\n", result,
                            written ? written : "(nothing written)");
                    abort();
                }
                freeKFile(copy);
                qlx_free(written);
                freeKFile(file);
                break;
            }
        }
    }
    fuzz::expectBalance(before);
    return 0;
}
