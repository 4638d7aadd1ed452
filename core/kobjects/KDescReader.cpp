// The tagged description reader: documents, and the mixes of mix files.
#include "KConstraints.h"
#include "KDescription.h"
#include "KEltWalk.h"
#include "KEqualization.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KStreamFormat.h"
#include "KTrace.h"
#include "KTrackAudio.h"
#include "KXmlObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int FILE_KEY_LENGTH = 128;
constexpr double OLDEST_VERSION = 0.25;

// Numbers are read the same whatever the user's locale.
double toDouble(const char* text)
{
    // A null body reads as 0.0, and so does text that has no leading number.
    return text ? g_ascii_strtod(text, nullptr) : 0.0;
}

// atoi gives 0 both for a null body and for text without a leading number, so a missing value and
// a literal 0 read the same.
int toInt(const char* text)
{
    return text ? atoi(text) : 0;
}

// A node without a header matches no tag. The comparison is exact and case-sensitive.
bool is(const XmlObject* node, const char* header)
{
    return node->header && strcmp(node->header, header) == 0;
}

// Values outside [-1, 1] are pinned to the nearest bound: 1.7 gives 1.0 and -3 gives -1.0.
double clampPan(double pan)
{
    return pan < -1.0 ? -1.0 : (pan > 1.0 ? 1.0 : pan);
}

// A level record from a LEVELS node: steps LMIX, LMAX, LDEF; the current
// step starts at the default one.
void readLevels(const XmlObject* node, KLevel* level)
{
    // Unknown children are ignored, and a repeated tag lets its last value win. A step that is
    // missing from the node keeps whatever the record held before.
    for (int i = 0; i < node->childCount; ++i) {
        const XmlObject* c = node->children[i];
        if (is(c, "LMIX"))
            level->stepMin = toInt(c->body);
        else if (is(c, "LMAX"))
            level->stepMax = toInt(c->body);
        else if (is(c, "LDEF"))
            level->defaultStep = toInt(c->body);
    }
    // Gains are derived only after every child has been read, so LDEF may come before or after
    // LMIX and LMAX.
    level->defaultGain = gainOfStep(level->defaultStep);
    level->step = level->defaultStep;
    level->gain = gainOfStep(level->step);
    level->effectiveGain = level->gain;
}

// A format record from an SFORMAT node; null on memory failure.
KStreamFormat* readFormat(const XmlObject* node)
{
    // A failed allocation ends the loop through the format test, and the null is returned as it
    // is.
    KStreamFormat* format = newStreamFormat();
    for (int i = 0; format && i < node->childCount; ++i) {
        const XmlObject* c = node->children[i];
        if (is(c, "MFORMAT"))
            format->format = toInt(c->body);
        else if (is(c, "MCHANNELS"))
            format->channels = toInt(c->body);
        else if (is(c, "MBITS"))
            format->bits = toInt(c->body);
        else if (is(c, "MRATE"))
            format->rate = toDouble(c->body);
    }
    return format;
}

// Exactly count doubles separated by blanks; false otherwise.
bool readDoubles(const char* text, double* values, int count)
{
    if (!text)
        return false;
    const char* cursor = text;
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // g_ascii_strtod skips leading blanks itself. Example: "100 200 " with count 2 gives 100,
        // 200 and true. "100" with count 2 fails, because the second read leaves end equal to
        // cursor.
        values[i] = g_ascii_strtod(cursor, &end);
        if (end == cursor)
            return false;
        cursor = end;
    }
    // Trailing blanks are allowed, but any other leftover text fails the read, such as a third
    // number when count is 2.
    while (*cursor == ' ' || *cursor == '\t' || *cursor == '\n' || *cursor == '\r')
        ++cursor;
    return *cursor == '\0';
}

