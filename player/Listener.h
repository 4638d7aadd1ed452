#pragma once

#include <quelm_listener.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The listener core's handle, owned, with its calls turned into C++: a call
// that fails throws ListenerError with the core's text.
class ListenerError : public std::runtime_error
{
public:
    ListenerError(int code, const std::string& text) : std::runtime_error(text), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

class Listener
{
public:
    explicit Listener(const std::string& path);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    quelm_player* handle() const { return m_player; }

    std::string title() const;
    std::vector<std::string> mixes() const;
    struct Element {
        std::string name;
        int depth = 0;
        bool group = false;
    };
    std::vector<Element> elements() const;

    void selectMix(const std::string& name);
    void selectSeed(uint32_t seed);
    // Turns an element on or off; gives what else changed ("" when nothing).
    std::string setElement(const std::string& name, bool on);
    bool isOn(const std::string& name) const;

    double rate() const { return quelm_player_rate(m_player); }
    int64_t length() const { return quelm_player_length(m_player); }
    int64_t position() const { return quelm_player_position(m_player); }
    void seek(int64_t frame);

private:
    void check(int code) const;

    quelm_player* m_player = nullptr;
};
