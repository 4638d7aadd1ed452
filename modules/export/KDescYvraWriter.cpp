// Writing the older bracketed description files: the project file of the
// tracks and the selection chunks of mixes.
#include "KDescription.h"
#include "KElt.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KMix.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file the path stands for: a link is followed, so that replacing the
// file leaves the link in place. False for a path too long to hold.
bool resolvePath(const char* path, char* resolved)
{
    if (realpath(path, resolved))
        return true;
    return snprintf(resolved, PATH_MAX, "%s", path) < PATH_MAX;
}

// A file written whole or not at all: the text goes to a file beside the
// target, which takes the target's place only once everything was written.
struct Replacement {
    char target[PATH_MAX];
    char* temporary = nullptr;
    FILE* out = nullptr;
};

bool openReplacement(Replacement& r, const char* path)
{
    if (!resolvePath(path, r.target))
        return false;
    // Replacing a file must not get round its protection.
    struct stat existing;
    bool exists = stat(r.target, &existing) == 0;
    if (exists && access(r.target, W_OK) != 0)
        return false;
    size_t length = strlen(r.target) + 5;
    r.temporary = static_cast<char*>(qlx_malloc(length));
    if (!r.temporary)
        return false;
    snprintf(r.temporary, length, "%s.tmp", r.target);
    r.out = fopen(r.temporary, "w");
    if (!r.out) {
        qlx_free(r.temporary);
        r.temporary = nullptr;
        return false;
    }
    // A rewritten file keeps the permissions it had.
    if (exists)
        fchmod(fileno(r.out), existing.st_mode & 07777);
    return true;
}

// Closes the text and, when keep is set, puts it in the target's place.
// 1 done; -1 the text did not all reach the disk (or keep was not set); -3
// it could not take the target's place. The target is untouched unless 1.
int closeReplacement(Replacement& r, bool keep)
{
    bool written = fflush(r.out) == 0 && fsync(fileno(r.out)) == 0;
    written = fclose(r.out) == 0 && written && keep;
    int result = !written ? -1 : rename(r.temporary, r.target) == 0 ? QLX_OK : -3;
    if (result != QLX_OK)
        remove(r.temporary);
    qlx_free(r.temporary);
    r.temporary = nullptr;
    r.out = nullptr;
    return result;
}

bool writeChunk(FILE* out, const char* tag, const char* value)
{
    return fprintf(out, "<%s>%s</%s>", tag, value ? value : "", tag) > 0;
}

bool writeSong(FILE* out, KFile* file)
{
    int count = 0;
    char** pairs = getSongInfoList(file, &count);
    bool ok = fprintf(out, "<SONG>") > 0;
    for (int i = 0; ok && i + 1 < count; i += 2)
        ok = writeChunk(out, pairs[i], pairs[i + 1]);
    qlx_free(pairs);
    return ok && fprintf(out, "</SONG>") > 0;
}

bool writeTrack(FILE* out, KTrackChunk* track)
{
    return fprintf(out, "<TRCK>") > 0 && writeChunk(out, "FILE", track->audioPath) &&
           writeChunk(out, "NAME", track->elt->name) &&
           fprintf(out, "<SIZE>%10lu</SIZE>", static_cast<unsigned long>(track->size)) > 0 &&
           fprintf(out, "</TRCK>") > 0;
}

// Every element in number order. Constraints have no form in this notation,
// so any of them fails the step (the remaining tracks are still written).
bool writeElements(FILE* out, KFile* file, bool exporting)
{
    bool ok = true;
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        KTrackChunk* track = trackChunkOf(elt);
        if (!track) {
            ok = false;
            continue;
        }
        if (exporting && !elt->fathers)
            continue;
        ok = writeTrack(out, track) && ok;
    }
    return ok;
}

} // namespace

int writeProjectDesc(KFile* file, const char* path, int mode)
{
    if (!file || !path || !path[0])
        return -2;
    bool exporting = mode == 1;
    const char* root = exporting ? "QUELM" : "QLC_PROJECT";
    // An export gets a key of its own; a failed one keeps the document's
    // former key, which the mix files made from it still carry.
    char* formerKey = file->fileKey;
    if (exporting) {
        file->fileKey = nullptr;
        if (!generateFileKey(file)) {
            file->fileKey = formerKey;
            return -1;
        }
    }
    Replacement r;
    int result;
    if (!openReplacement(r, path)) {
        result = -3;
    } else {
        FILE* out = r.out;
        bool ok = fprintf(out, "<%s>\n<VERSION>%1.3f</VERSION>\n\n", root, getEngineVersion()) > 0;
        ok = writeSong(out, file) && ok;
        ok = fprintf(out, "\n") > 0 && ok;
        ok = writeElements(out, file, exporting) && ok;
        if (exporting)
            ok = fprintf(out, "\n") > 0 && writeChunk(out, "FKEY", file->fileKey) && ok;
        ok = fprintf(out, "\n</%s>", root) > 0 && ok;
        result = closeReplacement(r, ok);
    }
    if (exporting) {
        if (result == QLX_OK) {
            qlx_free(formerKey);
        } else {
            qlx_free(file->fileKey);
            file->fileKey = formerKey;
        }
    }
    return result;
}

int writeSelectionChunk(FILE* out, KMix* mix, int isDefault)
{
    if (!out || !mix || !mix->name)
        return -2;
    const char* tag = isDefault ? "SLCT_DEF" : "SLCT";
    bool ok = fprintf(out, "<%s>", tag) > 0 && writeChunk(out, "NAME", mix->name);
    for (GSList* t = mix->tracks; ok && t; t = t->next) {
        auto* track = static_cast<KTrackChunk*>(t->data);
        if (!track || !track->elt || !track->elt->name)
            return -1;
        ok = fprintf(out, "<S_TRACK>") > 0 && writeChunk(out, "NAME", track->elt->name) &&
             fprintf(out, "</S_TRACK>") > 0;
    }
    ok = ok && fprintf(out, "</%s>", tag) > 0;
    return ok ? QLX_OK : -1;
}
