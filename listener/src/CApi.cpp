// The C interface of the listener core over qlisten::Player. Every call
// checks its handle and pointers, and records its error text in the handle.
#include "Player.h"

#include <quelm_listener.h>

#include <cstring>
#include <new>
#include <string>

// The handle behind the C calls: the Player, plus strings that keep the returned C text alive
// after the call returns.
struct quelm_player {
    qlisten::Player player;
    // Refilled by each piece or version JSON call, so an earlier pointer from either call is
    // replaced then.
    std::string json;        // the last JSON text given out
    std::string text;        // the last name or value given out
    std::string openFailure; // why the open failed, once it did
};

namespace
{

// A failure whose errorCode is negative passes that code through; any other failure becomes
// QUELM_ERR_ARGUMENT.
int result(quelm_player* handle, bool ok)
{
    if (ok)
        return QUELM_OK;
    const int code = handle->player.errorCode();
    return code < 0 ? code : QUELM_ERR_ARGUMENT;
}

// The handle, its error cleared, or null for a null handle.
quelm_player* begin(quelm_player* handle)
{
    // Clearing the error at the start means the error text describes only the current call.
    if (handle)
        handle->player.clearError();
    return handle;
}

// Records the message when there is a handle, and always gives QUELM_ERR_ARGUMENT so callers can
// return it directly.
int bad(quelm_player* handle, const char* what)
{
    if (handle)
        handle->player.fail(QUELM_ERR_ARGUMENT, what);
    return QUELM_ERR_ARGUMENT;
}

template <typename Open>
int open(quelm_player** out, Open opener)
{
    if (!out)
        return QUELM_ERR_ARGUMENT;
    *out = new (std::nothrow) quelm_player;
    // From here on the handle stays in *out even if opening fails, so quelm_player_error can
    // report why, and quelm_player_close frees it.
    if (!*out)
        return QUELM_ERR_MEMORY;
    // Running out of memory while opening, for example while copying the bytes, is recorded in the
    // handle and returned as QUELM_ERR_MEMORY.
    try {
        return result(*out, opener((*out)->player));
    } catch (const std::bad_alloc&) {
        (*out)->player.fail(QUELM_ERR_MEMORY, "not enough memory to open the file");
        return QUELM_ERR_MEMORY;
    }
}

} // namespace

