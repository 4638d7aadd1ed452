/*
 * Reads a piece's description text into a Piece. readDescription cuts the text at its first NUL,
 * parses it into a TagTree, refuses roots and versions it does not read, and hands each child of
 * the root, in order, to Reader. Reader keeps tracks and constraints in a DescriptionGraph and
 * mixes in m_mixes, where a later mix of the same name replaces the earlier one. complete then
 * links constraints to their sons by name, moves the mixes into the piece and removes tracks
 * marked to be ignored together with the constraints they leave pointless, while MixLevels drops
 * or renames levels alongside; last, it moves the elements into the piece. Any refusal resets the
 * piece and yields one sentence.
 */
#include "Description.h"

#include "Container.h"
#include "DescriptionGraph.h"
#include "DescriptionNumbers.h"
#include "TagTree.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace qlisten
{

namespace
{

// A track whose FILE path equals this is taken out of the piece by removeIgnoredTracks.
constexpr std::string_view IGNORE_AUDIO = "::ignore_audio::";
// Prefixed to a constraint's name to form the key the graph holds for it until linkSons has run.
constexpr std::string_view PENDING_PREFIX = "tmp_";
// Versions below OLDEST_VERSION are refused, and so are those whose whole part exceeds
// ENGINE_VERSION: 2.9 is read, 3.0 is not.
constexpr double ENGINE_VERSION = 2.0;
constexpr double OLDEST_VERSION = 0.25;
// The output format code that complete sets when the description gives channels but no code.
constexpr int OGG_VORBIS_FORMAT = 0x510000;
// The interpolation an equaliser gets when it has no INTERPOL.
constexpr int DEFAULT_INTERPOL = 2;
// A file key is kept to its first 128 characters.
constexpr size_t FILE_KEY_LENGTH = 128;
constexpr int NO_COLOR = -1; // an element without COLOR has none

using Body = std::optional<std::string_view>;

// Names, comments and values never hold "<" or ">": the notation could
// not write them back.
bool safeText(std::string_view text)
{
    return text.find_first_of("<>") == std::string_view::npos;
}

// A song key must also be non-empty and must not begin with '/'.
bool safeHeader(std::string_view text)
{
    return safeText(text) && !text.empty() && text.front() != '/';
}

int toInt(Body body)
{
    return body ? descriptionInt(*body) : 0;
}

double toDouble(Body body)
{
    return body ? descriptionDouble(*body) : 0.0;
}

// Limits a pan to -1 to 1: 1.7 becomes 1.0 and -3 becomes -1.0.
double clampPan(double pan)
{
    return pan < -1.0 ? -1.0 : (pan > 1.0 ? 1.0 : pan);
}

std::string quoted(std::string_view text)
{
    std::string result = "\"";
    result.append(text);
    result += '"';
    return result;
}

// A mix as read, its tracks still names; its levels in the order set.
struct ReadMix {
    Mix mix;
    std::unordered_set<std::string> trackNames;

    // Adds a name to the mix's tracks only the first time, so the track list keeps first-mention
    // order without duplicates; returns whether the name was new.
    bool addTrack(std::string_view name)
    {
        auto [it, added] = trackNames.emplace(name);
        if (added)
            mix.tracks.emplace_back(name);
        return added;
    }
};

// The named mixes' own levels while tracks without audio are removed: a
// deleted element's level goes, a renamed one's follows its name.
class MixLevels
{
public:
    // Builds one table per mix from its levels as read; a name set twice keeps the later gain at
    // the place of its first setting.
    explicit MixLevels(std::vector<Mix>& mixes) : m_mixes(mixes), m_tables(mixes.size())
    {
        for (size_t m = 0; m < mixes.size(); ++m)
            for (auto& [name, gain] : mixes[m].levels)
                set(m, name, gain);
    }

    // Only the value goes: the name stays in the table's order, and store skips it.
    void erase(const std::string& name)
    {
        const auto it = m_holders.find(name);
        if (it == m_holders.end())
            return;
        for (size_t m : it->second)
            m_tables[m].values.erase(name);
    }

    void rename(const std::string& from, const std::string& to)
    {
        const auto it = m_holders.find(from);
        if (it == m_holders.end())
            return;
        // Iterated on a copy because set appends to the holder list of the new name, which is this
        // very list when `to` equals `from`.
        const std::vector<size_t> holders = it->second;
        for (size_t m : holders) {
            auto value = m_tables[m].values.find(from);
            // A listed mix may no longer hold the name, having lost it through erase, or may be
            // listed twice after the name was set again.
            if (value == m_tables[m].values.end())
                continue;
            const double gain = value->second;
            // The renamed level moves to the end of the mix's order, unless the mix already had
            // `to`, whose place then stands with the moved gain.
            m_tables[m].values.erase(value);
            set(m, to, gain);
        }
    }

    // One level per name in each mix, in the order first set.
    void store()
    {
        for (size_t m = 0; m < m_mixes.size(); ++m) {
            Table& table = m_tables[m];
            std::vector<std::pair<std::string, double>> levels;
            for (const std::string& name : table.order) {
                auto it = table.values.find(name);
                if (it != table.values.end()) {
                    levels.emplace_back(name, it->second);
                    // Erased once emitted, so a name that appears twice in the order, because it
                    // was set again after an erase, is written only at its first place.
                    table.values.erase(it);
                }
            }
            m_mixes[m].levels = std::move(levels);
        }
    }

private:
    struct Table {
        std::unordered_map<std::string, double> values;
        std::vector<std::string> order;
    };

    void set(size_t m, const std::string& name, double gain)
    {
        // `added` is true only for a name new to this table, so the order and holder lists grow
        // once per name, or again after an erase.
        auto [it, added] = m_tables[m].values.insert_or_assign(name, gain);
        if (added) {
            m_tables[m].order.push_back(name);
            m_holders[name].push_back(m);
        }
    }

    std::vector<Mix>& m_mixes;
    std::vector<Table> m_tables;
    // For each name, the indexes of the mixes whose table took it.
    std::unordered_map<std::string, std::vector<size_t>> m_holders;
};

// The children tracks and constraints share: NAME, COMMENT, LEVELS,
// S_VISIBLE, COLOR, PANO (the last of each counts).
struct ElementFields {
    Body name, comment, visible, color, pan;
    // The LEVELS node itself, read by applyFields once the element exists; NONE when absent.
    int levels = TagTree::NONE;

    // Whether the child was one of these.
    bool take(std::string_view tag, int child, const TagTree& tree)
    {
        if (tag == "NAME")
            name = tree.body(child);
        else if (tag == "COMMENT")
            comment = tree.body(child);
        else if (tag == "LEVELS")
            levels = child;
        else if (tag == "S_VISIBLE")
            visible = tree.body(child);
        else if (tag == "COLOR")
            color = tree.body(child);
        else if (tag == "PANO")
            pan = tree.body(child);
        else
            return false;
        return true;
    }
};

// Reads the root's children one by one into m_piece and m_graph and finishes with complete; each
// refusal goes through fail, which leaves its sentence in `problem` for readDescription.
class Reader
{
public:
    Reader(const TagTree& tree, Piece& piece) : m_tree(tree), m_piece(piece) {}

    // Reads one child of the root; false with `problem` set when the
    // program would stop reading there.
    bool readRootChild(int node);
    // What follows the reading of every child: the output format's
    // default, the sons, the mixes' tracks, the tracks without audio.
    bool complete();

    std::string problem;

private:
    std::string_view header(int node) const { return m_tree.header(node); }
    Body body(int node) const { return m_tree.body(node); }
    bool is(int node, std::string_view name) const { return m_tree.header(node) == name; }
    template <typename Visit> void forChildren(int node, Visit visit) const
    {
        for (int c = m_tree.firstChild(node); c != TagTree::NONE; c = m_tree.nextSibling(c))
            visit(c);
    }

    bool fail(std::string sentence)
    {
        problem = std::move(sentence);
        return false;
    }

    bool readSong(int node);
    bool readTrack(int node);
    bool readConstraint(int node);
    bool readFileKey(int node);
    bool readQlmix(int node);
    bool readSelection(int node);
    bool insertMix(ReadMix read, bool makeDefault);
    void readLevels(int node, Levels& levels) const;
    Format readFormat(int node) const;
    std::optional<EqPoints> readEqual(int node) const;
    bool readDoubles(Body text, std::vector<double>& values, int count) const;
    bool checkNewName(std::string_view what, Body name);
    bool applyFields(const ElementFields& fields, std::string_view what, Element& element);
    bool linkSons();
    void removeIgnoredTracks(MixLevels& levels);

    const TagTree& m_tree;
    Piece& m_piece;
    DescriptionGraph m_graph;
    std::vector<ReadMix> m_mixes;
};

bool Reader::readRootChild(int node)
{
    const std::string_view tag = header(node);
    // Every VERSION overwrites piece.version, so the last one read stands; readDescription has
    // checked a version before Reader runs.
    if (tag == "VERSION") {
        if (!body(node))
            return fail("VERSION holds tags, not a number");
        m_piece.version = toDouble(body(node));
        return true;
    }
    if (tag == "SONG")
        return readSong(node);
    if (tag == "TRCK")
        return readTrack(node);
    if (tag == "CNST")
        return readConstraint(node);
    if (tag == "FKEY")
        return readFileKey(node);
    if (tag == "NCHANNELS") {
        if (!body(node))
            return fail("NCHANNELS holds tags, not a number");
        m_piece.output.channels = toInt(body(node));
        return true;
    }
    // SFORMAT replaces the whole output format, channels included, so NCHANNELS counts only when
    // it comes after SFORMAT.
    if (tag == "SFORMAT") {
        m_piece.output = readFormat(node);
        return true;
    }
    if (tag == "SLCT" || tag == "SLCT_DEF")
        return readSelection(node);
    if (tag == "QLMIX")
        return readQlmix(node);
    if (tag == "MASTERLEVEL") {
        if (!body(node))
            return fail("MASTERLEVEL holds tags, not a number");
        const double level = toDouble(body(node));
        m_piece.masterLevel = level < 0.0 ? 0.0 : level;
        return true;
    }
    if (tag == "PANO") {
        if (!body(node))
            return fail("PANO holds tags, not a number");
        m_piece.masterPan = clampPan(toDouble(body(node)));
        return true;
    }
    // MIXLAW (never read by the program) and anything else pass.
    return true;
}

bool Reader::readSong(int node)
{
    bool ok = true;
    // forChildren cannot be left early, so after the first refusal `ok` makes the remaining visits
    // return at once.
    forChildren(node, [&](int pair) {
        if (!ok)
            return;
        const std::string_view key = header(pair);
        const Body value = body(pair);
        if (!value)
            ok = fail("the song information " + quoted(key) + " holds tags, not text");
        else if (!safeHeader(key) || !safeText(*value))
            ok = fail("the song information " + quoted(key) +
                      " has a key or a value the notation cannot hold");
        if (!ok)
            return;
        // A key already present gets its value replaced in place, keeping the song information in
        // first-mention order.
        for (auto& [k, v] : m_piece.song)
            if (k == key) {
                v = *value;
                return;
            }
        m_piece.song.emplace_back(key, *value);
    });
    return ok;
}

// Whether an element may take the name: given, safe, not taken.
bool Reader::checkNewName(std::string_view what, Body name)
{
    if (!name)
        return fail(std::string(what) + " has no name");
    if (!safeText(*name))
        return fail("the " + std::string(what) + " name " + quoted(*name) +
                    " holds \"<\" or \">\"");
    if (m_graph.taken(*name))
        return fail("the " + std::string(what) + " name " + quoted(*name) +
                    " is taken by another element");
    return true;
}

// The comment, levels, colour and pan an element gets once made; false
// with `problem` set when the comment cannot be kept.
bool Reader::applyFields(const ElementFields& fields, std::string_view what, Element& element)
{
    // Only the comment can be refused; levels, colour and pan are set only when given, so
    // otherwise the values the caller set stay.
    if (fields.comment) {
        if (!safeText(*fields.comment))
            return fail("the comment of " + std::string(what) + " " + quoted(element.name) +
                        " holds \"<\" or \">\"");
        element.comment = *fields.comment;
    }
    if (fields.levels != TagTree::NONE)
        readLevels(fields.levels, element.levels);
    if (fields.color)
        element.color = toInt(fields.color);
    if (fields.pan)
        element.pan = clampPan(toDouble(fields.pan));
    return true;
}

bool Reader::readTrack(int node)
{
    ElementFields fields;
    Body path;
    int formatNode = TagTree::NONE;
    // `stream` stays -1 when no STREAM child is given.
    int date = 0, size = 0, stream = -1;
    forChildren(node, [&](int c) {
        const std::string_view tag = header(c);
        if (fields.take(tag, c, m_tree))
            return;
        if (tag == "DATE")
            date = toInt(body(c));
        else if (tag == "SIZE")
            size = toInt(body(c));
        else if (tag == "STREAM")
            stream = toInt(body(c));
        else if (tag == "FILE")
            path = body(c);
        else if (tag == "SFORMAT")
            formatNode = c;
    });
    const Body& name = fields.name;
    ReadElement read;
    Element& track = read.element;
    track.isTrack = true;
    track.color = NO_COLOR;
    track.date = date;
    if (path) {
        // A track of an outside audio file (never written into an
        // interactive file) keeps what the description says of it; the
        // core has no file to read, and it has no stream.
        if (!name)
            return fail("a track has no name");
        if (!safeText(*path))
            return fail("the audio path of track " + quoted(*name) + " holds \"<\" or \">\"");
        track.size = size >= 0 ? size : 0;
        read.path = std::string(*path);
    } else {
        // The program keeps the size as an unsigned 32-bit count.
        track.size = static_cast<uint32_t>(size);
        track.stream = stream;
    }
    if (!checkNewName("track", name))
        return false;
    track.name = *name;
    if (!applyFields(fields, "track", track))
        return false;
    if (formatNode != TagTree::NONE)
        track.format = readFormat(formatNode);
    // Only the exact text "NO" hides a track.
    if (fields.visible && *fields.visible == "NO")
        track.visible = false;
    m_graph.add(std::move(read));
    return true;
}

bool Reader::readConstraint(int node)
{
    ElementFields fields;
    Body kindWord, implying;
    int min = 0, max = 0;
    // Son names stay as text until linkSons resolves them, so a constraint may list elements read
    // after it.
    std::vector<std::string_view> sons;
    forChildren(node, [&](int c) {
        const std::string_view tag = header(c);
        if (fields.take(tag, c, m_tree))
            return;
        if (tag == "S_CONST")
            kindWord = body(c);
        else if (tag == "SUB_ELT" && body(c))
            sons.push_back(*body(c));
        else if (tag == "S_MIN")
            min = toInt(body(c));
        else if (tag == "S_MAX")
            max = toInt(body(c));
        else if (tag == "S_IMPLY")
            implying = body(c);
    });
    const Body& name = fields.name;
    if (!name)
        return fail("a constraint has no name");
    if (!kindWord)
        return fail("constraint " + quoted(*name) + " has no kind (S_CONST)");
    ReadElement read;
    Element& constraint = read.element;
    constraint.isTrack = false;
    constraint.color = NO_COLOR;
    // "IMPL" without an implying element is a group, as "GRP " (with its
    // blank) is; bounds of -1 stand for 0 and for all the sons.
    if (*kindWord == "GRP " || (*kindWord == "IMPL" && !implying)) {
        constraint.constKind = CONST_GROUP;
        constraint.min = min == -1 ? 0 : min;
        // With 3 sons, S_MAX -1 gives 3; S_MIN and S_MAX are kept only for groups.
        constraint.max = max == -1 ? static_cast<int>(sons.size()) : max;
    } else if (*kindWord == "IMPL") {
        constraint.constKind = CONST_IMPLICATION;
        // `implying` is present here, because an IMPL without it took the group branch above.
        constraint.implying = *implying;
    } else if (*kindWord == "EQUIV") {
        constraint.constKind = CONST_EQUIVALENCE;
    } else {
        return fail("constraint " + quoted(*name) + " is of an unknown kind " + quoted(*kindWord));
    }
    if (!checkNewName("constraint", name))
        return false;
    constraint.name = *name;
    const Body& visible = fields.visible;
    // Any visibility word starting with N or n hides a constraint.
    if (visible && !visible->empty() && (visible->front() == 'N' || visible->front() == 'n'))
        constraint.visible = false;
    // Until its sons are linked, the constraint's record holds a name of
    // its own in the registry.
    std::string pendingKey = std::string(PENDING_PREFIX) + constraint.name;
    // Refused when the graph already counts that key as taken, for example by an element named
    // "tmp_x" read before constraint "x".
    if (m_graph.taken(pendingKey))
        return fail("constraint " + quoted(*name) + " cannot be made while an element is named " +
                    quoted(pendingKey));
    if (!applyFields(fields, "constraint", constraint))
        return false;
    read.sonNames = std::move(sons);
    m_graph.add(std::move(read));
    // linkSons releases every held key once all sons are linked.
    m_graph.holdPendingKey(std::move(pendingKey));
    return true;
}

bool Reader::readFileKey(int node)
{
    const Body key = body(node);
    if (!key)
        return fail("FKEY holds tags, not a key");
    if (!safeText(*key))
        return fail("FKEY holds \"<\" or \">\"");
    // substr keeps at most FILE_KEY_LENGTH characters, and the whole key when it is shorter.
    m_piece.fileKey = std::string(key->substr(0, FILE_KEY_LENGTH));
    return true;
}

void Reader::readLevels(int node, Levels& levels) const
{
    // Steps missing from LEVELS keep the values `levels` already had; a step tag without text
    // reads as 0.
    forChildren(node, [&](int c) {
        if (is(c, "LMIX"))
            levels.stepMin = toInt(body(c));
        else if (is(c, "LMAX"))
            levels.stepMax = toInt(body(c));
        else if (is(c, "LDEF"))
            levels.defaultStep = toInt(body(c));
    });
}

Format Reader::readFormat(int node) const
{
    // Starts from a default Format, so a missing child leaves that field at its default rather
    // than at a previous value.
    Format format;
    forChildren(node, [&](int c) {
        if (is(c, "MFORMAT"))
            format.code = toInt(body(c));
        else if (is(c, "MCHANNELS"))
            format.channels = toInt(body(c));
        else if (is(c, "MBITS"))
            format.bits = toInt(body(c));
        else if (is(c, "MRATE"))
            format.rate = toDouble(body(c));
    });
    return format;
}

// Exactly `count` numbers separated by blanks, nothing but blanks after.
bool Reader::readDoubles(Body text, std::vector<double>& values, int count) const
{
    if (!text)
        return false;
    std::string_view rest = *text;
    // Sized up front; readEqual has already bounded count by the text's length.
    values.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        size_t used = 0;
        values[static_cast<size_t>(i)] = descriptionDouble(rest, &used);
        // `used` counts the characters descriptionDouble consumed; 0 means it found no number, and
        // the whole read fails.
        if (used == 0)
            return false;
        rest.remove_prefix(used);
    }
    while (!rest.empty() &&
           (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n' ||
            rest.front() == '\r'))
        rest.remove_prefix(1);
    // Leftover text other than blanks fails the read, so a FREQ holding more numbers than NBFREQ
    // says is refused.
    return rest.empty();
}

// An equaliser, or nothing when it is incomplete (the mix keeps the one it
// had).
std::optional<EqPoints> Reader::readEqual(int node) const
{
    // NBFREQ, FREQ and AMPL are required; INTERPOL is optional.
    const int countNode = m_tree.child(node, "NBFREQ");
    const int freqNode = m_tree.child(node, "FREQ");
    const int amplNode = m_tree.child(node, "AMPL");
    const int interpolNode = m_tree.child(node, "INTERPOL");
    if (countNode == TagTree::NONE || freqNode == TagTree::NONE || amplNode == TagTree::NONE)
        return std::nullopt;
    const int count = toInt(body(countNode));
    // A count beyond the text's length cannot be honest.
    if (count < 1 || !body(freqNode) || static_cast<size_t>(count) > body(freqNode)->size())
        return std::nullopt;
    EqPoints eq;
    if (!readDoubles(body(freqNode), eq.freq, count) || !readDoubles(body(amplNode), eq.ampl, count))
        return std::nullopt;
    eq.interpol = interpolNode != TagTree::NONE ? toInt(body(interpolNode)) : DEFAULT_INTERPOL;
    return eq;
}

bool Reader::readQlmix(int node)
{
    const int nameNode = m_tree.child(node, "NAME");
    if (nameNode == TagTree::NONE || !body(nameNode))
        return fail("a mix (QLMIX) has no name");
    if (!safeText(*body(nameNode)))
        return fail("the mix name " + quoted(*body(nameNode)) + " holds \"<\" or \">\"");
    ReadMix read;
    read.mix.name = *body(nameNode);
    // DEFAULT counts only with the exact text "YES"; like EQUAL, MASTERLEVEL and PANO, the last
    // one given wins, and an incomplete EQUAL leaves the equaliser as it was.
    bool isDefault = false;
    forChildren(node, [&](int c) {
        if (is(c, "DEFAULT")) {
            isDefault = body(c) && *body(c) == "YES";
        } else if (is(c, "EQUAL")) {
            if (auto eq = readEqual(c))
                read.mix.equalizer = std::move(eq);
        } else if (is(c, "MASTERLEVEL")) {
            const double level = toDouble(body(c));
            read.mix.masterLevel = level < 0.0 ? 0.0 : level;
        } else if (is(c, "PANO")) {
            read.mix.masterPan = clampPan(toDouble(body(c)));
        }
    });
    // Tracks first, then the other elements' levels, whatever their order.
    for (const std::string_view entry : {std::string_view("S_TRACK"), std::string_view("S_ELT")})
        forChildren(node, [&](int c) {
            if (!is(c, entry))
                return;
            const int eltName = m_tree.child(c, "NAME");
            // Entries without a NAME text are skipped silently.
            if (eltName == TagTree::NONE || !body(eltName))
                return;
            const std::string_view name = *body(eltName);
            // Only S_TRACK names join the track list; both kinds add their LEVEL, and MixLevels
            // later keeps one level per name.
            if (entry == "S_TRACK")
                read.addTrack(name);
            const int level = m_tree.child(c, "LEVEL");
            if (level != TagTree::NONE)
                read.mix.levels.emplace_back(name, toDouble(body(level)));
        });
    return insertMix(std::move(read), isDefault);
}

bool Reader::readSelection(int node)
{
    const int nameNode = m_tree.child(node, "NAME");
    if (nameNode == TagTree::NONE || !body(nameNode))
        return fail("a selection (" + std::string(header(node)) + ") has no name");
    if (!safeText(*body(nameNode)))
        return fail("the selection name " + quoted(*body(nameNode)) + " holds \"<\" or \">\"");
    ReadMix read;
    read.mix.name = *body(nameNode);
    forChildren(node, [&](int c) {
        if (is(c, "S_TRACK")) {
            // The track's name is the body, or its NAME child's.
            Body track = body(c);
            // An S_TRACK with children takes its name only from NAME, and its own text is then not
            // used.
            if (m_tree.hasChildren(c)) {
                const int n = m_tree.child(c, "NAME");
                track = n != TagTree::NONE ? body(n) : std::nullopt;
            }
            if (track)
                read.addTrack(*track);
        } else if (is(c, "EQUAL")) {
            if (auto eq = readEqual(c))
                read.mix.equalizer = std::move(eq);
        }
    });
    if (read.mix.tracks.empty())
        return fail("the selection " + quoted(read.mix.name) + " names no track");
    // SLCT_DEF, unlike SLCT, makes the selection the default mix.
    return insertMix(std::move(read), is(node, "SLCT_DEF"));
}

// A mix of a name already read replaces it; the first mix becomes the
// default, and so does one that says so.
bool Reader::insertMix(ReadMix read, bool makeDefault)
{
    int& defaultMix = m_piece.defaultMix;
    for (size_t i = 0; i < m_mixes.size(); ++i)
        if (m_mixes[i].mix.name == read.mix.name) {
            // Removing the old mix shifts later indexes down: with [A, B, C] and C the default, a
            // new B leaves C default at index 1 and goes to index 2; with B the default, A becomes
            // the default unless the new B asks to be it.
            const bool wasDefault = defaultMix == static_cast<int>(i);
            m_mixes.erase(m_mixes.begin() + static_cast<std::ptrdiff_t>(i));
            if (wasDefault)
                defaultMix = m_mixes.empty() ? -1 : 0;
            else if (defaultMix > static_cast<int>(i))
                --defaultMix;
            break;
        }
    m_mixes.push_back(std::move(read));
    // A negative defaultMix, as after removing the only mix, is taken as no default, so the
    // appended mix becomes it.
    if (defaultMix < 0 || makeDefault)
        defaultMix = static_cast<int>(m_mixes.size() - 1);
    return true;
}

bool Reader::linkSons()
{
    // A copy of the numbering, iterated while links are made.
    const std::vector<int32_t> constraints = m_graph.numbered();
    for (int32_t id : constraints) {
        ReadElement& constraint = m_graph.at(id);
        if (constraint.element.isTrack)
            continue;
        // Indexes already linked to this constraint, used to refuse a son listed twice.
        std::unordered_set<int> linked;
        for (std::string_view son : constraint.sonNames) {
            const std::string& name = constraint.element.name;
            // A pending record's key ("tmp_" + a constraint's name) is
            // no element.
            if (m_graph.isPendingKey(son))
                return fail("constraint " + quoted(name) + " lists " + quoted(son) +
                            ", the name its reader keeps for a constraint's sons");
            const int s = m_graph.find(son);
            if (s == DescriptionGraph::NONE)
                return fail("constraint " + quoted(name) + " lists " + quoted(son) +
                            ", which is no element of the piece");
            if (!linked.insert(s).second)
                return fail("constraint " + quoted(name) + " lists " + quoted(son) + " twice");
            m_graph.link(id, s);
        }
        // Cleared once linked: from here on the graph's links are the constraint's sons.
        constraint.sonNames.clear();
        constraint.sonNames.shrink_to_fit();
    }
    // Released only after every constraint is linked, so a son named like any pending key is
    // refused whichever constraint was read first.
    m_graph.releasePendingKeys();
    // A constraint among its own descendants has no place in a tree.
    const int looped = m_graph.constraintOnCycle();
    if (looped != DescriptionGraph::NONE)
        return fail("constraint " + quoted(m_graph.at(looped).element.name) +
                    " is among its own sons");
    return true;
}

// Tracks kept without audio leave the piece, and with them the hidden
// groups left with one son and the implications left without sons or
// without their implying element.
void Reader::removeIgnoredTracks(MixLevels& levels)
{
    // Names are gathered before any removal; each is looked up again below, and one no longer
    // found is skipped.
    std::vector<std::string> ignored;
    for (int32_t id : m_graph.numbered()) {
        const ReadElement& e = m_graph.at(id);
        if (e.element.isTrack && e.path && *e.path == IGNORE_AUDIO)
            ignored.push_back(e.element.name);
    }
    // Every rename the graph makes during a removal is passed to MixLevels, so each mix's level
    // follows the element's new name.
    const auto renamed = [&levels](const std::string& from, const std::string& to) {
        levels.rename(from, to);
    };
    for (const std::string& name : ignored) {
        const int track = m_graph.find(name);
        if (track == DescriptionGraph::NONE)
            continue;
        // Looked at afterwards in the program's order: the implications it
        // implied (last first), then its fathers (last first). By name: a
        // deletion may rename a constraint.
        std::vector<std::string> fathers;
        const std::vector<int> implications = m_graph.implicationsFrom(name);
        for (auto it = implications.rbegin(); it != implications.rend(); ++it)
            fathers.push_back(m_graph.at(*it).element.name);
        const std::vector<int> own = m_graph.fathers(track);
        for (auto it = own.rbegin(); it != own.rend(); ++it)
            fathers.push_back(m_graph.at(*it).element.name);
        m_graph.detachFromFathers(track);
        levels.erase(name);
        m_graph.remove(track, renamed);
        // Only the collected fathers and implications are looked at: a constraint removed here
        // does not lead to its own fathers being checked.
        for (const std::string& fatherName : fathers) {
            const int father = m_graph.find(fatherName);
            if (father == DescriptionGraph::NONE || m_graph.at(father).element.isTrack)
                continue;
            const Element& f = m_graph.at(father).element;
            const int sons = m_graph.sonCount(father);
            // Example: a hidden group with sons a and b that loses a is removed; a visible one
            // stays with b alone.
            const bool lonelyHiddenGroup = f.constKind == CONST_GROUP && !f.visible && sons == 1;
            const bool emptyImplication =
                f.constKind == CONST_IMPLICATION && (sons == 0 || f.implying == name);
            if (lonelyHiddenGroup || emptyImplication) {
                levels.erase(fatherName);
                m_graph.remove(father, renamed);
            }
        }
    }
}

bool Reader::complete()
{
    Format& output = m_piece.output;
    // Only a description giving channels but no format code gets the default format, with 16 bits
    // at 44100 Hz.
    if (output.code == 0 && output.channels > 0) {
        output.code = OGG_VORBIS_FORMAT;
        output.bits = 16;
        output.rate = 44100.0;
    }
    // Sons must be linked before any removal, since removeIgnoredTracks reads fathers and son
    // counts from the links.
    if (!linkSons())
        return false;
    m_piece.mixes.reserve(m_mixes.size());
    for (ReadMix& read : m_mixes)
        m_piece.mixes.push_back(std::move(read.mix));
    m_mixes.clear();
    // Built only after every mix is in m_piece.mixes, since it holds a reference to that vector
    // and indexes into it; nothing is added to the vector afterwards.
    MixLevels levels(m_piece.mixes);
    removeIgnoredTracks(levels);
    // Written back after the removals, so the levels of removed elements are gone and renamed ones
    // carry their new names.
    levels.store();
    // A mix's names that are no tracks are dropped: groups, and names
    // the piece does not have.
    for (Mix& mix : m_piece.mixes) {
        std::vector<std::string> tracks;
        for (std::string& name : mix.tracks) {
            const int id = m_graph.find(name);
            if (id != DescriptionGraph::NONE && m_graph.at(id).element.isTrack)
                tracks.push_back(std::move(name));
        }
        mix.tracks = std::move(tracks);
    }
    // Sons by name, all named before any element moves into the piece.
    for (int32_t id : m_graph.numbered())
        if (!m_graph.at(id).element.isTrack)
            for (int son : m_graph.sons(id))
                m_graph.at(id).element.sons.push_back(m_graph.at(son).element.name);
    m_piece.elements.reserve(m_graph.numbered().size());
    for (int32_t id : m_graph.numbered())
        m_piece.elements.push_back(std::move(m_graph.at(id).element));
    return true;
}

// Parts are counted from 1: the root's first child is part 1.
std::string partText(size_t index, std::string_view tag)
{
    return "part " + std::to_string(index + 1) + " of the description (" + std::string(tag) + ")";
}

} // namespace

