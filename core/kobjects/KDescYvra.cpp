// The older bracketed description files: a flat run of "<TAG>value</TAG>"
// chunks, some holding sub-chunks, read straight off the byte stream.
#include "KConstraints.h"
#include "KDescription.h"
#include "KDiagnostics.h"
#include "KEltWalk.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KReplaceFile.h"
#include "KStreamFormat.h"
#include "KTrace.h"
#include "KXmlObject.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Values and tag names are read into fixed buffers; anything longer is not
// a file of ours.
constexpr int MAX_TEXT = 500;
// "</" + a tag name read from the file + ">".
constexpr int MAX_TERMINATOR = MAX_TEXT + 3;
constexpr int FILE_KEY_LENGTH = 128;
constexpr int RANGE_ABSENT = QLX_RANGE_UNCHANGED;

// The load statuses; getLoadStatusText gives their texts. Positive values
// are warnings; this reader sets only 0 and the negative ones.
enum {
    STATUS_PLAYER_OLD = 101,
    STATUS_FILE_OLD = 103,
    STATUS_OK = 0,
    STATUS_PLAYER_TOO_OLD = -102,
    STATUS_FILE_TOO_OLD = -104,
    STATUS_BAD_FILE = -201,
    STATUS_BAD_SELECTION = -202,
    STATUS_BAD_FMT = -203,
    STATUS_BAD_SONG = -204,
    STATUS_BAD_TRACK = -205,
    STATUS_BAD_CONST = -206,
    STATUS_BAD_KEY = -207,
    STATUS_BAD_MIXLAW = -208,
    STATUS_BAD_CHANNELS = -209,
    STATUS_BAD_PARAMS = -301,
    STATUS_CANNOT_OPEN = -302,
};

std::atomic<int> s_loadStatus{0};

using Text = char[MAX_TEXT + 1];

// Reads until terminator has just been read and leaves the text before it
// in out. False at end of file and when more than MAX_TEXT characters come
// before the terminator.
bool readUntil(FILE* in, const char* terminator, char* out)
{
    size_t termLength = strlen(terminator);
    if (termLength == 0 || termLength > MAX_TERMINATOR)
        return false;
    char window[MAX_TEXT + MAX_TERMINATOR + 1];
    size_t n = 0;
    for (;;) {
        int c = getc(in);
        if (c == EOF)
            return false;
        window[n++] = static_cast<char>(c);
        if (n >= termLength && memcmp(window + n - termLength, terminator, termLength) == 0) {
            memcpy(out, window, n - termLength);
            out[n - termLength] = '\0';
            return true;
        }
        if (n == MAX_TEXT + termLength)
            return false;
    }
}

// Moves past the next terminator however far away it is: whole chunks are
// skipped this way, and a chunk's content may well be longer than a value.
bool skipPast(FILE* in, const char* terminator)
{
    size_t termLength = strlen(terminator);
    if (termLength == 0 || termLength > MAX_TERMINATOR)
        return false;
    char window[MAX_TERMINATOR];
    size_t n = 0;
    for (;;) {
        int c = getc(in);
        if (c == EOF)
            return false;
        if (n == termLength) {
            memmove(window, window + 1, termLength - 1);
            --n;
        }
        window[n++] = static_cast<char>(c);
        if (n == termLength && memcmp(window, terminator, termLength) == 0)
            return true;
    }
}

bool makeTag(char* out, const char* prefix, const char* name)
{
    int written = snprintf(out, MAX_TERMINATOR + 1, "%s%s>", prefix, name);
    return written > 0 && written <= MAX_TERMINATOR;
}

// Skips to the next "<" and reads the tag name up to ">". False at end of
// file, for an over-long name and for an empty one.
bool nextTag(FILE* in, char* tag)
{
    Text between;
    return readUntil(in, "<", between) && readUntil(in, ">", tag) && tag[0] != '\0';
}

// The value of the chunk whose opening tag was just read.
bool readValue(FILE* in, const char* tag, char* value)
{
    char closing[MAX_TERMINATOR + 1];
    return makeTag(closing, "</", tag) && readUntil(in, closing, value);
}

bool skipChunk(FILE* in, const char* tag)
{
    char closing[MAX_TERMINATOR + 1];
    return makeTag(closing, "</", tag) && skipPast(in, closing);
}

bool isClosing(const char* tag, const char* name)
{
    return tag[0] == '/' && strcmp(tag + 1, name) == 0;
}

// Replaces *slot with a copy of value; false on memory failure.
bool keepCopy(char** slot, const char* value)
{
    char* copy = qlx_strdup(value);
    if (!copy)
        return false;
    qlx_free(*slot);
    *slot = copy;
    return true;
}

