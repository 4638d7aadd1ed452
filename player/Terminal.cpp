/*
 * Owns the mode of standard input. The constructor saves it and turns off line buffering and echo,
 * the destructor puts the saved mode back, and readKey turns the bytes that arrive into Key
 * values.
 */
#include "Terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

struct Terminal::Saved {
    termios mode;
};

Terminal::Terminal()
{
    m_interactive = isatty(STDIN_FILENO) == 1;
    if (!m_interactive)
        return;
    m_saved = new Saved;
    // When the mode cannot be read, raw mode is not set and m_raw stays false, so nothing is
    // restored later.
    if (tcgetattr(STDIN_FILENO, &m_saved->mode) != 0)
        return;
    termios raw = m_saved->mode;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // VMIN and VTIME of zero make read return at once; the waiting is done by poll.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    m_raw = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

Terminal::~Terminal()
{
    if (m_raw)
        tcsetattr(STDIN_FILENO, TCSANOW, &m_saved->mode);
    delete m_saved;
}

namespace
{

// One byte of standard input within the time; -1 none, -2 at its end.
int readByte(int timeoutMs)
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    // Both a timeout and a poll error count as no byte.
    if (poll(&in, 1, timeoutMs) <= 0)
        return -1;
    unsigned char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 0)
        return -2;
    return got == 1 ? byte : -1;
}

} // namespace

int Terminal::readKey(int timeoutMs)
{
    // After the end of input, poll would report readiness at once. Waiting the whole timeout here
    // keeps the caller's loop from spinning.
    if (m_ended) {
        // Nothing more will come: only wait.
        poll(nullptr, 0, timeoutMs);
        return None;
    }
    const int byte = readByte(timeoutMs);
    if (byte == -2) {
        m_ended = true;
        return None;
    }
    switch (byte) {
    case ' ':
        return Space;
    case 'q':
    case 'Q':
        return Quit;
    case 'n':
    case 'N':
        return NextVersion;
    case 'm':
    case 'M':
        return NextMix;
    // A lone Escape waits up to 20 ms for each further byte, then gives None.
    case 27: {
        // Arrows: ESC [ A..D.
        if (readByte(20) != '[')
            return None;
        switch (readByte(20)) {
        case 'A':
            return Up;
        case 'B':
            return Down;
        case 'C':
            return Right;
        case 'D':
            return Left;
        default:
            return None;
        }
    }
    default:
        // Example: '3' gives Digit1 + 2, that is 102.
        if (byte >= '1' && byte <= '9')
            return Digit1 + (byte - '1');
        return None;
    }
}