// An equaliser from an EQUAL node, or null when it is incomplete.
KEqualization* readEqual(const XmlObject* node)
{
    const XmlObject* countNode = findXmlChild(node, "NBFREQ");
    const XmlObject* freqNode = findXmlChild(node, "FREQ");
    const XmlObject* amplNode = findXmlChild(node, "AMPL");
    const XmlObject* interpolNode = findXmlChild(node, "INTERPOL");
    // NBFREQ, FREQ and AMPL are all required, and INTERPOL is optional.
    if (!countNode || !freqNode || !amplNode)
        return nullptr;
    int count = toInt(countNode->body);
    // A count far beyond the text's length cannot be honest.
    if (count < 1 || !freqNode->body || static_cast<size_t>(count) > strlen(freqNode->body))
        return nullptr;
    // Both buffers are freed below on every path, once the equaliser has been built or refused.
    auto* freq = static_cast<double*>(qlx_malloc(sizeof(double) * count));
    auto* ampl = static_cast<double*>(qlx_malloc(sizeof(double) * count));
    KEqualization* eq = nullptr;
    if (freq && ampl && readDoubles(freqNode->body, freq, count) &&
        readDoubles(amplNode->body, ampl, count))
        eq = newEqualizationFrom(freq, ampl, count);
    // The interpolation is set only on an equaliser that was built. Without INTERPOL it keeps the
    // value newEqualizationFrom gave it.
    if (eq && interpolNode)
        eq->interpol = toInt(interpolNode->body);
    qlx_free(freq);
    qlx_free(ampl);
    return eq;
}

// Mixes being read hold track names (qlx_malloc) until they are bound to
// the tracks; a mix dropped before that frees them here.
void freeMixWithNames(KMix* mix)
{
    if (!mix)
        return;
    // The index is dropped and the list emptied before freeMix runs, so freeMix sees a mix with no
    // tracks.
    forgetMixIndex(mix);
    g_slist_free_full(mix->tracks, qlx_free);
    mix->tracks = nullptr;
    mix->trackCount = 0;
    freeMix(mix);
}

bool appendTrackName(KMix* mix, const char* name)
{
    char* copy = qlx_strdup(name);
    if (!copy)
        return false;
    // A list of names has no lookup by track.
    forgetMixIndex(mix);
    // Names are kept in document order. g_slist_append walks the whole list, so adding n names
    // costs time quadratic in n.
    mix->tracks = g_slist_append(mix->tracks, copy);
    mix->trackCount++;
    return true;
}

bool mixHasTrackName(const KMix* mix, const char* name)
{
    // This is a linear scan by string equality. It keeps each track name once per mix.
    for (GSList* t = mix->tracks; t; t = t->next)
        if (strcmp(static_cast<char*>(t->data), name) == 0)
            return true;
    return false;
}

// A named mix from a QLMIX node; null when it has no name.
KMix* readQlmix(const XmlObject* node, bool* isDefault)
{
    // Without a NAME body the node yields nothing, and *isDefault is left untouched.
    const XmlObject* nameNode = findXmlChild(node, "NAME");
    if (!nameNode || !nameNode->body)
        return nullptr;
    KMix* mix = newMixNamed(nameNode->body);
    if (!mix)
        return nullptr;
    *isDefault = false;
    bool ok = true;
    // The first pass reads the mix-wide settings. A refused equaliser sets ok to false, which
    // stops the loop and drops the mix below.
    for (int i = 0; ok && i < node->childCount; ++i) {
        const XmlObject* c = node->children[i];
        if (is(c, "DEFAULT")) {
            *isDefault = c->body && strcmp(c->body, "YES") == 0;
        } else if (is(c, "EQUAL")) {
            if (KEqualization* eq = readEqual(c)) {
                ok = setMixEqualizer(mix, eq) == QLX_OK;
                // The local equaliser is freed right after setMixEqualizer, whether or not the
                // call succeeded. An incomplete EQUAL node is skipped without failing the mix.
                freeEqualization(&eq);
            }
        } else if (is(c, "MASTERLEVEL")) {
            double level = toDouble(c->body);
            // A negative master level is raised to 0. No upper bound is applied.
            mix->masterLevel = level < 0.0 ? 0.0 : level;
        } else if (is(c, "PANO")) {
            mix->masterPan = clampPan(toDouble(c->body));
        }
    }
    // Tracks first, then the other elements' levels, whatever their order.
    for (int pass = 0; ok && pass < 2; ++pass)
        for (int i = 0; ok && i < node->childCount; ++i) {
            const XmlObject* c = node->children[i];
            if (!is(c, pass == 0 ? "S_TRACK" : "S_ELT"))
                continue;
            const XmlObject* eltName = findXmlChild(c, "NAME");
            // An entry without a NAME body is skipped rather than failing the mix.
            if (!eltName || !eltName->body)
                continue;
            const XmlObject* level = findXmlChild(c, "LEVEL");
            // A repeated S_TRACK name is added once, but each of its LEVEL values is still
            // applied, so the last one wins.
            if (pass == 0 && !mixHasTrackName(mix, eltName->body))
                ok = appendTrackName(mix, eltName->body);
            if (ok && level)
                ok = setMixEltLevel(mix, eltName->body, toDouble(level->body)) == QLX_OK;
        }
    if (!ok) {
        freeMixWithNames(mix);
        return nullptr;
    }
    return mix;
}

