/*
 * Each text is converted to UTF-8 and flushed at once, keeping stdout and stderr in call order.
 */
#include "Console.h"

#include <cstdio>

void printOut(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void printErr(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}
