#pragma once

#include <string>

// The one place where the game's data names become real paths.
//
// Data names keep the form the game gives them: backslashes or slashes, any
// letter case. A name is resolved one component at a time: a component that
// exists with its exact spelling is kept; otherwise the folder's entries are
// searched for one that matches without regard to case. A component that
// matches nothing ends the search and the rest of the name is kept as given,
// so a file about to be created still gets a usable path. Absolute paths keep
// their root; relative names are relative to the working folder.
//
// "archive://" names are not files: the archive layer splits them and
// resolves the archive's own path.
std::string ResolvePath(const char* name);
