#pragma once

#include <string>

// The current user's folders and the program's own folder. Each result is an
// absolute path without a trailing separator; empty when it cannot be found.

// The per-user application-data folder: the per-user preference folder of the
// window system library (the XDG data home), created when missing. The
// environment variable GAME_APPDATA_DIR overrides it.
std::string GetAppDataFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR, else $HOME/Documents,
// created when missing. The environment variable GAME_DOCUMENTS_DIR overrides
// it.
std::string GetDocumentsFolder();

// The full path of the running program file.
std::string GetProgramPath();

// The folder that holds the running program file.
std::string GetProgramFolder();
