/*
 * Tells a file's kind from its content and loads it into a LoadedDocument. A file whose first
 * bytes, after an optional UTF-8 byte order mark, begin with the project root tag is read as a
 * project: each of its descriptions is first checked for missing audio files, then offered to a
 * ToolDocument until one is accepted. Any other file is treated as a container whose XML
 * description is extracted: a mix-file root fills only the list of mixes, while any other root
 * loads the description into a ToolDocument and records each track's stream number. Every failure
 * is thrown as a ToolError naming the file.
 */
#include "DocumentLoader.h"

#include "ToolError.h"

#include "KMemory.h"
#include "KProjectReader.h"
#include "KQuelmFile.h"
#include "KXml.h"
#include "KXmlObject.h"
#include "QuelmOLib.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace
{

// A track whose audio path equals this marker is never reported as missing.
const QString ignoredAudio = QStringLiteral("::ignore_audio::");

struct XmlTreeDeleter {
    // Frees the parsed tree through the library's own call, also when a failure is thrown while it
    // is held.
    void operator()(XmlObject* node) const { freeXmlObject(node); }
};
using XmlTree = std::unique_ptr<XmlObject, XmlTreeDeleter>;

QString bodyOf(const XmlObject* node, const char* header)
{
    // A null node, a missing child or a child without a body all give a null QString.
    const XmlObject* child = node ? findXmlChild(node, header) : nullptr;
    return child && child->body ? QString::fromUtf8(child->body) : QString();
}

// Projects are text beginning with their root tag; containers are
// scrambled binary.
bool looksLikeProject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 256 bytes are read; leading whitespace is trimmed before the tag test, and an
    // unreadable file counts as not a project.
    QByteArray head = file.read(256);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head.trimmed().startsWith("<VANTREL_");
}

// "  track: path" for each track whose audio file is missing.
QStringList missingAudio(const XmlObject* description)
{
    QStringList missing;
    for (int i = 0; description && i < description->childCount; ++i) {
        const XmlObject* child = description->children[i];
        if (qstrcmp(child->header, "TRCK") != 0)
            continue;
        const QString file = bodyOf(child, "FILE");
        // Tracks without a path, with the ignore marker, or whose path is an existing file are
        // skipped.
        if (file.isEmpty() || file == ignoredAudio || QFileInfo(file).isFile())
            continue;
        missing.append(QStringLiteral("  %1: %2").arg(bodyOf(child, "NAME"), file));
    }
    return missing;
}

void loadProject(LoadedDocument& loaded)
{
    const QString text = QuelmOLib::readStreamFromFile(loaded.path);
    KProjectReader reader(text);
    if (text.isNull() || !reader.isProject())
        throw failure(QStringLiteral("\"%1\" is a damaged project file").arg(loaded.path));
    loaded.document = std::make_unique<ToolDocument>();
    // The first description without missing audio that the document accepts wins; missing audio in
    // any description tried before that stops the load at once.
    for (KXml* description : reader.descriptions()) {
        const QStringList missing = missingAudio(description->node());
        if (!missing.isEmpty())
            throw failure(QStringLiteral("missing audio files in \"%1\":\n%2")
                              .arg(loaded.path, missing.join(QLatin1Char('\n'))));
        if (loaded.document->loadFromXmlObj(description))
            return;
    }
    // Reached only when every description is refused, so the message carries the document's error
    // from the last attempt.
    throw failure(QStringLiteral("the description in \"%1\" is refused: %2")
                      .arg(loaded.path, loaded.document->lastError()));
}

