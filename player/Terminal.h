#pragma once

#include <optional>

// The keyboard, read key by key. When standard input is a terminal it is
// put in raw mode (no echo, no line buffering) for the object's life; from
// a pipe the bytes are read as keys all the same.
class Terminal
{
public:
    enum Key { None, Space, Left, Right, Up, Down, Quit, NextVersion, NextMix, Digit1 = 100 };

    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool isInteractive() const { return m_interactive; }
    // Waits at most timeoutMs for a key; None when none came (or on other
    // bytes). Digits 1-9 give Digit1 + 0 .. 8.
    int readKey(int timeoutMs);
    // Standard input reached its end (a pipe that closed).
    bool ended() const { return m_ended; }

private:
    bool m_interactive = false;
    bool m_raw = false;
    bool m_ended = false;
    struct Saved;
    Saved* m_saved = nullptr;
};