// A mix from an older SLCT or SLCT_DEF node; null when it has no name or
// no track.
KMix* readSelection(const XmlObject* node)
{
    const XmlObject* nameNode = findXmlChild(node, "NAME");
    if (!nameNode || !nameNode->body)
        return nullptr;
    KMix* mix = newMixNamed(nameNode->body);
    // When newMixNamed fails, the null mix goes to the cleanup below, and freeMixWithNames returns
    // at once on null.
    bool ok = mix != nullptr;
    for (int i = 0; ok && i < node->childCount; ++i) {
        const XmlObject* c = node->children[i];
        if (is(c, "S_TRACK")) {
            // An S_TRACK with children takes its name from its NAME child. A bare S_TRACK takes
            // its own body as the name.
            const char* track = c->childCount > 0 ? (findXmlChild(c, "NAME") ? findXmlChild(c, "NAME")->body : nullptr)
                                                  : c->body;
            if (track && !mixHasTrackName(mix, track))
                ok = appendTrackName(mix, track);
        } else if (is(c, "EQUAL")) {
            if (KEqualization* eq = readEqual(c)) {
                ok = setMixEqualizer(mix, eq) == QLX_OK;
                freeEqualization(&eq);
            }
        }
    }
    // A selection with no track is refused, whereas a QLMIX mix may have none.
    if (ok && mix->trackCount == 0)
        ok = false;
    if (!ok) {
        freeMixWithNames(mix);
        return nullptr;
    }
    return mix;
}

// Adds a mix that still holds names, replacing one of the same name. The
// mix it replaces holds names too when it was read from the same text
// (oldHoldsNames); a mix the document had before holds its tracks.
int insertReadMix(KFile* file, KMix* mix, bool makeDefault, bool oldHoldsNames = true)
{
    // If a mix of the same name was read from this same text, its names are freed before the new
    // mix goes in. Only the names of the newest mix are bound later.
    KMix* old = getNamedMix(file->mixes, mix->name);
    if (old && oldHoldsNames) {
        forgetMixIndex(old);
        g_slist_free_full(old->tracks, qlx_free);
        old->tracks = nullptr;
        old->trackCount = 0;
    }
    int result = insertMix(file, mix, makeDefault ? QLX_MIX_DEFAULT : QLX_MIX_NAMED);
    if (result != QLX_OK)
        freeMixWithNames(mix);
    // QLX_OK becomes 1 so that callers test the sign as they do for the other readers. On failure
    // the new mix has already been freed.
    return result == QLX_OK ? 1 : -1;
}

