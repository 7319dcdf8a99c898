#pragma once

#include <string>
#include <string_view>

namespace updater {

// Turns a data name of the installation, written with backslashes or slashes
// in any case ("movie\\binkplay.exe"), into a path on disk: each component
// that exists under another case is replaced by the name found on disk; a
// component found nowhere is kept as written.
std::string ResolvePath(std::string_view name);

// The name with every backslash turned into a slash.
std::string ToSlashes(std::string_view name);

}  // namespace updater
