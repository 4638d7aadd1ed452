#pragma once

#include "Listener.h"

#include <string>

// What the player shows: the song, the version, the elements with their
// numbers and whether they play, the position, and the last message. On a
// terminal the screen is drawn anew; otherwise each change is a line.
class StatusView
{
public:
    explicit StatusView(bool terminal) : m_terminal(terminal) {}

    void setVersion(const std::string& text) { m_version = text; m_dirty = true; }
    void say(const std::string& message);
    // Draws when something changed, or the position moved on a terminal.
    void show(const Listener& listener, bool paused);

private:
    bool m_terminal;
    bool m_dirty = true;
    std::string m_version;
    std::string m_message;
    long m_lastSecond = -1;
};
