// Mute and solo of elements, with their propagation through the structure
// tree: a group follows its playing sons (it is soloed while one of them
// is, muted while all of them are), and muting or soloing a group applies
// to its sons.
#pragma once

struct KElt;
struct KFile;
struct KTrackChunk;

// Sets the solo flag (0/1); nothing happens for a missing element or an
// unchanged value. Soloing a muted element unmutes it first.
void setEltSolo(KFile* file, const char* name, int solo);
// Sets the mute flag (0/1); nothing happens for a missing element or an
// unchanged value. Muting a soloed element unsoloes it first.
void setEltMute(KFile* file, const char* name, int mute);
int getEltSolo(KFile* file, const char* name); // 0 when absent
int getEltMute(KFile* file, const char* name); // 0 when absent
// Effective states through the visible fathers: an element's own mute or
// solo wins, else its father's state counts.
int isEltSoloed(KElt* elt);
int isEltMuted(KElt* elt);
// 0 for a missing element or a status of -1; while something is soloed the
// element's own solo flag; otherwise 1 unless it is muted.
int isEltAudible(KFile* file, KElt* elt);
// Every element: mute 0, solo 0; no soloed element left.
void clearMuteSolo(KFile* file);
// The soloed tracks (element-number order), then the tracks reached below
// soloed constraints (depth first, skipping muted elements and what is
// below them). A qlx_malloc array owned by the caller, or null when empty.
KTrackChunk** getSoloTracks(KFile* file, int* count);