int readSong(KFile* file, const XmlObject* node)
{
    // Each child is a header and body pair. A child missing either one fails the whole SONG node,
    // and the pairs stored before it stay stored.
    for (int i = 0; i < node->childCount; ++i) {
        const XmlObject* pair = node->children[i];
        if (!pair->header || !pair->body)
            return -1;
        if (setSongInfo(file, pair->header, pair->body) != QLX_OK)
            return QLX_XML_MEMORY;
    }
    return 1;
}

int readTrack(KFile* file, const XmlObject* node)
{
    const char* name = nullptr;
    const char* comment = nullptr;
    const char* path = nullptr;
    const XmlObject* formatNode = nullptr;
    const XmlObject* levelsNode = nullptr;
    const char* visible = nullptr;
    const char* color = nullptr;
    const char* pan = nullptr;
    // When its tag is absent, stream stays -1 and date and size stay 0.
    int date = 0, size = 0, stream = -1;
    for (int i = 0; i < node->childCount; ++i) {
        const XmlObject* c = node->children[i];
        if (is(c, "NAME"))
            name = c->body;
        else if (is(c, "COMMENT"))
            comment = c->body;
        else if (is(c, "DATE"))
            date = toInt(c->body);
        else if (is(c, "SIZE"))
            size = toInt(c->body);
        else if (is(c, "STREAM"))
            stream = toInt(c->body);
        else if (is(c, "FILE"))
            path = c->body;
        else if (is(c, "SFORMAT"))
            formatNode = c;
        else if (is(c, "LEVELS"))
            levelsNode = c;
        else if (is(c, "S_VISIBLE"))
            visible = c->body;
        else if (is(c, "COLOR"))
            color = c->body;
        else if (is(c, "PANO"))
            pan = c->body;
    }
    // A FILE child makes a track backed by that file. Without one, the track is made from the
    // stream index.
    int result = path ? createTrackFromFile(file, name, date, nullptr, path, size, nullptr)
                      : createTrackFromStream(file, name, date, nullptr, size, stream);
    if (result != QLX_OK)
        return result;
    KElt* elt = getElt(file, name);
    if (comment && setEltComment(file, name, comment) != QLX_OK)
        return QLX_XML_MEMORY;
    // A track read from its audio file has that file's format, as its size
    // is the file's: a file re-recorded at another rate since the description
    // was written keeps its own rate. The recorded format serves the tracks
    // without a file (streams of an interactive file, audio set aside).
    KTrackChunk* chunk = trackChunkOf(elt);
    // Example: a chunk whose format already has rate 48000 keeps it. A chunk with no format, or
    // with rate 0, takes the SFORMAT record.
    if (formatNode && !(chunk->format && chunk->format->rate > 0.0)) {
        KStreamFormat* format = readFormat(formatNode);
        if (!format)
            return QLX_XML_MEMORY;
        // The old format is freed only once the new one exists, so a memory failure leaves the
        // chunk as it was.
        freeStreamFormat(&chunk->format);
        chunk->format = format;
    }
    if (levelsNode)
        readLevels(levelsNode, elt->level);
    // Only the exact word NO hides the element. Any other value leaves its visibility as it was
    // created.
    if (visible && strcmp(visible, "NO") == 0)
        elt->visible = 0;
    if (color)
        elt->color = toInt(color);
    if (pan)
        setEltPan(elt, toDouble(pan));
    return result;
}

