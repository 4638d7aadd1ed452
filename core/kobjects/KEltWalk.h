// Internal helpers of the engine for walking elements and building the
// name arrays its queries return.
#pragma once

#include "KFile.h"
#include "KMemory.h"

// Frees an element and unlinks it from the graph (KElements.cpp); -1 for
// an unknown constraint kind.
int freeElt(KElt* elt);

// A qlx_malloc array for count names (at least one slot).
inline char** newNameArray(int count)
{
    return static_cast<char**>(qlx_malloc(sizeof(char*) * (count > 0 ? count : 1)));
}

// Calls visit for each registry entry, in the registry's order, until it
// returns false.
template <typename Visit>
void forEachElt(KFile* file, Visit visit)
{
    if (!file || !file->elts)
        return;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->elts);
    while (g_hash_table_iter_next(&it, &key, &value))
        if (!visit(static_cast<KElt*>(value)))
            return;
}

// Names of the numbered elements that pass keep, in element-number order.
template <typename Keep>
char** namesByNumber(KFile* file, int* count, Keep keep)
{
    if (count)
        *count = 0;
    if (!file)
        return nullptr;
    char** names = newNameArray(file->eltCount);
    if (!names)
        return nullptr;
    int n = 0;
    for (int i = 0; i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]; elt && keep(elt))
            names[n++] = elt->name;
    if (count)
        *count = n;
    return names;
}
