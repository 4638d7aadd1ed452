// The validity walk run before every export: it reports what is wrong on
// stderr, repairs what it can, and never removes anything.
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"

#include <cstdio>

namespace {

// Logs the code and returns it, so each failing check in checkConst takes one statement.
int reportConst(int code)
{
    kError(" !!! Error eltIsValid : constraint not valid (%d) !!!\n", code);
    return code;
}

int checkTrack(KElt* elt)
{
    auto* chunk = static_cast<KTrackChunk*>(elt->chunk);
    // A chunk whose back pointer names another element is treated as having no chunk.
    if (!chunk || chunk->elt != elt) {
        kError(" !!! Error eltIsValid : track not valid (%d) !!!\n", QLX_INVALID_NO_CHUNK);
        return QLX_INVALID_NO_CHUNK;
    }
    // A negative date is clamped to 0, and a missing position gets room for three doubles.
    if (chunk->date < 0)
        chunk->date = 0;
    if (!chunk->position)
        chunk->position = static_cast<double*>(qlx_malloc(3 * sizeof(double)));
    return 1;
}

int checkConst(KFile* file, KElt* elt)
{
    auto* chunk = static_cast<KConstChunk*>(elt->chunk);
    if (!chunk) {
        return reportConst(QLX_INVALID_NO_CHUNK);
    }
    if (chunk->elt != elt) {
        return reportConst(QLX_INVALID_NO_BACK_POINTER);
    }
    if (!chunk->sons) {
        return reportConst(QLX_INVALID_NO_SONS);
    }
    // The son and playing counts are recounted from the list rather than trusted. The element's
    // status follows them: on when any son plays, off when none does.
    int sons = 0, playing = 0;
    for (GSList* s = chunk->sons; s; s = s->next) {
        ++sons;
        if (s->data && static_cast<KElt*>(s->data)->status > 0)
            ++playing;
    }
    chunk->playingCount = playing;
    if (playing > 0 && elt->status < 1)
        elt->status = QLX_STATUS_ON;
    else if (playing == 0 && elt->status > 0)
        elt->status = QLX_STATUS_OFF;
    chunk->sonCount = sons;
    // An equivalence carries no parameters at all.
    if (chunk->kind == QLX_CONST_EQUIV)
        return 1;
    if (!chunk->params) {
        return reportConst(QLX_INVALID_NO_PARAMS);
    }
    if (isGroupKind(chunk->kind)) {
        // For group kinds, params holds two ints. The first is clamped into 0..sons and the second
        // is raised to at least the first: with 3 sons, bounds of 5 and 2 become 3 and 3.
        int* bounds = static_cast<int*>(chunk->params);
        bounds[0] = bounds[0] < 0 ? 0 : (bounds[0] > sons ? sons : bounds[0]);
        if (bounds[1] < bounds[0])
            bounds[1] = bounds[0];
        return 1;
    }
    if (chunk->kind == QLX_CONST_IMPL) {
        // For an implication, params is the name of the implying element, and that element must be
        // registered in the document.
        if (!getElt(file, static_cast<char*>(chunk->params)))
            return reportConst(QLX_INVALID_NO_IMPLYING);
        return 1;
    }
    return reportConst(QLX_INVALID_CONST_KIND);
}

} // namespace

int eltIsValid(const char* key, KElt* elt, KFile* file)
{
    if (!key)
        kError(" !!! Error eltIsValid : key is KNULL !!!\n");
    if (!elt)
        return 0;
    if (!elt->name) {
        kError(" !!! Error eltIsValid : elt->name is KNULL !!!\n");
        // A nameless element takes a copy of its registry key, or stays nameless when the key is
        // null as well.
        elt->name = key ? qlx_strdup(key) : nullptr;
    }
    return eltValidity(file, elt) == QLX_OK ? 1 : 0;
}

int eltValidity(KFile* file, KElt* elt)
{
    if (!elt)
        return 0;
    // Null fathers are only reported; the result depends on the element's kind alone.
    for (GSList* f = elt->fathers; f; f = f->next)
        if (!f->data)
            kError(" !!! Error eltIsValid : unknown father !!!\n");
    switch (elt->kind) {
    case QLX_ELT_TRACK:
        return checkTrack(elt);
    case QLX_ELT_CONST:
        return checkConst(file, elt);
    default:
        kError(" !!! Error eltIsValid : unknown element type %d (%s) !!!\n", elt->kind,
               elt->name ? elt->name : "(null)");
        return QLX_INVALID_ELT_KIND;
    }
}

int checkElts(KFile* file)
{
    if (!file)
        return 0;
    if (!file->name || !*file->name)
        return -1;
    if (!file->elts)
        return -9;
    int valid = 0;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->elts);
    while (g_hash_table_iter_next(&it, &key, &value))
        valid += eltIsValid(static_cast<const char*>(key), static_cast<KElt*>(value), file);
    // valid counts the elements that eltIsValid accepted. Any rejected element gives -9, the same
    // code as a missing table.
    return valid == static_cast<int>(g_hash_table_size(file->elts)) ? QLX_OK : -9;
}