// Key and value chunks up to the closing SONG tag, each stored as song
// information. 1, or -1 on a malformed pair or a refused value.
int readSongPairs(KFile* file, FILE* in)
{
    for (;;) {
        Text tag, value;
        if (!nextTag(in, tag))
            return -1;
        if (isClosing(tag, "SONG"))
            return QLX_OK;
        if (!readValue(in, tag, value) || setSongInfo(file, tag, value) != QLX_OK)
            return -1;
    }
}

int loadDescFmt(FILE* in)
{
    kError("!!! Warning : int loadDescFmt (KFile* file, FILE* dFile) is not implemented !!!\n");
    return skipChunk(in, "FMT") ? QLX_OK : -1;
}

struct ConstDesc {
    char* name = nullptr;
    char* kindWord = nullptr;
    char* visibleWord = nullptr;
    char* implyName = nullptr;
    GSList* sonNames = nullptr;
    int min = -1;
    int max = -1;
    bool haveMin = false;
    bool haveMax = false;

    ~ConstDesc()
    {
        qlx_free(name);
        qlx_free(kindWord);
        qlx_free(visibleWord);
        qlx_free(implyName);
        g_slist_free_full(sonNames, qlx_free);
    }
};

// One sub-chunk of a CNST chunk; false when it cannot be read.
bool readConstField(FILE* in, const char* tag, ConstDesc& desc)
{
    char** slot = nullptr;
    if (strcmp(tag, "NAME") == 0)
        slot = &desc.name;
    else if (strcmp(tag, "S_CONST") == 0)
        slot = &desc.kindWord;
    else if (strcmp(tag, "S_VISIBLE") == 0)
        slot = &desc.visibleWord;
    else if (strcmp(tag, "S_IMPLY") == 0)
        slot = &desc.implyName;
    bool known = slot || strcmp(tag, "SUB_ELT") == 0 || strcmp(tag, "S_MAX") == 0 ||
                 strcmp(tag, "S_MIN") == 0;
    if (!known) {
        kError("!!! Warning loadDescConst : Unknowns datas (%s) !!!\n", tag);
        return skipChunk(in, tag);
    }
    Text value;
    if (!readValue(in, tag, value))
        return false;
    if (slot)
        return keepCopy(slot, value);
    if (strcmp(tag, "SUB_ELT") == 0) {
        char* son = qlx_strdup(value);
        if (!son)
            return false;
        desc.sonNames = g_slist_append(desc.sonNames, son);
    } else if (strcmp(tag, "S_MAX") == 0 && !desc.haveMax) {
        desc.max = atoi(value);
        desc.haveMax = true;
    } else if (strcmp(tag, "S_MIN") == 0 && !desc.haveMin) {
        desc.min = atoi(value);
        desc.haveMin = true;
    }
    return true;
}

// A CNST chunk: its sub-chunks up to the closing tag, then the constraint
// with a pending record for its sons. 1 or -1.
int loadDescConst(KFile* file, FILE* in)
{
    ConstDesc desc;
    for (;;) {
        Text tag;
        if (!nextTag(in, tag))
            return -1;
        if (isClosing(tag, "CNST"))
            break;
        if (!readConstField(in, tag, desc))
            return -1;
    }
    // The imply name and the son names are handed over, even on failure.
    char* implyName = desc.implyName;
    GSList* sonNames = desc.sonNames;
    desc.implyName = nullptr;
    desc.sonNames = nullptr;
    int result = createConstFromDesc(file, desc.name, desc.kindWord, implyName, sonNames,
                                     desc.visibleWord, desc.min, desc.max);
    return result == QLX_OK ? QLX_OK : -1;
}

struct MixLawDesc {
    char* type = nullptr;
    char* eltName = nullptr;
    int min = RANGE_ABSENT;
    int max = RANGE_ABSENT;
    int defaultStep = 0;
    bool haveDefault = false;
    double coefficient = 1.0;

    ~MixLawDesc()
    {
        qlx_free(type);
        qlx_free(eltName);
    }
};

