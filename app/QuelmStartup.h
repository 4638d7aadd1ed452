#pragma once

// The program's start-up: language, catalogues, splash screen, external
// resource file, main window, event loop. Returns the process exit code.
int quelmStartup(int argc, char** argv);
