// The tagged description writer.
#include "Quelmlibexportdesc.h"

#include "KDescription.h"
#include "KEltWalk.h"
#include "KEqualization.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KStreamFormat.h"
#include "KThread.h"
#include "KXmlObject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Numbers are written the same whatever the user's locale: "%f" with a dot.
std::string decimal(double value)
{
    char text[G_ASCII_DTOSTR_BUF_SIZE];
    g_ascii_formatd(text, sizeof text, "%f", value);
    return text;
}

// Gains of levels: "%f" keeps six decimals, too few for the quietest steps
// to read back as the step they came from; nine keep every step apart.
std::string gainText(double value)
{
    char text[G_ASCII_DTOSTR_BUF_SIZE];
    g_ascii_formatd(text, sizeof text, "%.9f", value);
    return text;
}

std::string integer(long value)
{
    return std::to_string(value);
}

// Collects the children of one node; the first failure sticks.
class NodeBuilder
{
public:
    explicit NodeBuilder(const char* header) : m_node(newXmlObject(header, nullptr)) {}
    ~NodeBuilder() { freeXmlObject(m_node); }
    NodeBuilder(const NodeBuilder&) = delete;
    NodeBuilder& operator=(const NodeBuilder&) = delete;

    NodeBuilder& leaf(const char* header, const std::string& body)
    {
        return leaf(header, body.c_str());
    }
    NodeBuilder& leaf(const char* header, const char* body)
    {
        if (m_node && addXmlLeaf(m_node, header, body) != 1)
            fail();
        return *this;
    }
    // Takes the child over; a null child fails the node.
    NodeBuilder& child(XmlObject* child)
    {
        if (!child)
            fail();
        else if (m_node && addXmlChild(m_node, child) != 1) {
            freeXmlObject(child);
            fail();
        } else if (!m_node)
            freeXmlObject(child);
        return *this;
    }
    // The node, or null when a child failed; the builder lets it go.
    XmlObject* take()
    {
        XmlObject* node = m_node;
        m_node = nullptr;
        return node;
    }

private:
    void fail()
    {
        freeXmlObject(m_node);
        m_node = nullptr;
    }
    XmlObject* m_node;
};

XmlObject* buildLevelsNode(const KLevel* level)
{
    NodeBuilder node("LEVELS");
    node.leaf("LMIX", integer(level->stepMin))
        .leaf("LMAX", integer(level->stepMax))
        .leaf("LDEF", integer(level->defaultStep));
    return node.take();
}

XmlObject* buildSongNode(KFile* file)
{
    NodeBuilder node("SONG");
    int count = 0;
    char** pairs = getSongInfoList(file, &count);
    for (int i = 0; i + 1 < count; i += 2)
        node.leaf(pairs[i], pairs[i + 1]);
    qlx_free(pairs);
    return node.take();
}

// Which elements a description holds. Constraints of the kinds 12 and 13
// are never written, and with leaveOutEmpty set neither is a constraint
// without any written son (so that emptiness climbs up the tree). A node
// only names elements the description holds: a father never lists a son
// that is left out, and a mix never stores a level of one.
class WrittenElements
{
public:
    WrittenElements(KFile* file, bool leaveOutEmpty) : m_file(file), m_leaveOutEmpty(leaveOutEmpty)
    {
    }
    bool has(KElt* elt)
    {
        if (!elt)
            return false;
        auto found = m_state.find(elt);
        if (found != m_state.end())
            return found->second == State::Written;
        if (elt->kind == QLX_ELT_TRACK)
            return true;
        KConstChunk* chunk = constChunkOf(elt);
        if (!chunk || (chunk->kind != QLX_CONST_GRP && chunk->kind != QLX_CONST_IMPL &&
                       chunk->kind != QLX_CONST_EQUIV)) {
            m_state[elt] = State::LeftOut;
            return false;
        }
        if (!m_leaveOutEmpty)
            return true;
        // Marked first, so that a cycle in a damaged graph ends here.
        m_state[elt] = State::LeftOut;
        bool written = false;
        for (GSList* s = chunk->sons; s && !written; s = s->next)
            written = has(static_cast<KElt*>(s->data));
        m_state[elt] = written ? State::Written : State::LeftOut;
        return written;
    }
    bool has(const char* name) { return has(getElt(m_file, name)); }

private:
    enum class State { Written, LeftOut };
    KFile* m_file;
    bool m_leaveOutEmpty;
    std::unordered_map<KElt*, State> m_state;
};

