#pragma once

#include <QString>

// Exit codes of quelmtool.
enum ToolExit {
    ExitOk = 0,
    ExitFailure = 1, // the work could not be done (bad file, failed export ...)
    ExitUsage = 2,   // the command line is wrong
};

// Ends a command: main prints the message on stderr and exits with the code.
struct ToolError {
    int code;
    QString message;
};

inline ToolError usageError(const QString& message)
{
    return {ExitUsage, message};
}

inline ToolError failure(const QString& message)
{
    return {ExitFailure, message};
}