bool readDescription(std::string_view text, Piece& piece, std::string& error)
{
    // Reset first, and again by fail on every refusal, so a failed read leaves an empty piece.
    piece = Piece{};
    // The output rate starts at 44100 even when no format is given.
    piece.output.rate = 44100.0;
    error.clear();
    const auto fail = [&](std::string sentence) {
        piece = Piece{};
        error = std::move(sentence);
        return false;
    };
    // Text after the first NUL is ignored; with no NUL, find gives npos and substr keeps all of
    // it.
    text = text.substr(0, text.find('\0'));
    if (text.size() > MAX_DESCRIPTION_SIZE)
        return fail("the description is longer than " +
                    std::to_string(MAX_DESCRIPTION_SIZE / (1024 * 1024)) + " MB");
    TagTree tree;
    if (!tree.parse(text))
        return fail("the description is damaged: its text holds no complete tagged element");
    const std::string_view root = tree.header(TagTree::ROOT);
    if (root == "YVRA_MIX")
        return fail("the description is a mix file's (YVRA_MIX), not a piece's");
    if (root != "YVRA" && root != "QUELM" && root != "QUELM-2.0")
        return fail("the description's root is " + quoted(root) + ", not a piece's (QUELM-2.0)");
    const int versionNode = tree.child(TagTree::ROOT, "VERSION");
    const Body versionText = versionNode != TagTree::NONE ? tree.body(versionNode) : std::nullopt;
    if (!versionText)
        return fail("the description has no version");
    const double version = descriptionDouble(*versionText);
    if (version < OLDEST_VERSION)
        return fail("the description's version " + quoted(*versionText) +
                    " is older than any this player reads");
    if (std::floor(version) > ENGINE_VERSION)
        return fail("the description's version " + quoted(*versionText) +
                    " is newer than this player reads (2.x at most)");
    piece.version = version;
    Reader reader(tree, piece);
    size_t index = 0;
    // `index` counts the root's children as they are read, for the part number in the refusal
    // sentence.
    for (int c = tree.firstChild(TagTree::ROOT); c != TagTree::NONE; c = tree.nextSibling(c), ++index)
        if (!reader.readRootChild(c))
            return fail(partText(index, tree.header(c)) + " is refused: " + reader.problem);
    if (!reader.complete())
        return fail("the description is refused: " + reader.problem);
    piece.index();
    return true;
}

} // namespace qlisten
