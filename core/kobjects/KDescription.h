// Reading and writing whole documents as descriptions: the tagged notation
// (what interactive files and mix files carry) and the older bracketed
// notation of plain description files.
#pragma once

#include <cstdio>
#include <glib.h>

struct KElt;
struct KFile;
struct KMix;
struct XmlObject;

// --- Tagged notation -------------------------------------------------------

// Results of readDescText besides QLX_OK and the engine codes.
constexpr int QLX_DESC_WRONG_ROOT = -9;      // the root is none of ours
constexpr int QLX_DESC_NO_VERSION = -123;    // no VERSION, or one not supported
constexpr int QLX_DESC_CHILD_FAILED = -1000; // minus i: child i of the root was refused

// Reads a tagged description into the document. Returns 1; -9 wrong root;
// -123 no usable VERSION; -1000 - i when root child i fails; or the failure
// code of a completion step (pending records, mix tracks, ignored tracks:
// -303).
int readDescText(KFile* file, const char* text);
// A new document read from a tagged description file; null on failure.
KFile* readDescFile(const char* path);
// The tagged tree of the document (root "QUELM-2.0"); with regenerateKey
// set a new file key is made and constraints without sons are left out.
// Null when a node cannot be completed.
XmlObject* buildDescTree(KFile* file, int regenerateKey);
// The tagged text of the document after the validity walk, with a new file
// key (qlx_malloc, the caller's); null on failure.
char* writeDescText(KFile* file);

// Mix files: a tagged description whose root is "YVRA_MIX", bound to the
// document it was made from by the file key.
// The tree of one named mix: VERSION, FKEY and its QLMIX; null on failure.
XmlObject* buildMixTree(KFile* file, const char* mixName, const char* rootHeader);
// Results of readMixText and checkMixText besides QLX_OK and the engine codes.
constexpr int QLX_MIX_TEXT_UNPARSED = -3;     // the text holds no complete root
constexpr int QLX_MIX_TEXT_WRONG_ROOT = -4;   // the root is not YVRA_MIX
constexpr int QLX_MIX_TEXT_BAD_VERSION = -5;  // no VERSION, or one this engine does not read
constexpr int QLX_MIX_TEXT_BAD_KEY = -6;      // no FKEY, or one not the document's
constexpr int QLX_MIX_TEXT_CHILD_FAILED = -7; // a mix or the song could not be read

// Reads the mixes of a mix file's text into the document. Returns 1; -3
// the text does not parse; -4 wrong root; -5 bad version; -6 the key is not
// the document's (nothing changes); -7 a child failed; -201, -202 the mixes'
// tracks could not be bound.
int readMixText(KFile* file, const char* text);
// A copy (qlx_malloc) of the FKEY of a mix file's text, or null.
char* getMixTextKey(const char* text);
// Whether a mix file's text would read into the document it names: 1, or
// readMixText's code (-3, -4, -5, -6 no key, -7), without any document.
int checkMixText(const char* text);

// --- Shared by both notations ---------------------------------------------

// Links the sons collected by pending constraint records and copies the
// pending mix laws onto their elements, then frees every pending record.
// Returns 1; -1 when a constraint's sons could not all be linked (a son
// missing, or listed twice under the same constraint); -2 when pending
// records are left; -3 when a constraint is among its own sons, directly
// or further down (each refusal prints its reason on stderr).
int updateElt(KFile* file);
// A pending mix-law record for the element (created when absent; kept in
// the registry under "tmpM" + name). Its mixLaw, mixLawData and level
// (defaultStep, stepMin, stepMax) are copied onto the element by
// updateElt. Null on bad arguments or memory failure.
KElt* getPendingMixLaw(KFile* file, const char* eltName);
// Removes the tracks kept without audio ("::ignore_audio::") and the rules
// they leave empty. Returns 1, or -303 when a track cannot be removed.
int removeIgnoredTracks(KFile* file);
// The song length from the tracks: the largest (date + size) / rate.
void recomputeSongLength(KFile* file);
// A new 128-character file key, stored in the document (which owns it).
const char* generateFileKey(KFile* file);
// checkVersion, and -2 when the integer part of the version is above that
// of the reference document's version.
int checkVersionAgainst(double version, KFile* reference);

// --- Bracketed notation ---------------------------------------------------

// The status of the last load of a description file, engine-wide.
int getLoadStatus();
void setLoadStatus(int status);
const char* getLoadStatusText(int status);

// A new document read from a bracketed description file whose root tag is
// rootTag; null on failure (the load status says why).
KFile* loadDescYvra(const char* path, const char* rootTag);
// Reads the SONG pairs of a description file into the document. 1, or the
// reader's result; QLX_ERR_DESC_OPEN (-51) cannot open; QLX_ERR_DESC_NO_ROOT
// (-52) no root tag; QLX_ERR_DESC_NO_SONG (-53) no SONG (KErrors.h).
int readSongOfDescFile(KFile* file, const char* path);
// The song pairs of a description file: key, value, key, value ... (each a
// qlx_malloc copy in a qlx_malloc array); count -1 on failure.
char** listSongOfDescFile(const char* path, int* count);
// Results of the bracketed description writers besides QLX_OK.
constexpr int QLX_DESC_WRITE_FAILED = -1;  // a piece could not be written
constexpr int QLX_DESC_BAD_ARGUMENTS = -2; // no document, path, stream or mix name
constexpr int QLX_DESC_CREATE_FAILED = -3; // the file cannot be created (or put in place)

// Writes the bracketed description of the tracks: mode 1 is the export
// mode (root "QUELM", a new key, tracks without father left out), any other
// the project mode (root "QLC_PROJECT"). 1 or -1; -2 bad arguments; -3
// the file cannot be created. Written beside the file, then renamed over it.
int writeProjectDesc(KFile* file, const char* path, int mode);
// Writes the selection chunk of one mix: SLCT_DEF for the default mix, else
// SLCT, holding a NAME sub-chunk with the mix name and one S_TRACK (with the
// track's NAME) per track of the mix. 1 when every piece was written; -1 on
// a write failure; -2 bad arguments (no stream, mix or mix name).
int writeSelectionChunk(FILE* out, KMix* mix, int isDefault);
