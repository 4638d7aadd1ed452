/*
 * Keeps what to show (the version, the last message and the last second drawn) and draws it on
 * demand. say and setVersion only mark the view dirty, and show decides whether anything must be
 * drawn. On a terminal the whole screen is rebuilt in one string; otherwise the version line and
 * the elements that play are printed when something changed.
 */
#include "StatusView.h"

#include <cstdio>

namespace
{

std::string clock(double seconds)
{
    // Minutes and seconds, truncated: 125.7 gives "2:05".
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

} // namespace

void StatusView::say(const std::string& message)
{
    m_message = message;
    m_dirty = true;
    // Off a terminal the message is printed at once, since show never prints messages there.
    if (!m_terminal) {
        std::printf("%s\n", message.c_str());
        std::fflush(stdout);
    }
}

void StatusView::show(const Listener& listener, bool paused)
{
    const double rate = listener.rate();
    // A rate of zero or less would divide by zero, so the position then shows as 0.
    const long second = rate > 0 ? static_cast<long>(listener.position() / rate) : 0;
    // Off a terminal a moving position alone never draws. On a terminal, a redraw comes at most
    // once per second of play unless something else changed.
    if (!m_dirty && (!m_terminal || second == m_lastSecond))
        return;
    const bool redraw = m_dirty;
    m_dirty = false;
    m_lastSecond = second;
    const std::string position =
        clock(second) + " / " + clock(rate > 0 ? listener.length() / rate : 0.0);
    if (!m_terminal) {
        if (redraw) {
            std::printf("version: %s\nplaying:", m_version.c_str());
            for (const Listener::Element& element : listener.elements())
                if (!element.group && listener.isOn(element.name))
                    std::printf(" %s", element.name.c_str());
            std::printf("\n");
            std::fflush(stdout);
        }
        return;
    }
    // Standard terminal control sequences: cursor to the top left, then clear to the end of the
    // screen.
    std::string screen = "\x1b[H\x1b[J";
    const std::string title = listener.title();
    screen += (title.empty() ? std::string("(untitled)") : title) + "\n";
    screen += "version: " + m_version + "\n\n";
    int number = 0;
    for (const Listener::Element& element : listener.elements()) {
        ++number;
        // Only the first nine elements get a number, matching the keys 1-9, and groups are counted
        // too. Each depth level indents by two spaces.
        const std::string key = number <= 9 ? std::to_string(number) : " ";
        screen += " " + key + " " + std::string(2 * element.depth, ' ') +
                  (listener.isOn(element.name) ? "[x] " : "[ ] ") + element.name +
                  (element.group ? "/" : "") + "\n";
    }
    screen += "\n" + std::string(paused ? "paused  " : "playing ") + position + "\n";
    if (!m_message.empty())
        screen += m_message + "\n";
    screen += "\nspace pause  n another version  m next mix  1-9 on/off  arrows seek  q quit\n";
    std::fputs(screen.c_str(), stdout);
    std::fflush(stdout);
}