bool readMixLawField(FILE* in, const char* tag, MixLawDesc& desc)
{
    static const char* const known[] = {"M_TYPE", "M_ELT", "M_MAX", "M_MIN", "M_DEFAULT",
                                        "M_UPCOEF"};
    bool isKnown = false;
    for (const char* name : known)
        isKnown = isKnown || strcmp(tag, name) == 0;
    if (!isKnown) {
        kError("!!! Warning loadDescMixlaw : loadDescConst datas (%s) !!!\n", tag);
        return skipChunk(in, tag);
    }
    Text value;
    if (!readValue(in, tag, value))
        return false;
    if (strcmp(tag, "M_TYPE") == 0)
        return keepCopy(&desc.type, value);
    if (strcmp(tag, "M_ELT") == 0)
        return keepCopy(&desc.eltName, value);
    if (strcmp(tag, "M_MAX") == 0) {
        desc.max = atoi(value);
    } else if (strcmp(tag, "M_MIN") == 0) {
        desc.min = atoi(value);
    } else if (strcmp(tag, "M_DEFAULT") == 0) {
        desc.defaultStep = atoi(value);
        desc.haveDefault = true;
    } else {
        desc.coefficient = g_strtod(value, nullptr);
    }
    return true;
}

// The law code of an M_TYPE word; QLX_LAW_NONE without a word, -1 for a
// word we do not know (reading it as "no law" would silently drop it).
int lawOfType(const char* type)
{
    if (!type)
        return QLX_LAW_NONE;
    if (strcmp(type, "M_EQUIV") == 0)
        return QLX_LAW_EQUIV;
    if (strcmp(type, "M_BALANCE") == 0)
        return QLX_LAW_BALANCE;
    if (strcmp(type, "M_UPPER") == 0)
        return QLX_LAW_UPPER;
    return -1;
}

void dropPendingRecord(KFile* file, KElt* record)
{
    g_hash_table_remove(file->elts, record->comment);
    freeElt(record);
}

// Stores the law, default level and range of a MIXLAW chunk on the pending
// record of its element; updateElt copies them over once the element
// exists. Returns 1, or -1 (the element's pending record is dropped).
int storeMixLaw(KFile* file, const MixLawDesc& desc)
{
    int law = lawOfType(desc.type);
    if (!desc.eltName || law < 0)
        return -1;
    KElt* record = getPendingMixLaw(file, desc.eltName);
    if (!record || !record->level)
        return -1;
    KLevel* level = record->level;
    // Every element of a file being read still has the default range, so
    // the range gathered here is the one the element ends up with: refuse
    // it when it is upside down, as setLevelRange would for both bounds.
    int stepMin = desc.min != RANGE_ABSENT ? desc.min : level->stepMin;
    int stepMax = desc.max != RANGE_ABSENT ? desc.max : level->stepMax;
    if (stepMin > stepMax) {
        dropPendingRecord(file, record);
        return -1;
    }
    if (law != QLX_LAW_NONE) {
        double* data = nullptr;
        if (law == QLX_LAW_UPPER) {
            data = static_cast<double*>(qlx_malloc(sizeof(double)));
            if (!data) {
                dropPendingRecord(file, record);
                return -1;
            }
            *data = desc.coefficient;
        }
        qlx_free(record->mixLawData);
        record->mixLaw = law;
        record->mixLawData = data;
    }
    if (desc.haveDefault)
        level->defaultStep = desc.defaultStep;
    level->stepMin = stepMin;
    level->stepMax = stepMax;
    return QLX_OK;
}

int loadDescMixlaw(KFile* file, FILE* in)
{
    MixLawDesc desc;
    for (;;) {
        Text tag;
        if (!nextTag(in, tag))
            return -1;
        if (isClosing(tag, "MIXLAW"))
            break;
        if (!readMixLawField(in, tag, desc))
            return -1;
    }
    return storeMixLaw(file, desc);
}

int loadDescKey(KFile* file, FILE* in, bool* sawKey)
{
    Text value;
    if (!readValue(in, "FKEY", value) || strlen(value) != FILE_KEY_LENGTH ||
        !isDescSafeText(value))
        return -1;
    if (!file->fileKey) {
        file->fileKey = qlx_strdup(value);
        if (!file->fileKey)
            return -1;
    }
    *sawKey = true;
    return QLX_OK;
}

int loadDescChannels(KFile* file, FILE* in)
{
    Text value;
    if (!readValue(in, "NCHANNELS", value) || !file->format)
        return -1;
    file->format->channels = atoi(value);
    return QLX_OK;
}

// Copies length bytes (all that is left when length is negative) from in
// to out.
bool copyBytes(FILE* in, FILE* out, long length)
{
    char buffer[4096];
    while (length != 0) {
        size_t want = sizeof(buffer);
        if (length > 0 && static_cast<size_t>(length) < want)
            want = static_cast<size_t>(length);
        size_t got = fread(buffer, 1, want, in);
        if (got == 0)
            return length < 0 && !ferror(in);
        if (fwrite(buffer, 1, got, out) != got)
            return false;
        if (length > 0)
            length -= static_cast<long>(got);
    }
    return true;
}

