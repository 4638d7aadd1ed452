#pragma once

#include <QString>
#include <QStringList>

// The program's start-up: creates the application and runs quelmRun with
// the program's folder. Returns the process exit code.
int quelmStartup(int argc, char** argv);

// Everything after the application exists: language, catalogues, splash
// screen, external resource file, main window, command-line project,
// update check, start-up dialog, event loop. `programDir` is the program's
// folder, where "lang.ini" and "QuelmDream.eus" are looked for first
// (KProgramFiles); `arguments` are those after the program's name.
// Returns 0 without entering the event loop when start-up fails.
int quelmRun(const QString& programDir, const QStringList& arguments);

// The interface language of "lang.ini" in the folder: its "LANG", "EN"
// when the file or the key is missing.
QString readLanguage(const QString& programDir);
