#pragma once

// System-wide named locks: one lock file per name in the runtime folder
// ($GAME_LOCK_DIR, else $XDG_RUNTIME_DIR, else /tmp, each with a "game-locks"
// sub-folder), held with an exclusive advisory lock. The system drops the
// lock when its holder ends, so a killed process never leaves a name taken.

constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_ALREADY_EXISTS = 183;

// Takes the name. Returns the handle (0 or more) of the lock now held, or -1
// with *error set to ERROR_ALREADY_EXISTS when another holder has it, or
// ERROR_ACCESS_DENIED when the lock file cannot be opened.
int TakeNamedLock(const char* name, int* error);
// Releases a handle from TakeNamedLock; nothing for -1.
void CloseNamedLock(int handle);
// The folder of the lock files.
const char* NamedLockFolder();
// The lock file name of a name (".lock" is added to it): characters other
// than letters, digits, '.', '-' and '_' become '_', and a name of dots only
// or an empty name becomes underscores, so that no name reaches outside the
// lock folder.
void NamedLockFileName(const char* name, char* out, int outSize);
