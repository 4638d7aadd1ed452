/*
 * Parses a project's wrapper text into a KXml tree. From that tree it hands out the description
 * objects, the tracks' audio links and engine documents built from a description. readDescription
 * serializes the description and, on a parsed copy, renames the FILE links of tracks whose audio
 * is missing. It has the engine read the text into a new document, then sets those tracks' paths
 * back and adds the AUTHORING node's mix laws and mono exports. opensAsProject is computed once
 * from the raw text, which lets isDamaged tell a broken project from some other file.
 */
#include "KProjectReader.h"

#include "KObjFile.h"

#include "KDescription.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KTrackAudio.h"
#include "KXmlObject.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>

// Defined beside the reader rather than with the rest of KObjFile: the
// reader then stands on the engine alone, as the fuzz targets compile it.
KFile* KObjFile::newEngineDocument()
{
    return newKFile("QuelmOLib", getEngineVersion());
}

namespace
{
// The root written by this program, and the one of older files.
const char* const Header = "VANTREL_PROJECT";
const char* const OlderHeader = "VANTREL_PRO_PROJECT";

// The text starts with one of the two root tags (after a byte order mark
// and blanks).
bool opensAsProject(const QString& text)
{
    qsizetype at = 0;
    // A byte order mark counts like whitespace anywhere in the leading run. Only a prefix is
    // compared, so nothing after the header name is checked.
    while (at < text.size() && (text.at(at) == QChar(0xFEFF) || text.at(at).isSpace()))
        ++at;
    const QStringView start = QStringView(text).mid(at);
    for (const char* header : {Header, OlderHeader})
        if (start.startsWith(QLatin1Char('<')) && start.mid(1).startsWith(QLatin1String(header)))
            return true;
    return false;
}

// Mix laws and mono exports of the AUTHORING node that exportToXmlDesc adds.
void readAuthoring(KFile* file, const XmlObject* root, QSet<QString>& mono)
{
    const XmlObject* authoring = root ? findXmlChild(root, "AUTHORING") : nullptr;
    // The loop condition also covers a missing AUTHORING node, which then adds nothing.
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
            // Only the upper law gets a coefficient: a heap double, parsed with g_strtod, that is
            // 1.0 when COEF or its body is missing. Every other law passes null.
            if (law == QLX_LAW_UPPER) {
                data = static_cast<double*>(qlx_malloc(sizeof(double)));
                if (!data)
                    continue;
                *data = coef && coef->body ? g_strtod(coef->body, nullptr) : 1.0;
            }
            // When setMixLaw does not answer 1, the data is freed here. When it answers 1, the
            // data is not freed here.
            if (setMixLaw(file, name->body, law, data) != 1)
                qlx_free(data);
        }
    }
}

QString bodyOf(const XmlObject* node)
{
    return node && node->body ? QString::fromUtf8(node->body) : QString();
}

void collectAudioLinks(const XmlObject* node, QStringList path,
                       QList<KProjectReader::AudioLink>& found)
{
    // path is copied on each call, so each branch extends its own list of headers from the root
    // down.
    path.append(QString::fromUtf8(node->header ? node->header : ""));
    // A TRCK node ends the descent, and its children are never searched for more tracks. Only a
    // FILE node without children counts as a link. Its entry is the headers down to TRCK, then
    // FILE, then the file value.
    if (node->header && strcmp(node->header, "TRCK") == 0) {
        const XmlObject* file = findXmlChild(node, "FILE");
        if (file && file->childCount == 0) {
            QStringList entry = path;
            entry << QStringLiteral("FILE") << bodyOf(file);
            found.append({bodyOf(findXmlChild(node, "NAME")), bodyOf(file), entry});
        }
        return;
    }
    for (int i = 0; i < node->childCount; ++i)
        if (node->children[i])
            collectAudioLinks(node->children[i], path, found);
}

// The audio links of the named tracks, taken out of the description: the
// engine then makes them tracks without a file. Returns (track, file) pairs.
QList<QPair<QByteArray, QByteArray>> takeAudioLinks(XmlObject* description,
                                                    const QSet<QString>& tracks)
{
    QList<QPair<QByteArray, QByteArray>> taken;
    // Only direct TRCK children of the description are searched, unlike collectAudioLinks, which
    // walks the whole tree.
    for (int i = 0; i < description->childCount; ++i) {
        XmlObject* node = description->children[i];
        if (!node || !node->header || strcmp(node->header, "TRCK") != 0)
            continue;
        const QString name = bodyOf(findXmlChild(node, "NAME"));
        XmlObject* file = findXmlChild(node, "FILE");
        if (!file || !file->body || !tracks.contains(name))
            continue;
        taken.append({name.toUtf8(), QByteArray(file->body)});
        // An unknown child is skipped by the reader.
        char* header = qlx_strdup("MISSING_FILE");
        if (!header)
            continue;
        qlx_free(file->header);
        file->header = header;
    }
    return taken;
}
} // namespace

