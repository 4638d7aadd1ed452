// Diagnostic dumps of a document, used while developing: each prints to the
// given stream (stdout when null) and changes nothing.
#pragma once

#include <cstdio>
#include <glib.h>

struct KElt;
struct KFile;

// Summary: name, sizes, length, key, output channels, mixes, then one
// element block per registry entry.
void dumpKFile(KFile* file, FILE* out);
// Every field of one element, with its track or constraint part.
void dumpElt(KElt* elt, FILE* out);
// Each element with its fathers and, for constraints, sons and params.
void dumpGraph(KFile* file, FILE* out);
// Each element's gain, default gain, range and mix law.
void dumpLevels(KFile* file, FILE* out);
// Each element's status (and playing count for constraints).
void dumpStatus(KFile* file, FILE* out);
// The structure tree from its roots, then every element with its links.
void dumpStructure(KFile* file, FILE* out);
// A list of names under a title.
void dumpNameList(const char* title, GSList* names, FILE* out);
// The song information pairs.
void dumpSongInfo(KFile* file, FILE* out);