int readConst(KFile* file, const XmlObject* node)
{
    const char* name = nullptr;
    const char* comment = nullptr;
    const char* kindWord = nullptr;
    const char* implying = nullptr;
    const char* visible = nullptr;
    const char* color = nullptr;
    const char* pan = nullptr;
    const XmlObject* levelsNode = nullptr;
    int min = 0, max = 0;
    GSList* sons = nullptr;
    bool ok = true;
    for (int i = 0; ok && i < node->childCount; ++i) {
        const XmlObject* c = node->children[i];
        if (is(c, "NAME"))
            name = c->body;
        else if (is(c, "COMMENT"))
            comment = c->body;
        else if (is(c, "S_CONST"))
            kindWord = c->body;
        else if (is(c, "SUB_ELT") && c->body) {
            // Sons are prepended during the loop and reversed afterwards, which restores document
            // order.
            char* son = qlx_strdup(c->body);
            ok = son != nullptr;
            sons = g_slist_prepend(sons, son);
        } else if (is(c, "S_MIN"))
            min = toInt(c->body);
        else if (is(c, "S_MAX"))
            max = toInt(c->body);
        else if (is(c, "S_IMPLY"))
            implying = c->body;
        else if (is(c, "S_VISIBLE"))
            visible = c->body;
        else if (is(c, "LEVELS"))
            levelsNode = c;
        else if (is(c, "COLOR"))
            color = c->body;
        else if (is(c, "PANO"))
            pan = c->body;
    }
    sons = g_slist_reverse(sons);
    // The imply name is copied because the node text belongs to the parsed tree. The sons and this
    // copy are passed to createConstFromDesc.
    char* implyCopy = implying ? qlx_strdup(implying) : nullptr;
    // A constraint without a NAME is refused here, and the copies not yet passed on are freed.
    if (!ok || !name || (implying && !implyCopy)) {
        g_slist_free_full(sons, qlx_free);
        qlx_free(implyCopy);
        return -1;
    }
    // From this call on, the sons and the imply copy are no longer freed here, even when the call
    // fails.
    if (createConstFromDesc(file, name, kindWord, implyCopy, sons, visible, min, max) != QLX_OK)
        return -1;
    KElt* elt = getElt(file, name);
    if (comment && setEltComment(file, name, comment) != QLX_OK)
        return -1;
    if (levelsNode)
        readLevels(levelsNode, elt->level);
    if (color)
        elt->color = toInt(color);
    if (pan)
        setEltPan(elt, toDouble(pan));
    return 1;
}

int readRootChild(KFile* file, const XmlObject* c)
{
    // VERSION is met again during the walk of the children. It rewrites the version that
    // readDescText has already checked.
    if (is(c, "VERSION")) {
        if (!c->body)
            return -1;
        file->version = toDouble(c->body);
        return 1;
    }
    if (is(c, "SONG"))
        return readSong(file, c);
    if (is(c, "TRCK"))
        return readTrack(file, c);
    if (is(c, "CNST"))
        return readConst(file, c);
    if (is(c, "FKEY")) {
        // Keys never hold "<" or ">"; a body that does is what is left of
        // a damaged node, and would break the descriptions written later.
        if (!c->body || !isDescSafeText(c->body))
            return -1;
        // The buffer holds FILE_KEY_LENGTH + 1 bytes. g_strlcpy cuts a longer body to 128
        // characters and always terminates it.
        char* key = static_cast<char*>(qlx_malloc(FILE_KEY_LENGTH + 1));
        if (!key)
            return QLX_XML_MEMORY;
        g_strlcpy(key, c->body, FILE_KEY_LENGTH + 1);
        // The previous key is freed only after the new one is ready.
        qlx_free(file->fileKey);
        file->fileKey = key;
        return 1;
    }
    if (is(c, "NCHANNELS")) {
        if (!c->body)
            return -1;
        // This sets the channel count on the current output format. completeRead later fills in
        // the rest of that format if its format code is still 0.
        file->format->channels = toInt(c->body);
        return 1;
    }
    if (is(c, "SFORMAT")) {
        KStreamFormat* format = readFormat(c);
        if (!format)
            return -1;
        freeStreamFormat(&file->format);
        file->format = format;
        return 1;
    }
    // SLCT_DEF makes the selection the default mix, while plain SLCT makes it a named one.
    if (is(c, "SLCT") || is(c, "SLCT_DEF")) {
        KMix* mix = readSelection(c);
        return mix ? insertReadMix(file, mix, is(c, "SLCT_DEF")) : -1;
    }
    if (is(c, "QLMIX")) {
        bool isDefault = false;
        KMix* mix = readQlmix(c, &isDefault);
        return mix ? insertReadMix(file, mix, isDefault) : -1;
    }
    // The MIXLAW node is only traced, and it counts as read.
    if (is(c, "MIXLAW")) {
        kTrace("!!! Warning - %s : not yet implemented !!!\n",
               "int ExtractXmlMixLaw (KFile *file, XmlObject *xo)");
        return 1;
    }
    if (is(c, "MASTERLEVEL")) {
        if (!c->body)
            return -1;
        double level = toDouble(c->body);
        file->masterLevel = level < 0.0 ? 0.0 : level;
        return 1;
    }
    if (is(c, "PANO")) {
        if (!c->body)
            return -1;
        file->masterPan = clampPan(toDouble(c->body));
        return 1;
    }
    // An unknown tag returns 0, which is not negative, so readDescText moves on to the next child.
    return 0;
}