KProjectReader::KProjectReader(const QString& text)
    : m_wrapper(text), m_opensAsProject(opensAsProject(text))
{
}

bool KProjectReader::isProject() const
{
    const QString header = m_wrapper.getHeader();
    return !m_wrapper.isNull() &&
           (header == QLatin1String(Header) || header == QLatin1String(OlderHeader));
}

bool KProjectReader::isDamaged() const
{
    // For example, a text cut off inside its description begins with the root tag but does not
    // parse, so it counts as damaged.
    return m_opensAsProject && !isProject();
}

QList<KXml*> KProjectReader::descriptions()
{
    QList<KXml*> found;
    if (!isProject())
        return found;
    const QString header = m_wrapper.getHeader();
    QString value;
    // QUELM-2.0 is looked up before QUELM. A version the wrapper lacks adds nothing, so the list
    // holds zero, one or two entries. value is not read afterwards.
    for (const char* version : {"QUELM-2.0", "QUELM"})
        if (KXml* description = m_wrapper.getOXmlField({header, QLatin1String(version)}, value))
            found.append(description);
    return found;
}

QList<KProjectReader::AudioLink> KProjectReader::audioLinks() const
{
    QList<AudioLink> found;
    if (const XmlObject* root = m_wrapper.node())
        collectAudioLinks(root, {}, found);
    return found;
}

KFile* KProjectReader::readDescription(const XmlObject* description, QSet<QString>& mono,
                                       const QSet<QString>& withoutAudio, int* result)
{
    // The parameter error stays when the description is null or does not serialize. failureReason
    // words that case as an empty description.
    int code = QLX_ERR_PARAM;
    char* text = description ? serializeXmlObject(nullptr, description) : nullptr;
    QList<QPair<QByteArray, QByteArray>> kept;
    // With no track to strip, the original text goes straight to the engine. If the copy does not
    // parse, text stays null and the parameter error remains.
    if (text && !withoutAudio.isEmpty()) {
        // A copy without the links of the tracks kept without audio.
        XmlObject* copy = parseXmlObject(text);
        qlx_free(text);
        text = nullptr;
        if (copy) {
            kept = takeAudioLinks(copy, withoutAudio);
            text = serializeXmlObject(nullptr, copy);
            freeXmlObject(copy);
        }
    }
    // A document is made only when there is text. Failing to make one becomes the memory error.
    KFile* file = text ? KObjFile::newEngineDocument() : nullptr;
    if (text)
        code = file ? readDescText(file, text) : QLX_ERR_MEMORY;
    qlx_free(text);
    // Runs only after the engine accepted the text, and stops at the first failure. Each path copy
    // is freed here only when setTrackAudioPath fails.
    for (int i = 0; code == QLX_OK && i < kept.size(); ++i) {
        char* path = qlx_strdup(kept[i].second.constData());
        code = path ? setTrackAudioPath(file, kept[i].first.constData(), path) : QLX_ERR_MEMORY;
        if (code != QLX_OK)
            qlx_free(path);
    }
    if (result)
        *result = code;
    if (code != QLX_OK) {
        freeKFile(file);
        return nullptr;
    }
    // Laws and mono names are read from the original description, not the stripped copy, and only
    // once the document is kept.
    readAuthoring(file, description, mono);
    return file;
}

QString KProjectReader::failureReason(int result)
{
    if (result == QLX_DESC_WRONG_ROOT)
        return tr("la description ne commence pas par une racine connue (fichier abîmé).");
    if (result == QLX_DESC_NO_VERSION)
        return tr("la version de la description manque ou n'est pas prise en charge.");
    // Any code at or below QLX_DESC_CHILD_FAILED counts as a child failure numbered from 1. That
    // code itself is entry 1, one lower is entry 2, and so on.
    if (result <= QLX_DESC_CHILD_FAILED)
        return tr("l'entrée n° %1 de la description est refusée (fichier abîmé ou modifié à la "
                  "main).")
            .arg(QLX_DESC_CHILD_FAILED - result + 1);
    if (result == QLX_ERR_BAD_TRACKS)
        return tr("des pistes de la description n'ont pas pu être retirées proprement.");
    if (result == QLX_ERR_MEMORY)
        return tr("mémoire insuffisante.");
    if (result == QLX_ERR_PARAM)
        return tr("la description est vide.");
    return tr("le moteur refuse la description : %1 (code %2).")
        .arg(QString::fromUtf8(getErrorText(result)))
        .arg(result);
}
