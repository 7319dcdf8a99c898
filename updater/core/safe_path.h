#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace updater {

// A relative path named by the server, with slashes: refused (nullopt) when
// it is empty, absolute, carries a drive letter or a NUL, or has a ".."
// component; "." and empty components are dropped.
std::optional<std::string> SafeRelativePath(std::string_view path);

// The absolute form of path (against the working folder) with "." and ".."
// resolved and every existing part's links followed.
std::string CanonicalPath(const std::string& path);

// True when path lies inside folder (or is folder), compared by whole path
// components after both are made canonical.
bool IsInsideFolder(const std::string& folder, const std::string& path);

// The canonical path of a file inside folder relative to it; empty when the
// path is not below folder.
std::string RelativePathInside(const std::string& folder, const std::string& path);

}  // namespace updater