// Mixes of a failed read still hold names; they go before the document.
void forgetMixTrackNames(KFile* file)
{
    // This applies to every named mix, including any the document held before, and leaves each one
    // with no tracks.
    forEachNamedMix(
        file->mixes,
        [](KMix* mix, void*) {
            forgetMixIndex(mix);
            g_slist_free_full(mix->tracks, qlx_free);
            mix->tracks = nullptr;
            mix->trackCount = 0;
        },
        nullptr);
}

bool isDocumentRoot(const XmlObject* root)
{
    // Three root tag names are accepted. Any other root is refused as the wrong root.
    return is(root, "YVRA") || is(root, "QUELM") || is(root, "QUELM-2.0");
}

// Brings every effective gain in line with the levels read.
void refreshEffectiveGains(KFile* file)
{
    // Empty slots are skipped, as are elements with a visible father and elements without a level
    // record.
    for (int i = 0; i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]; elt && !getVisibleFather(elt) && elt->level) {
            // changeLevel by 0 recomputes the effective gain. The step is saved before the call
            // and restored after it.
            int step = elt->level->step;
            changeLevel(elt, 0);
            elt->level->step = step;
        }
}

// What follows the reading of every child: the output format's default,
// the pending records, the mixes' tracks, the ignored tracks, the length.
int completeRead(KFile* file)
{
    KStreamFormat* output = file->format;
    // A document that set channels but no format code gets OGG, 16 bits and 44100 Hz, and any
    // extra format data is dropped.
    if (output->format == 0 && output->channels > 0) {
        output->format = QLX_FMT_OGG;
        output->bits = 16;
        output->rate = 44100.0;
        qlx_free(output->extra);
        output->extra = nullptr;
    }
    // On failure the mixes still hold names, so those names are freed before the error is
    // returned.
    int result = updateElt(file);
    if (result < 1) {
        forgetMixTrackNames(file);
        return result;
    }
    // Gains are refreshed after updateElt, so elements built during that call are included, and
    // before the mixes bind their track names.
    refreshEffectiveGains(file);
    result = resolveMixTrackNames(file);
    if (result < 1)
        return result;
    if (removeIgnoredTracks(file) != QLX_OK)
        return QLX_ERR_BAD_TRACKS;
    recomputeSongLength(file);
    return QLX_OK;
}

} // namespace

int readDescText(KFile* file, const char* text)
{
    if (!file || !text)
        return QLX_ERR_PARAM;
    XmlObject* root = parseXmlObject(text);
    if (!root || !isDocumentRoot(root)) {
        freeXmlObject(root);
        return QLX_DESC_WRONG_ROOT;
    }
    const XmlObject* version = findXmlChild(root, "VERSION");
    double value = version && version->body ? toDouble(version->body) : 0.0;
    // Example: VERSION 0.2 is refused before checkVersion is asked. A missing or empty VERSION is
    // refused as well.
    if (!version || !version->body || value < OLDEST_VERSION || checkVersion(value) == -1) {
        freeXmlObject(root);
        return QLX_DESC_NO_VERSION;
    }
    file->version = value;
    // Children are read in document order, and the first one that fails stops the read.
    for (int i = 0; i < root->childCount; ++i)
        if (readRootChild(file, root->children[i]) < 0) {
            freeXmlObject(root);
            forgetMixTrackNames(file);
            // The code carries the index of the failed child: the fifth child (i = 4) gives
            // QLX_DESC_CHILD_FAILED - 4.
            return QLX_DESC_CHILD_FAILED - i;
        }
    freeXmlObject(root);
    return completeRead(file);
}

