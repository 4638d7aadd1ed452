/*
 * quelm_listener.h: the listener core, a small library that plays an
 * interactive file (".quelm"): it reads the piece, draws or selects a
 * version, takes the listener's choices and renders the mix.
 *
 * C interface, no global state: every call takes a handle, returns a result
 * code (QUELM_OK or a negative QUELM_ERR_*), and the handle keeps the text of
 * its last error (quelm_player_error). Texts given out belong to the handle
 * and stay valid until the next call on it that changes them.
 *
 * Threads: one handle is used by one thread at a time, except for the pair
 * quelm_player_render (the audio thread) and quelm_player_decode_ahead (a
 * worker), which may run at the same time as each other. Everything else
 * (choices, versions, seeking) is called from one control thread; it takes
 * effect in the render at the next block edge, with a short ramp.
 *
 * quelm_player_render never allocates, locks, waits or touches a file: the
 * stems' audio is decoded ahead of it by quelm_player_decode_ahead, in a
 * bounded window per stem.
 */
#ifndef QUELM_LISTENER_H
#define QUELM_LISTENER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0xMMmmpp: major, minor, patch. */
#define QUELM_LISTENER_VERSION 0x010000
#define QUELM_LISTENER_VERSION_TEXT "1.0.0"

/* Result codes. */
#define QUELM_OK 0
#define QUELM_ERR_ARGUMENT (-1)    /* a null handle, pointer or bad value */
#define QUELM_ERR_MEMORY (-2)      /* memory could not be had */
#define QUELM_ERR_OPEN (-3)        /* the file cannot be opened or read */
#define QUELM_ERR_CONTAINER (-4)   /* not an interactive file, or damaged */
#define QUELM_ERR_DESCRIPTION (-5) /* the piece's description is damaged */
#define QUELM_ERR_AUDIO (-6)       /* a stem cannot be decoded */
#define QUELM_ERR_NOT_FOUND (-7)   /* no mix or element of that name */
#define QUELM_ERR_RULES (-8)       /* the rules refuse it (the text names the rule) */
#define QUELM_ERR_RANGE (-9)       /* a level outside the element's range */
#define QUELM_ERR_STATE (-10)      /* no version chosen yet */

/* Frames rendered by one quelm_player_render call at most. */
#define QUELM_MAX_RENDER_FRAMES 4096
/* Channels of the rendered audio: interleaved stereo. */
#define QUELM_RENDER_CHANNELS 2

typedef struct quelm_player quelm_player;

/* QUELM_LISTENER_VERSION of the library actually linked. */
int quelm_listener_version(void);
/* English text of a result code (static). */
const char* quelm_result_text(int code);

/*
 * Opening. Both calls give a handle in *player even when they fail (unless
 * memory ran out: then *player is null), so that quelm_player_error says
 * what is wrong; close it in every case. open_memory copies the bytes.
 */
int quelm_player_open_file(const char* path, quelm_player** player);
int quelm_player_open_memory(const void* bytes, size_t size, quelm_player** player);
void quelm_player_close(quelm_player* player);
/* The last error's text ("" when the last call succeeded). */
const char* quelm_player_error(const quelm_player* player);

/*
 * The piece, as JSON: {"song": {key: value, ...}, "rate": r, "length": s,
 * "tracks": [{"name", "channels", "rate", "frames", "start"}...],
 * "structure": [{"name", "kind": "track"|"group", "members": [...],
 * "min", "max", "levelMin", "levelMax", "levelDefault", "pan"}...],
 * "rules": [{"name", "kind": "group"|"always-on"|"implication"|"exclusion",
 * "implying", "elements": [...], "text"}...], "mixes": [names...],
 * "defaultMix": name or null}.
 */
int quelm_player_piece_json(quelm_player* player, const char** json);
int quelm_player_mix_count(quelm_player* player);
/*
 * The elements of the structure (tracks and groups a listener may turn on
 * or off), in tree order: each group followed by its members. Depth 0 is
 * the top. Out of range: null, or -1.
 */
int quelm_player_element_count(quelm_player* player);
const char* quelm_player_element_name(quelm_player* player, int index);
int quelm_player_element_depth(quelm_player* player, int index);
int quelm_player_element_is_group(quelm_player* player, int index);
/* A song information value ("" when absent), e.g. "Title". */
const char* quelm_player_song_info(quelm_player* player, const char* key);
/* The i-th named mix (the default mix first); null when out of range. */
const char* quelm_player_mix_name(quelm_player* player, int index);

/*
 * Versions. A named mix, or the version drawn from a seed: the same seed
 * draws the same version everywhere (the generator and the draw are part of
 * the file format's meaning). Choosing a version drops the listener's
 * choices. The position is kept.
 */
int quelm_player_select_mix(quelm_player* player, const char* name);
int quelm_player_select_seed(quelm_player* player, uint32_t seed);
/*
 * The version now playing, as JSON: {"mix": name or null, "seed": n or
 * null, "playing": [track names], "elements": [{"name", "on", "level"}...],
 * "masterLevel", "masterPan"}.
 */
int quelm_player_version_json(quelm_player* player, const char** json);

/*
 * Listener choices. Turning an element on or off keeps the rules: what else
 * has to change with it changes too, and quelm_player_changes lists it
 * (one line a change, "" when nothing else changed). A choice that no
 * selection honouring the rules allows gives QUELM_ERR_RULES, changes
 * nothing, and the error text gives the rule's words.
 */
int quelm_player_set_element(quelm_player* player, const char* name, int on);
/* Level step of an element (30 steps double the gain), within its range. */
int quelm_player_set_level(quelm_player* player, const char* name, int step);
const char* quelm_player_changes(quelm_player* player);
/* 1 when the element plays in the current version, 0 when not, < 0 errors. */
int quelm_player_element_on(quelm_player* player, const char* name);

/*
 * Rendering. The output rate defaults to the piece's; the length is the
 * version's, in output frames (the longest playing stem's end).
 */
int quelm_player_set_rate(quelm_player* player, double rate);
double quelm_player_rate(quelm_player* player);
int64_t quelm_player_length(quelm_player* player);
int quelm_player_seek(quelm_player* player, int64_t frame);
int64_t quelm_player_position(quelm_player* player);
/*
 * Decodes ahead of the render position for every stem that may sound, up
 * to the window's size; call it often, outside the audio thread (or before
 * each render where there is one thread). QUELM_OK, or an error when a stem
 * cannot be decoded (the stem then stays silent).
 */
int quelm_player_decode_ahead(quelm_player* player);
/*
 * Renders up to `frames` (<= QUELM_MAX_RENDER_FRAMES) interleaved stereo
 * float frames into out; gives the number of frames rendered, which is
 * `frames` until the end of the version and 0 past it, or a negative code.
 * A stem whose window has not been decoded that far sounds as silence.
 */
int quelm_player_render(quelm_player* player, float* out, int frames);

#ifdef __cplusplus
}
#endif

#endif
