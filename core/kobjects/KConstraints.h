// Groups and selection constraints: building them from descriptions,
// keeping sons and bounds right as the graph changes, propagating the play
// status through fathers, and the structure-tree queries of the views.
//
// The visible constraints form the structure tree; hidden ones carry the
// rules between elements (implications, equivalences, exclusions). An
// exclusion is stored as a hidden QLX_CONST_GRP whose bounds are {0, 1}.
#pragma once

#include "KElt.h"

#include <glib.h>

struct KFile;

// Builds a constraint from a description entry: kind word "GRP " (with its
// blank), "IMPL" or "EQUIV"; an "IMPL" without implying name becomes a
// group. For a group, min -1 means 0 and max -1 the number of sons. A
// visible word starting with 'N' or 'n' hides it. The sons (sonNames, a
// list of qlx_malloc strings taken over) are linked when the description has
// been read; until then a pending record "tmp_" + name holds them.
// implyName (qlx_malloc, taken over) is freed for the other kinds.
// Returns 1, -1 for another kind word (nothing created; the arguments are
// freed).
int createConstFromDesc(KFile* file, const char* name, const char* kindWord, char* implyName,
                        GSList* sonNames, const char* visibleWord, int min, int max);

// Unlinks the son named son from the constraint chunk while an element is
// freed. Group bounds shrink to the new son count; an implication that
// loses its implying element becomes a group {0, sons}. Returns 1 (also
// when the son is absent), -1 for no chunk or another kind (the son is
// unlinked all the same, with an error line).
int removeSon(KConstChunk* chunk, const char* son);

// Recounts the sons of a QLX_CONST_GRP and clamps its bounds. Returns 1;
// 0 not such a group; -1 bad arguments; -2 not found; -3 no chunk; -4 no params.
int regroup(KFile* file, const char* name);

// Toggles the element's status and passes the change up through its
// fathers, depth first in father order. Returns the list extended with the
// names (the elements' own strings) of every element whose status changed.
GSList* changeStatus(GSList* changed, KElt* elt);
// The same toggle as a g_slist_foreach callback over element names (data: the
// document); it warns that this older entry point was used.
void changeStatusWalk(gpointer name, gpointer file);
// Every element: status -1; every constraint: no playing son.
void resetStatus(KFile* file);
// Marks the tracks of the current mix playing (status 2) and the
// constraints above them (status 1). Returns 1; -1 without a current mix or
// when its track list holds an empty entry.
int setStatusFromCurrentMix(KFile* file);
int getEltStatus(KFile* file, const char* name); // 0 when missing
int isPlaying(KFile* file, const char* name);    // 1 when status > 0

// Names of the implications whose implying element is name, by number.
char** getImplicationsFrom(KFile* file, const char* name, int* count);
// Sons that are constraints; -1 bad arguments, -2 not a constraint, -3 no chunk.
int countSubConsts(KFile* file, const char* name);
// The first playing son whose name is not among the count names, or null.
const char* getFirstPlayingSonNotIn(KFile* file, const char* name, const char* const* names,
                                    int count);

// Structure tree.
// Visible elements of depth d + 1, in element-number order.
char** getEltsAtDepth(KFile* file, int depth, int* count);
int getMaxDepth(KFile* file);
// Names from the root of the tree down to the element.
char** getEltPath(KFile* file, const char* name, int* count);
// 1 when the element is visible, has no visible father and is neither the
// excluded element nor below it.
int isTopRow(KFile* file, KElt* elt, const char* excluded);
KElt* getTopRow(KFile* file, int index, const char* excluded);
int getTopRowIndex(KFile* file, KElt* elt, const char* excluded); // -1 when not a top row
int countTopRows(KFile* file, const char* excluded);
// Position among the visible father's sons, or the top-row index; -1 absent.
int getRowInParent(KFile* file, KElt* elt, const char* excluded);

// Rule listings: selector 11 gives the implications, 13 the exclusions
// (hidden groups {0, 1}); null for other selectors or when there are none.
char** getRulesOfKind(KFile* file, int* count, int selector);
int countVisibleConsts(KFile* file);
char** getVisibleConstNames(KFile* file, int* count);
int countHiddenConsts(KFile* file);
char** getHiddenConstNames(KFile* file, int* count);
int countVisibleGroups(KFile* file); // visible QLX_CONST_GRP; -1 without a document
int countVisibleSons(KElt* elt);
KElt* getVisibleSon(KElt* elt, int index);

// Tracks that left the structure tree leave the rules too: every hidden
// constraint loses its sons that are tracks without a visible father.
// Returns 1; -2 an entry without element; -3 a detach failed.
int cleanRules(KFile* file);