extern "C" {

int quelm_listener_version(void)
{
    return QUELM_LISTENER_VERSION;
}

// Gives fixed strings; any code not listed gives "unknown error".
const char* quelm_result_text(int code)
{
    switch (code) {
    case QUELM_OK:
        return "no error";
    case QUELM_ERR_ARGUMENT:
        return "bad argument";
    case QUELM_ERR_MEMORY:
        return "not enough memory";
    case QUELM_ERR_OPEN:
        return "the file cannot be opened or read";
    case QUELM_ERR_CONTAINER:
        return "not an interactive file, or a damaged one";
    case QUELM_ERR_DESCRIPTION:
        return "the description of the piece is damaged";
    case QUELM_ERR_AUDIO:
        return "a track cannot be decoded";
    case QUELM_ERR_NOT_FOUND:
        return "no mix or element of that name";
    case QUELM_ERR_RULES:
        return "the rules of the piece refuse it";
    case QUELM_ERR_RANGE:
        return "outside the element's range";
    case QUELM_ERR_STATE:
        return "no version chosen yet";
    default:
        return "unknown error";
    }
}

int quelm_player_open_file(const char* path, quelm_player** player)
{
    if (!path)
        return QUELM_ERR_ARGUMENT;
    return open(player, [&](qlisten::Player& p) { return p.openFile(path); });
}

int quelm_player_open_memory(const void* bytes, size_t size, quelm_player** player)
{
    // A null pointer is accepted only with a size of 0. The bytes are copied into a vector before
    // the Player sees them.
    if (!bytes && size > 0)
        return QUELM_ERR_ARGUMENT;
    return open(player, [&](qlisten::Player& p) {
        const auto* begin = static_cast<const uint8_t*>(bytes);
        return p.openBytes(std::vector<uint8_t>(begin, begin + size));
    });
}

void quelm_player_close(quelm_player* player)
{
    // Deleting a null handle does nothing.
    delete player;
}

const char* quelm_player_error(const quelm_player* player)
{
    // For a null handle, a fixed text is returned instead.
    return player ? player->player.error().c_str() : "no player";
}

int quelm_player_piece_json(quelm_player* player, const char** json)
{
    if (!begin(player) || !json)
        return bad(player, "no place for the answer");
    if (!player->player.isOpen())
        return bad(player, "the file did not open");
    player->json = player->player.pieceJson();
    *json = player->json.c_str();
    return QUELM_OK;
}

int quelm_player_mix_count(quelm_player* player)
{
    if (!begin(player) || !player->player.isOpen())
        return bad(player, "the file did not open");
    return static_cast<int>(player->player.mixNames().size());
}

const char* quelm_player_mix_name(quelm_player* player, int index)
{
    if (!begin(player) || !player->player.isOpen())
        return nullptr;
    // The names are fetched again on every call. The chosen one is copied into text, which the
    // next name call overwrites.
    const auto names = player->player.mixNames();
    if (index < 0 || index >= static_cast<int>(names.size()))
        return nullptr;
    player->text = names[index];
    return player->text.c_str();
}

int quelm_player_element_count(quelm_player* player)
{
    if (!begin(player) || !player->player.isOpen())
        return bad(player, "the file did not open");
    return static_cast<int>(player->player.structure().size());
}

namespace
{
// Shared check for the element getters. It gives null for a null handle, an unopened file or an
// index out of range, and each getter turns that into null or -1.
const qlisten::Player::Listed* listed(quelm_player* player, int index)
{
    if (!begin(player) || !player->player.isOpen())
        return nullptr;
    const auto& structure = player->player.structure();
    if (index < 0 || index >= static_cast<int>(structure.size()))
        return nullptr;
    return &structure[index];
}
} // namespace

const char* quelm_player_element_name(quelm_player* player, int index)
{
    // The name points into the Player's structure and is not copied into the handle.
    const auto* element = listed(player, index);
    return element ? element->name.c_str() : nullptr;
}

int quelm_player_element_depth(quelm_player* player, int index)
{
    const auto* element = listed(player, index);
    return element ? element->depth : -1;
}

int quelm_player_element_is_group(quelm_player* player, int index)
{
    const auto* element = listed(player, index);
    // Gives 1 for a group, 0 otherwise, and -1 for a bad handle or index.
    return element ? (element->group ? 1 : 0) : -1;
}

const char* quelm_player_song_info(quelm_player* player, const char* key)
{
    // A missing key, a null handle and an unopened file all give "", the same as an empty value.
    // For a repeated key, the first match is used.
    if (!begin(player) || !key || !player->player.isOpen())
        return "";
    for (const auto& [name, value] : player->player.piece().song)
        if (name == key)
            return value.c_str();
    return "";
}

int quelm_player_select_mix(quelm_player* player, const char* name)
{
    if (!begin(player) || !name)
        return bad(player, "no mix name");
    if (!player->player.isOpen())
        return bad(player, "the file did not open");
    return result(player, player->player.selectMix(name));
}

int quelm_player_select_seed(quelm_player* player, uint32_t seed)
{
    if (!begin(player) || !player->player.isOpen())
        return bad(player, "the file did not open");
    return result(player, player->player.selectSeed(seed));
}

int quelm_player_version_json(quelm_player* player, const char** json)
{
    if (!begin(player) || !json)
        return bad(player, "no place for the answer");
    if (!player->player.isOpen())
        return bad(player, "the file did not open");
    player->json = player->player.versionJson();
    *json = player->json.c_str();
    return QUELM_OK;
}

int quelm_player_set_element(quelm_player* player, const char* name, int on)
{
    if (!begin(player) || !name)
        return bad(player, "no element name");
    if (!player->player.isOpen())
        return bad(player, "the file did not open");
    return result(player, player->player.setElement(name, on != 0));
}

int quelm_player_set_level(quelm_player* player, const char* name, int step)
{
    if (!begin(player) || !name)
        return bad(player, "no element name");
    if (!player->player.isOpen())
        return bad(player, "the file did not open");
    return result(player, player->player.setLevel(name, step));
}

const char* quelm_player_changes(quelm_player* player)
{
    // A null handle gives "".
    return player ? player->player.changes().c_str() : "";
}

int quelm_player_element_on(quelm_player* player, const char* name)
{
    if (!begin(player) || !name)
        return bad(player, "no element name");
    // A negative answer means the name is not in the version. Any other answer is returned as it
    // is.
    const int on = player->player.elementOn(name);
    if (on < 0)
        return player->player.fail(QUELM_ERR_NOT_FOUND, std::string("no element named \"") +
                                                            name + "\" in the version"),
               QUELM_ERR_NOT_FOUND;
    return on;
}

int quelm_player_set_rate(quelm_player* player, double rate)
{
    if (!begin(player) || !player->player.isOpen())
        return bad(player, "the file did not open");
    return result(player, player->player.setRate(rate));
}

double quelm_player_rate(quelm_player* player)
{
    // A null handle gives 0.0, as length and position give 0.
    return player ? player->player.rate() : 0.0;
}

int64_t quelm_player_length(quelm_player* player)
{
    return player ? player->player.length() : 0;
}

int quelm_player_seek(quelm_player* player, int64_t frame)
{
    // Only a negative frame is refused here; the frame is not compared with the length before
    // seek.
    if (!begin(player) || frame < 0)
        return bad(player, "a position is a frame from 0 on");
    player->player.seek(frame);
    return QUELM_OK;
}

int64_t quelm_player_position(quelm_player* player)
{
    return player ? player->player.position() : 0;
}

// A null handle gives QUELM_ERR_ARGUMENT without recording anything, and any failure to decode
// gives QUELM_ERR_AUDIO.
int quelm_player_decode_ahead(quelm_player* player)
{
    if (!player)
        return QUELM_ERR_ARGUMENT;
    // No clearing of the error here: this runs beside the control thread.
    return player->player.decodeAhead() ? QUELM_OK : QUELM_ERR_AUDIO;
}

int quelm_player_render(quelm_player* player, float* out, int frames)
{
    // The frame count must lie from 0 to QUELM_MAX_RENDER_FRAMES. The error is not cleared first,
    // and render's own result is passed back unchanged.
    if (!player || !out || frames < 0 || frames > QUELM_MAX_RENDER_FRAMES)
        return QUELM_ERR_ARGUMENT;
    return player->player.render(out, frames);
}

} // extern "C"