XmlObject* buildTrackNode(KElt* elt)
{
    KTrackChunk* chunk = trackChunkOf(elt);
    NodeBuilder node("TRCK");
    node.leaf("NAME", elt->name);
    if (elt->comment)
        node.leaf("COMMENT", elt->comment);
    node.leaf("SIZE", integer(chunk->size)).leaf("DATE", integer(chunk->date));
    if (chunk->stream >= 0)
        node.leaf("STREAM", integer(chunk->stream));
    else if (chunk->audioPath)
        node.leaf("FILE", chunk->audioPath);
    if (chunk->format)
        node.child(buildFormatNode(chunk->format));
    NodeBuilder position("POSITION");
    const double* p = chunk->position;
    position.leaf("POS_X", decimal(p ? p[0] : 0.0))
        .leaf("POS_Y", decimal(p ? p[1] : 0.0))
        .leaf("POS_Z", decimal(p ? p[2] : 0.0));
    node.child(position.take());
    return node.take();
}

// A constraint the description holds; null on failure.
XmlObject* buildConstNode(KElt* elt, WrittenElements& written)
{
    KConstChunk* chunk = constChunkOf(elt);
    NodeBuilder node("CNST");
    node.leaf("NAME", elt->name);
    if (elt->comment)
        node.leaf("COMMENT", elt->comment);
    std::unordered_set<KElt*> listed;
    for (GSList* s = chunk->sons; s; s = s->next) {
        auto* son = static_cast<KElt*>(s->data);
        if (written.has(son) && listed.insert(son).second)
            node.leaf("SUB_ELT", son->name);
    }
    if (chunk->kind == QLX_CONST_GRP) {
        const int* bounds = static_cast<int*>(chunk->params);
        node.leaf("S_CONST", "GRP ")
            .leaf("S_MIN", integer(bounds ? bounds[0] : 0))
            .leaf("S_MAX", integer(bounds ? bounds[1] : 0));
    } else if (chunk->kind == QLX_CONST_IMPL) {
        node.leaf("S_CONST", "IMPL").leaf("S_IMPLY", static_cast<char*>(chunk->params));
    } else {
        node.leaf("S_CONST", "EQUIV");
    }
    return node.take();
}

// The node of an element the description holds; null on failure.
XmlObject* buildEltNode(KElt* elt, WrittenElements& written)
{
    XmlObject* node =
        elt->kind == QLX_ELT_TRACK ? buildTrackNode(elt) : buildConstNode(elt, written);
    if (!node)
        return nullptr;
    if (addXmlChild(node, buildLevelsNode(elt->level)) != 1 ||
        addXmlLeaf(node, "S_VISIBLE", elt->visible ? "YES" : "NO") != 1 ||
        addXmlLeaf(node, "COLOR", integer(elt->color).c_str()) != 1 ||
        addXmlLeaf(node, "PANO", decimal(elt->pan).c_str()) != 1) {
        freeXmlObject(node);
        return nullptr;
    }
    return node;
}

} // namespace

XmlObject* buildFormatNode(const KStreamFormat* format)
{
    NodeBuilder node("SFORMAT");
    if (format->format != 0)
        node.leaf("MFORMAT", integer(format->format));
    if (format->channels >= 0)
        node.leaf("MCHANNELS", integer(format->channels));
    if (format->rate >= 0.0)
        node.leaf("MRATE", decimal(format->rate));
    if (format->bits >= 0)
        node.leaf("MBITS", integer(format->bits));
    return node.take();
}

XmlObject* buildEqualNode(KEqualization* eq)
{
    if (!eq)
        return nullptr;
    KMutex_lock(eq->lock, __FILE__, __LINE__);
    std::string freq, ampl;
    for (int i = 0; i < eq->count; ++i) {
        freq += (i ? " " : "") + decimal(eq->freq[i]);
        ampl += (i ? " " : "") + decimal(eq->ampl[i]);
    }
    NodeBuilder node("EQUAL");
    node.leaf("NBFREQ", integer(eq->count))
        .leaf("INTERPOL", integer(eq->interpol))
        .leaf("FREQ", freq)
        .leaf("AMPL", ampl);
    KMutex_unlock(eq->lock, __FILE__, __LINE__);
    return node.take();
}

