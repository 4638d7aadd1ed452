#pragma once

#include <QString>

// Writes text as UTF-8 on stdout (results) or stderr (errors, help after a
// wrong command line).
void printOut(const QString& text);
void printErr(const QString& text);
