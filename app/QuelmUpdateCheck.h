#pragma once

class DiduzuziDizivaZO;

// The update check run at start-up, after the main window was built. True
// when the program must end (the updater was started, or the user was sent
// to the manual download); false when the program goes on.
bool checkUpdatesAtStartup(DiduzuziDizivaZO* window);
