/*
 * Small accessors over elements: a test for the group constraint kinds, typed views of an
 * element's chunk that return null for the wrong kind, and the lookup of an element's first
 * visible father, which the structure tree follows.
 */
#include "KElt.h"

bool isGroupKind(int kind)
{
    return kind == QLX_CONST_GRP || kind == QLX_CONST_ALL || kind == QLX_CONST_EXCLU;
}

int* constGroupParams(KConstChunk* chunk)
{
    if (!chunk || !isGroupKind(chunk->kind))
        return nullptr;
    return static_cast<int*>(chunk->params);
}

KTrackChunk* trackChunkOf(KElt* elt)
{
    return elt && elt->kind == QLX_ELT_TRACK ? static_cast<KTrackChunk*>(elt->chunk) : nullptr;
}

KConstChunk* constChunkOf(KElt* elt)
{
    return elt && elt->kind == QLX_ELT_CONST ? static_cast<KConstChunk*>(elt->chunk) : nullptr;
}

KElt* getVisibleFather(KElt* elt)
{
    if (!elt)
        return nullptr;
    for (GSList* f = elt->fathers; f; f = f->next) {
        auto* father = static_cast<KElt*>(f->data);
        if (father && father->visible == 1)
            return father;
    }
    return nullptr;
}