MixFileMix mixOfNode(const XmlObject* node)
{
    MixFileMix mix;
    mix.name = bodyOf(node, "NAME");
    mix.isDefault = bodyOf(node, "DEFAULT") == QLatin1String("YES");
    mix.masterLevel = bodyOf(node, "MASTERLEVEL").toDouble();
    mix.pan = bodyOf(node, "PANO").toDouble();
    for (int i = 0; i < node->childCount; ++i) {
        const XmlObject* child = node->children[i];
        const bool track = qstrcmp(child->header, "S_TRACK") == 0;
        if (track || qstrcmp(child->header, "S_ELT") == 0) {
            const QString name = bodyOf(child, "NAME");
            // Entries without a name are dropped, and the presence of any EQUAL child marks the
            // mix as equalised, whatever its content.
            if (!name.isEmpty())
                (track ? mix.tracks : mix.elements)
                    .append({name, bodyOf(child, "LEVEL").toDouble()});
        } else if (qstrcmp(child->header, "EQUAL") == 0) {
            mix.equalised = true;
        }
    }
    return mix;
}

void loadContainer(LoadedDocument& loaded)
{
    const QByteArray path = loaded.path.toUtf8();
    char* text = extractXmlDescFromOgg(path.constData());
    XmlTree tree(text ? parseXmlObject(text) : nullptr);
    // Both the tree and the description text are made from the buffer before qlx_free releases it;
    // a null buffer leaves the tree empty and fails below.
    const QString description = text ? QString::fromUtf8(text) : QString();
    qlx_free(text);
    if (!tree)
        throw failure(QStringLiteral("\"%1\" is not a project, interactive file or mix file")
                          .arg(loaded.path));

    if (qstrcmp(tree->header, "YVRA_MIX") == 0) {
        // A mix file leaves `document` null; only `mixes` is filled.
        loaded.kind = DocumentKind::MixFile;
        for (int i = 0; i < tree->childCount; ++i)
            if (qstrcmp(tree->children[i]->header, "QLMIX") == 0)
                loaded.mixes.append(mixOfNode(tree->children[i]));
        return;
    }

    loaded.kind = DocumentKind::Interactive;
    // The description is parsed again as text here, because loadFromXmlObj takes a KXml.
    KXml xml(description);
    loaded.document = std::make_unique<ToolDocument>();
    if (!loaded.document->loadFromXmlObj(&xml))
        throw failure(QStringLiteral("the description in \"%1\" is refused: %2")
                          .arg(loaded.path, loaded.document->lastError()));
    for (int i = 0; i < tree->childCount; ++i) {
        const XmlObject* child = tree->children[i];
        if (qstrcmp(child->header, "TRCK") != 0)
            continue;
        bool ok = false;
        const int stream = bodyOf(child, "STREAM").toInt(&ok);
        // Tracks without a readable, non-negative STREAM are left out of the map, and a repeated
        // name keeps the last stream seen.
        if (ok && stream >= 0)
            loaded.streams.insert(bodyOf(child, "NAME"), stream);
    }
}

} // namespace

QString kindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Project:
        return QStringLiteral("project");
    case DocumentKind::Interactive:
        return QStringLiteral("interactive");
    case DocumentKind::MixFile:
        return QStringLiteral("mix");
    }
    // Reached only for a value outside the enum, giving an empty name.
    return QString();
}

LoadedDocument loadDocument(const QString& path)
{
    const QFileInfo file(path);
    // A missing file and an unreadable one get different messages.
    if (!file.exists())
        throw failure(QStringLiteral("\"%1\" does not exist").arg(path));
    if (!file.isFile() || !file.isReadable())
        throw failure(QStringLiteral("cannot read \"%1\"").arg(path));
    LoadedDocument loaded;
    loaded.path = path;
    if (looksLikeProject(path)) {
        loaded.kind = DocumentKind::Project;
        loadProject(loaded);
    } else {
        loadContainer(loaded);
    }
    return loaded;
}

LoadedDocument loadPieceDocument(const QString& path, const QString& command)
{
    LoadedDocument loaded = loadDocument(path);
    // The whole file is loaded before a mix file is refused.
    if (loaded.kind == DocumentKind::MixFile)
        throw failure(
            QStringLiteral("\"%1\" is a mix file; %2 needs a project or an interactive file")
                .arg(path, command));
    return loaded;
}