namespace {

XmlObject* buildQlmixNodeOf(KFile* file, KMix* mix, bool isDefault, WrittenElements& written)
{
    if (!mix || !mix->name)
        return nullptr;
    NodeBuilder node("QLMIX");
    node.leaf("DEFAULT", isDefault ? "YES" : "NO").leaf("NAME", mix->name);
    // Every selected track, with its level when one is stored; then the
    // other stored levels.
    for (GSList* t = mix->tracks; t; t = t->next) {
        auto* track = static_cast<KTrackChunk*>(t->data);
        if (!track || !track->elt)
            continue;
        NodeBuilder entry("S_TRACK");
        entry.leaf("NAME", track->elt->name);
        double level = getMixEltLevel(mix, track->elt->name);
        if (level >= 0.0)
            entry.leaf("LEVEL", gainText(level));
        node.child(entry.take());
    }
    // Levels by element name, and only those of elements the description
    // holds: a level left behind by a deleted element would pass to any
    // later element of that name.
    std::vector<std::pair<const char*, double>> levels;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, mix->levels);
    while (g_hash_table_iter_next(&it, &key, &value))
        levels.emplace_back(static_cast<const char*>(key), *static_cast<double*>(value));
    std::sort(levels.begin(), levels.end(),
              [](const auto& a, const auto& b) { return strcmp(a.first, b.first) < 0; });
    for (const auto& [name, level] : levels) {
        KElt* elt = getElt(file, name);
        if (!written.has(elt))
            continue;
        bool track = elt->kind == QLX_ELT_TRACK;
        if (track && mixHasTrack(mix, name))
            continue;
        NodeBuilder entry(track ? "S_TRACK" : "S_ELT");
        entry.leaf("NAME", name).leaf("LEVEL", gainText(level));
        node.child(entry.take());
    }
    if (mix->equalizer)
        node.child(buildEqualNode(mix->equalizer));
    node.leaf("MASTERLEVEL", gainText(mix->masterLevel)).leaf("PANO", decimal(mix->masterPan));
    return node.take();
}

} // namespace

XmlObject* buildQlmixNode(KFile* file, KMix* mix, bool isDefault)
{
    WrittenElements written(file, false);
    return buildQlmixNodeOf(file, mix, isDefault, written);
}

XmlObject* buildDescTree(KFile* file, int regenerateKey)
{
    if (!file)
        return nullptr;
    if ((regenerateKey || !file->fileKey) && !generateFileKey(file))
        return nullptr;
    NodeBuilder root("QUELM-2.0");
    root.leaf("VERSION", decimal(getEngineVersion()))
        .leaf("FKEY", file->fileKey)
        .child(buildFormatNode(file->format))
        .leaf("MASTERLEVEL", gainText(file->masterLevel))
        .leaf("PANO", decimal(file->masterPan))
        .child(buildSongNode(file));
    WrittenElements written(file, regenerateKey != 0);
    KMix* defaultMix = getDefaultMix(file->mixes);
    int mixCount = 0;
    char** mixNames = listMixNames(file, &mixCount);
    for (int i = 0; i < mixCount; ++i) {
        KMix* mix = getNamedMix(file->mixes, mixNames[i]);
        root.child(buildQlmixNodeOf(file, mix, mix == defaultMix, written));
    }
    qlx_free(mixNames);
    // Elements in the order of their numbers: reading them back numbers
    // them the same way.
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (written.has(elt))
            root.child(buildEltNode(elt, written));
    }
    return root.take();
}

char* writeDescText(KFile* file)
{
    if (!file)
        return nullptr;
    // The walk repairs what it can; what it reports does not stop the writing.
    checkElts(file);
    XmlObject* tree = buildDescTree(file, 1);
    char* text = serializeXmlObject(nullptr, tree);
    freeXmlObject(tree);
    return text;
}

XmlObject* buildMixTree(KFile* file, const char* mixName, const char* rootHeader)
{
    KMix* mix = file ? getNamedMix(file->mixes, mixName) : nullptr;
    if (!mix || !rootHeader)
        return nullptr;
    NodeBuilder root(rootHeader);
    root.leaf("VERSION", decimal(getEngineVersion()));
    if (file->fileKey)
        root.leaf("FKEY", file->fileKey);
    root.child(buildQlmixNode(file, mix, mix == getDefaultMix(file->mixes)));
    return root.take();
}