// Gives the file at path a key of its own: the content up to its closing
// root tag (which starts at closeStart and ends at closeEnd), an FKEY chunk,
// the closing tag again and whatever followed it. The new content is
// written beside the file and then takes its place, so the original stays
// whole when anything fails.
bool writeBackKey(FILE* in, const char* path, const char* root, const char* key, long closeStart,
                  long closeEnd)
{
    KReplaceFile replacement;
    if (openReplaceFile(&replacement, path, ".tmp", QLX_REPLACE_KEEP_TARGET) != QLX_OK)
        return false;
    FILE* out = replaceFileStream(&replacement);
    bool ok = out && fseek(in, 0, SEEK_SET) == 0 && copyBytes(in, out, closeStart) &&
              fprintf(out, "<FKEY>%s</FKEY></%s>", key, root) > 0 &&
              fseek(in, closeEnd, SEEK_SET) == 0 && copyBytes(in, out, -1);
    if (!ok) {
        discardReplaceFile(&replacement);
        return false;
    }
    return commitReplaceFile(&replacement) == QLX_OK;
}

// Opens a description for reading. Only a plain file: opening a pipe would
// wait for a writer, and a folder opens but reads as nothing.
FILE* openDescription(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    return fopen(path, "r");
}

// The document's dump, on the trace channel only.
void traceDocument(KFile* file)
{
    if (!file || !isKTraceEnabled())
        return;
    FILE* dump = tmpfile();
    if (!dump)
        return;
    dumpKFile(file, dump);
    rewind(dump);
    char line[512];
    while (fgets(line, sizeof(line), dump))
        kTrace("%s", line);
    fclose(dump);
}

struct LoadState {
    KFile* file;
    FILE* in;
    const char* path;
    const char* root;
    bool sawKey;
    int status; // set by the chunk that failed
};

// One chunk of the document whose tag was just read. 1, 0 at the closing
// root tag, negative on failure (with state.status set when the chunk
// kind has a status of its own).
int loadChunk(LoadState& state, const char* tag)
{
    KFile* file = state.file;
    FILE* in = state.in;
    int result;
    int failure = STATUS_BAD_FILE;
    if (isClosing(tag, state.root)) {
        return 0;
    } else if (strcmp(tag, "FMT") == 0) {
        result = loadDescFmt(in);
        failure = STATUS_BAD_FMT;
    } else if (strcmp(tag, "SONG") == 0) {
        result = readSongPairs(file, in);
        failure = STATUS_BAD_SONG;
    } else if (strcmp(tag, "FKEY") == 0) {
        result = loadDescKey(file, in, &state.sawKey);
        failure = STATUS_BAD_KEY;
    } else if (strcmp(tag, "CNST") == 0) {
        result = loadDescConst(file, in);
        failure = STATUS_BAD_CONST;
    } else if (strcmp(tag, "MIXLAW") == 0) {
        result = loadDescMixlaw(file, in);
        failure = STATUS_BAD_MIXLAW;
    } else if (strcmp(tag, "NCHANNELS") == 0) {
        result = loadDescChannels(file, in);
        failure = STATUS_BAD_CHANNELS;
    } else {
        kError("!!! Warning loadDescYvra : unknown datas in \"%s\" (%s)!!!\n", state.path, tag);
        result = skipChunk(in, tag) ? QLX_OK : -1;
    }
    if (result < 0) {
        state.status = failure;
        return result;
    }
    return QLX_OK;
}

// The chunks up to the closing root tag, the pending records, and the key
// written back into a "YVRA" file that had none. 1 or negative.
int loadDocumentBody(LoadState& state)
{
    for (;;) {
        Text tag;
        if (!nextTag(state.in, tag))
            return -1;
        int result = loadChunk(state, tag);
        if (result < 0)
            return result;
        if (result == 0)
            break;
    }
    long closeEnd = ftell(state.in);
    int result = updateElt(state.file);
    if (result != QLX_OK)
        return result;
    // Only a document that loaded is worth writing into the user's file.
    if (strcmp(state.root, "YVRA") == 0 && !state.sawKey) {
        const char* key = generateFileKey(state.file);
        long closeStart = closeEnd - static_cast<long>(strlen(state.root) + 3);
        if (!key || closeEnd < 0 ||
            !writeBackKey(state.in, state.path, state.root, key, closeStart, closeEnd))
            return -1;
    }
    return QLX_OK;
}

} // namespace

int getLoadStatus()
{
    return s_loadStatus.load();
}

void setLoadStatus(int status)
{
    s_loadStatus.store(status);
}

