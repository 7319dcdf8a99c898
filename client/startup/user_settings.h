#pragma once

// The user's settings file, user.dat in the application-data user folder: a
// copy of the installation's, taken once, with the first-run defaults added
// when it names no adapter yet.

// Removes the temporaries of a copy that a killed start left behind, copies
// the installation's user.dat while that copy is owed (no user.dat yet, or
// an earlier copy failed), and writes the first-run defaults when the user's
// file cannot be read or names no adapter yet.
void PrepareUserSettings();
