// The commands of quelmtool. Each runs with the arguments after its name,
// writes its results on stdout and returns an exit code; errors are thrown
// as ToolError and printed by main.
#pragma once

#include <QStringList>

struct ToolCommand {
    const char* name;
    const char* summary; // one line for the general help
    const char* usage;   // the command's own help
    int (*run)(const QStringList& arguments);
};

extern const ToolCommand infoCommand;
extern const ToolCommand checkCommand;
extern const ToolCommand exportCommand;
extern const ToolCommand renderCommand;
extern const ToolCommand exportWebCommand;
