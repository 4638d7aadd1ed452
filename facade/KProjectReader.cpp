#include "KProjectReader.h"

#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KXmlObject.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>

namespace
{
// The root written by this program, and the one of older files.
const char* const Header = "VANTREL_PROJECT";
const char* const OlderHeader = "VANTREL_PRO_PROJECT";

// Mix laws and mono exports of the AUTHORING node that exportToXmlDesc adds.
void readAuthoring(KFile* file, const XmlObject* root, QSet<QString>& mono)
{
    const XmlObject* authoring = root ? findXmlChild(root, "AUTHORING") : nullptr;
    for (int i = 0; authoring && i < authoring->childCount; ++i) {
        const XmlObject* node = authoring->children[i];
        if (!node || !node->header)
            continue;
        if (strcmp(node->header, "MONO") == 0 && node->body) {
            mono.insert(QString::fromUtf8(node->body));
        } else if (strcmp(node->header, "LAW") == 0) {
            const XmlObject* name = findXmlChild(node, "NAME");
            const XmlObject* type = findXmlChild(node, "TYPE");
            const XmlObject* coef = findXmlChild(node, "COEF");
            if (!name || !name->body || !type || !type->body)
                continue;
            const int law = atoi(type->body);
            double* data = nullptr;
            if (law == QLX_LAW_UPPER) {
                data = static_cast<double*>(qlx_malloc(sizeof(double)));
                if (!data)
                    continue;
                *data = coef && coef->body ? g_strtod(coef->body, nullptr) : 1.0;
            }
            if (setMixLaw(file, name->body, law, data) != 1)
                qlx_free(data);
        }
    }
}
} // namespace

KProjectReader::KProjectReader(const QString& text) : m_wrapper(text) {}

bool KProjectReader::isProject() const
{
    const QString header = m_wrapper.getHeader();
    return !m_wrapper.isNull() &&
           (header == QLatin1String(Header) || header == QLatin1String(OlderHeader));
}

QList<KXml*> KProjectReader::descriptions()
{
    QList<KXml*> found;
    if (!isProject())
        return found;
    const QString header = m_wrapper.getHeader();
    QString value;
    for (const char* version : {"QUELM-2.0", "QUELM"})
        if (KXml* description = m_wrapper.getOXmlField({header, QLatin1String(version)}, value))
            found.append(description);
    return found;
}

KFile* KProjectReader::readDescription(const XmlObject* description, QSet<QString>& mono)
{
    if (!description)
        return nullptr;
    char* text = serializeXmlObject(nullptr, description);
    if (!text)
        return nullptr;
    KFile* file = newKFile("", getEngineVersion());
    const int result = file ? readDescText(file, text) : QLX_ERR_MEMORY;
    qlx_free(text);
    if (result != QLX_OK) {
        freeKFile(file);
        return nullptr;
    }
    readAuthoring(file, description, mono);
    return file;
}
