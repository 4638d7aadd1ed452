/*
 * Wraps one core player handle per object. The constructor opens the file or throws, and queries
 * pass the handle straight to the core. Calls that change the player go through check, so a
 * negative result becomes a ListenerError carrying the core's own text. The destructor closes the
 * handle.
 */
#include "Listener.h"

Listener::Listener(const std::string& path)
{
    const int code = quelm_player_open_file(path.c_str(), &m_player);
    if (code != QUELM_OK) {
        // When the core gave back a handle despite the failure, the message comes from that
        // handle; otherwise it comes from the text for the code alone.
        const std::string text = m_player ? quelm_player_error(m_player) : quelm_result_text(code);
        // The handle is closed here because a constructor that throws never runs the destructor.
        quelm_player_close(m_player);
        m_player = nullptr;
        throw ListenerError(code, text);
    }
}

Listener::~Listener()
{
    quelm_player_close(m_player);
}

void Listener::check(int code) const
{
    // Only negative codes are failures; zero and positive results pass.
    if (code < 0)
        throw ListenerError(code, quelm_player_error(m_player));
}

std::string Listener::title() const
{
    return quelm_player_song_info(m_player, "TITLE");
}

std::vector<std::string> Listener::mixes() const
{
    std::vector<std::string> names;
    // The core is asked for the count first, then for each name by index, so the list keeps the
    // core's order.
    const int count = quelm_player_mix_count(m_player);
    for (int i = 0; i < count; ++i)
        names.emplace_back(quelm_player_mix_name(m_player, i));
    return names;
}

std::vector<Listener::Element> Listener::elements() const
{
    std::vector<Element> list;
    const int count = quelm_player_element_count(m_player);
    for (int i = 0; i < count; ++i)
        list.push_back({quelm_player_element_name(m_player, i),
                        quelm_player_element_depth(m_player, i),
                        quelm_player_element_is_group(m_player, i) == 1});
    return list;
}

void Listener::selectMix(const std::string& name)
{
    check(quelm_player_select_mix(m_player, name.c_str()));
}

void Listener::selectSeed(uint32_t seed)
{
    check(quelm_player_select_seed(m_player, seed));
}

std::string Listener::setElement(const std::string& name, bool on)
{
    check(quelm_player_set_element(m_player, name.c_str(), on ? 1 : 0));
    // The changes are read only after the call succeeded, so they describe this change and no
    // earlier one.
    return quelm_player_changes(m_player);
}

bool Listener::isOn(const std::string& name) const
{
    return quelm_player_element_on(m_player, name.c_str()) == 1;
}

void Listener::seek(int64_t frame)
{
    check(quelm_player_seek(m_player, frame));
}
