// Writing the older bracketed description files: the project file of the
// tracks and the selection chunks of mixes.
#include "KDescription.h"
#include "KElt.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KMix.h"
#include "KReplaceFile.h"

#include <cstdio>
#include <cstring>

namespace {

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
        return QLX_DESC_BAD_ARGUMENTS;
    bool exporting = mode == 1;
    const char* root = exporting ? "QUELM" : "QLC_PROJECT";
    // An export gets a key of its own; a failed one keeps the document's
    // former key, which the mix files made from it still carry.
    char* formerKey = file->fileKey;
    if (exporting) {
        file->fileKey = nullptr;
        if (!generateFileKey(file)) {
            file->fileKey = formerKey;
            return QLX_DESC_WRITE_FAILED;
        }
    }
    KReplaceFile replacement;
    int result = QLX_DESC_CREATE_FAILED;
    FILE* out = openReplaceFile(&replacement, path, ".tmp", QLX_REPLACE_KEEP_TARGET) == QLX_OK
                    ? replaceFileStream(&replacement)
                    : nullptr;
    if (out) {
        bool ok = fprintf(out, "<%s>\n<VERSION>%1.3f</VERSION>\n\n", root, getEngineVersion()) > 0;
        ok = writeSong(out, file) && ok;
        ok = fprintf(out, "\n") > 0 && ok;
        ok = writeElements(out, file, exporting) && ok;
        if (exporting)
            ok = fprintf(out, "\n") > 0 && writeChunk(out, "FKEY", file->fileKey) && ok;
        ok = fprintf(out, "\n</%s>", root) > 0 && ok;
        if (!ok) {
            discardReplaceFile(&replacement);
            result = QLX_DESC_WRITE_FAILED;
        } else {
            // Content that did not all reach the disk is a failed write; a
            // temporary that cannot take the target's place, a file not created.
            const int committed = commitReplaceFile(&replacement);
            result = committed == QLX_OK                ? QLX_OK
                     : committed == QLX_ERR_FILE_RENAME ? QLX_DESC_CREATE_FAILED
                                                        : QLX_DESC_WRITE_FAILED;
        }
    } else if (replacement.temporary) {
        discardReplaceFile(&replacement);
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
        return QLX_DESC_BAD_ARGUMENTS;
    const char* tag = isDefault ? "SLCT_DEF" : "SLCT";
    bool ok = fprintf(out, "<%s>", tag) > 0 && writeChunk(out, "NAME", mix->name);
    for (GSList* t = mix->tracks; ok && t; t = t->next) {
        auto* track = static_cast<KTrackChunk*>(t->data);
        if (!track || !track->elt || !track->elt->name)
            return QLX_DESC_WRITE_FAILED;
        ok = fprintf(out, "<S_TRACK>") > 0 && writeChunk(out, "NAME", track->elt->name) &&
             fprintf(out, "</S_TRACK>") > 0;
    }
    ok = ok && fprintf(out, "</%s>", tag) > 0;
    return ok ? QLX_OK : QLX_DESC_WRITE_FAILED;
}