KFile* readDescFile(const char* path)
{
    if (!path)
        return nullptr;
    gchar* text = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    // The GError is freed without being shown, and only the path is logged.
    if (!g_file_get_contents(path, &text, &length, &error)) {
        kError("Cannot open file '%s' !\n", path);
        g_error_free(error);
        return nullptr;
    }
    // An empty file is refused before any document is made.
    if (length == 0) {
        kError("Cannot read file '%s' (err=%ld / size=%ld)!\n", path, 0L, 0L);
        g_free(text);
        return nullptr;
    }
    KFile* file = newKFile(path, getEngineVersion());
    if (!file) {
        g_free(text);
        return nullptr;
    }
    // The whole text goes to the trace channel before it is parsed.
    kTrace("%s", text);
    int result = readDescText(file, text);
    g_free(text);
    // Only a negative result counts as failure. The document is freed, and the caller gets null.
    if (result < 0) {
        kError("Incorrect Yvra File '%s' (err=%ld)!\n", path, static_cast<long>(result));
        freeKFile(file);
        return nullptr;
    }
    // The load status is set to 0 only on success. Failures here leave it as it was.
    setLoadStatus(0);
    return file;
}

// --- Mix files ------------------------------------------------------------

char* getMixTextKey(const char* text)
{
    // Returns a fresh copy of the FKEY body of a YVRA_MIX text. It returns null when the text does
    // not parse, has another root or has no key body. The tree is freed in every case.
    XmlObject* root = parseXmlObject(text);
    const XmlObject* key = root && is(root, "YVRA_MIX") ? findXmlChild(root, "FKEY") : nullptr;
    char* copy = key && key->body ? qlx_strdup(key->body) : nullptr;
    freeXmlObject(root);
    return copy;
}

namespace {

// The root, version and file key of a mix text: QLX_OK, or the
// QLX_MIX_TEXT_ code of the first that is wrong (with matchKey, a key other
// than fileKey is wrong too).
int mixTextHeader(const XmlObject* root, bool matchKey, const char* fileKey)
{
    const XmlObject* version = findXmlChild(root, "VERSION");
    const XmlObject* key = findXmlChild(root, "FKEY");
    // The checks run in the order root, version, key, so a text that fails several of them gets
    // the code of the first.
    if (!is(root, "YVRA_MIX"))
        return QLX_MIX_TEXT_WRONG_ROOT;
    if (!version || !version->body || checkVersion(toDouble(version->body)) < 0)
        return QLX_MIX_TEXT_BAD_VERSION;
    // Without matchKey, any key body passes. With matchKey, a document that has no key refuses
    // every mix text.
    if (!key || !key->body || (matchKey && (!fileKey || strcmp(key->body, fileKey) != 0)))
        return QLX_MIX_TEXT_BAD_KEY;
    return QLX_OK;
}

} // namespace