const char* getLoadStatusText(int status)
{
    switch (status) {
    case STATUS_PLAYER_OLD:
        return "Warning : Your player is old. Please update it.";
    case STATUS_FILE_OLD:
        return "Warning : This Yvra file is old. Some parameters may be not available.";
    case STATUS_OK:
        return "Unknown error.";
    case STATUS_PLAYER_TOO_OLD:
        return "ERROR : Your player is too old. You must update it.";
    case STATUS_FILE_TOO_OLD:
        return "ERROR : This Yvra file is too old. Canno't associate configuration.";
    case STATUS_BAD_FILE:
        return "ERROR : Incorrect file.";
    case STATUS_BAD_SELECTION:
        return "ERROR : Incorrect selection chunk.";
    case STATUS_BAD_FMT:
        return "ERROR : Incorrect fmt chunk.";
    case STATUS_BAD_SONG:
        return "ERROR : Incorrect song chunk.";
    case STATUS_BAD_TRACK:
        return "ERROR : Incorrect track chunk.";
    case STATUS_BAD_CONST:
        return "ERROR : Incorrect constraint chunk.";
    case STATUS_BAD_KEY:
        return "ERROR : Incorrect id chunk.";
    case STATUS_BAD_MIXLAW:
        return "ERROR : Incorrect mixlaw chunk.";
    case STATUS_BAD_PARAMS:
        return "ERROR : Incorrect parameters.";
    case STATUS_CANNOT_OPEN:
        return "ERROR : Cannot open file.";
    default:
        return "ERROR : undefined error.";
    }
}

KFile* loadDescYvra(const char* path, const char* rootTag)
{
    char opening[MAX_TERMINATOR + 1];
    if (!path || !rootTag || !rootTag[0] || !makeTag(opening, "<", rootTag)) {
        setLoadStatus(STATUS_BAD_PARAMS);
        return nullptr;
    }
    FILE* in = openDescription(path);
    if (!in) {
        kError("Error loadDescYvra : can't open file \"%s\"\n", path);
        setLoadStatus(STATUS_CANNOT_OPEN);
        return nullptr;
    }
    LoadState state{nullptr, in, path, rootTag, false, STATUS_BAD_FILE};
    int result = -1;
    Text version;
    if (readUntil(in, opening, version) && readUntil(in, "<VERSION>", version) &&
        readValue(in, "VERSION", version)) {
        double number = g_strtod(version, nullptr);
        if (checkVersion(number) == -1) {
            state.status = STATUS_PLAYER_TOO_OLD;
        } else {
            state.file = newKFile(path, number);
            if (state.file)
                result = loadDocumentBody(state);
        }
    }
    fclose(in);
    if (result == QLX_OK) {
        setLoadStatus(STATUS_OK);
        return state.file;
    }
    kError("*** Error loadDescYvra : incorrect file \"%s\" (%d) ***\n", path, result);
    setLoadStatus(state.status);
    traceDocument(state.file);
    freeKFile(state.file);
    return nullptr;
}

int readSongOfDescFile(KFile* file, const char* path)
{
    if (!file || !path)
        return QLX_ERR_DESC_OPEN;
    FILE* in = openDescription(path);
    if (!in)
        return QLX_ERR_DESC_OPEN;
    int result;
    bool rooted = skipPast(in, "<YVRA>");
    if (!rooted) {
        rewind(in);
        rooted = skipPast(in, "<QUELM>");
    }
    if (!rooted)
        result = QLX_ERR_DESC_NO_ROOT;
    else if (!skipPast(in, "<SONG>"))
        result = QLX_ERR_DESC_NO_SONG;
    else
        result = readSongPairs(file, in);
    fclose(in);
    return result;
}

char** listSongOfDescFile(const char* path, int* count)
{
    if (count)
        *count = -1;
    KFile* file = newKFile(path, getEngineVersion());
    if (!file)
        return nullptr;
    char** pairs = nullptr;
    int n = 0;
    if (readSongOfDescFile(file, path) == QLX_OK) {
        char** shared = getSongInfoList(file, &n);
        // One more slot: the list also ends with a null entry.
        pairs = shared ? newNameArray(n + 1) : nullptr;
        for (int i = 0; pairs && i < n; ++i) {
            pairs[i] = qlx_strdup(shared[i]);
            if (!pairs[i]) {
                for (int j = 0; j < i; ++j)
                    qlx_free(pairs[j]);
                qlx_free(pairs);
                pairs = nullptr;
            }
        }
        qlx_free(shared);
    }
    freeKFile(file);
    if (pairs && count)
        *count = n;
    return pairs;
}