int readMixText(KFile* file, const char* text)
{
    if (!file || !text)
        return QLX_ERR_PARAM;
    XmlObject* root = parseXmlObject(text);
    if (!root)
        return QLX_MIX_TEXT_UNPARSED;
    // A bad header leaves result other than QLX_OK, so nothing is read or inserted and only the
    // cleanup runs.
    int result = mixTextHeader(root, true, file->fileKey);
    // Everything is read aside first, so that a failure changes nothing.
    GSList* mixes = nullptr;   // KMix* holding names, in file order
    GSList* defaults = nullptr; // the same mixes' default flags
    GSList* song = nullptr;     // const XmlObject* SONG nodes
    for (int i = 0; result == QLX_OK && i < root->childCount; ++i) {
        const XmlObject* c = root->children[i];
        KMix* mix = nullptr;
        bool isDefault = false;
        if (is(c, "SONG")) {
            // SONG nodes are only collected here. They are read after every mix has parsed, so a
            // bad mix stops the read before any song information changes.
            song = g_slist_append(song, const_cast<XmlObject*>(c));
            continue;
        }
        if (is(c, "SLCT") || is(c, "SLCT_DEF")) {
            mix = readSelection(c);
            isDefault = is(c, "SLCT_DEF");
        } else if (is(c, "QLMIX")) {
            mix = readQlmix(c, &isDefault);
        } else {
            // Other children, including VERSION and FKEY, are skipped.
            continue;
        }
        // The first mix that cannot be read stops the loop. The mixes read before it are freed
        // further down.
        if (!mix) {
            result = QLX_MIX_TEXT_CHILD_FAILED;
            break;
        }
        mixes = g_slist_append(mixes, mix);
        defaults = g_slist_append(defaults, GINT_TO_POINTER(isDefault ? 1 : 0));
    }
    for (GSList* s = song; result == QLX_OK && s; s = s->next)
        if (readSong(file, static_cast<XmlObject*>(s->data)) < 0)
            result = QLX_MIX_TEXT_CHILD_FAILED;
    GSList* names = nullptr;
    GSList* d = defaults;
    // mixes and defaults were appended together, so d moves in step with m.
    for (GSList* m = mixes; m; m = m->next, d = d->next) {
        auto* mix = static_cast<KMix*>(m->data);
        // Once result is not QLX_OK, each remaining mix is freed instead of inserted.
        if (result != QLX_OK) {
            freeMixWithNames(mix);
            continue;
        }
        // A later mix of the same name replaces an earlier one of the file
        // (mix files written in append mode repeat names); each name is
        // bound once.
        const bool readBefore =
            g_slist_find_custom(names, mix->name, reinterpret_cast<GCompareFunc>(strcmp)) != nullptr;
        // Example: for the names A, B, A, the second A is found in names, so the first A's names
        // are freed when it is replaced, and names stays A, B.
        if (!readBefore)
            names = g_slist_append(names, qlx_strdup(mix->name));
        // readBefore is passed as oldHoldsNames: a same-named mix that did not come from this text
        // has bound tracks, and those are kept.
        if (insertReadMix(file, mix, GPOINTER_TO_INT(d->data) != 0, readBefore) != 1)
            result = QLX_MIX_TEXT_CHILD_FAILED;
    }
    // Names are bound only when every mix went in.
    if (result == QLX_OK)
        result = resolveMixFileTrackNames(file, names);
    g_slist_free_full(names, qlx_free);
    // The lists are freed without their data: each mix now belongs to the file or has been freed
    // above.
    g_slist_free(mixes);
    g_slist_free(defaults);
    g_slist_free(song);
    freeXmlObject(root);
    return result;
}

// Reads each mix only to see that it can be read, then frees it at once. The call changes no
// document and does not compare the key with any file.
int checkMixText(const char* text)
{
    if (!text)
        return QLX_ERR_PARAM;
    XmlObject* root = parseXmlObject(text);
    if (!root)
        return QLX_MIX_TEXT_UNPARSED;
    int result = mixTextHeader(root, false, nullptr);
    for (int i = 0; result == QLX_OK && i < root->childCount; ++i) {
        const XmlObject* c = root->children[i];
        bool isDefault = false;
        KMix* mix = nullptr;
        if (is(c, "SLCT") || is(c, "SLCT_DEF"))
            mix = readSelection(c);
        else if (is(c, "QLMIX"))
            mix = readQlmix(c, &isDefault);
        else
            continue;
        if (!mix)
            result = QLX_MIX_TEXT_CHILD_FAILED;
        // freeMixWithNames accepts null, so a mix that failed to read needs no separate branch.
        freeMixWithNames(mix);
    }
    freeXmlObject(root);
    return result;
}
