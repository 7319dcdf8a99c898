/*
 * Checks and normalises paths in two ways. SafeRelativePath judges a path by its text alone, while
 * IsInsideFolder and RelativePathInside compare the results of CanonicalPath. CanonicalPath asks
 * the file system, so its answer depends on the working folder and on the links that exist at the
 * time of the call.
 */
#include "updater/core/safe_path.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"

namespace updater {
namespace {

// Empty pieces are kept: "/a//b" gives "", "a", "" and "b". The callers skip them.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) {
      end = path.size();
    }
    parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

// Empty when realpath fails, for example because a part of the path does not exist.
std::string RealPathOf(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

std::optional<std::string> SafeRelativePath(std::string_view path) {
  const std::string slashed = ToSlashes(path);
  if (slashed.empty() || slashed[0] == '/' || slashed.find('\0') != std::string::npos ||
      (slashed.size() >= 2 && slashed[1] == ':')) {
    return std::nullopt;
  }
  std::string out;
  for (const std::string& part : Components(slashed)) {
    // Refused and not resolved, so even "a/../b" is turned down.
    if (part == "..") {
      return std::nullopt;
    }
    if (part.empty() || part == ".") {
      continue;
    }
    out += out.empty() ? part : "/" + part;
  }
  // A path such as "./" has no component left and names no file.
  if (out.empty()) {
    return std::nullopt;
  }
  return out;
}

std::string CanonicalPath(const std::string& path) {
  const std::string slashed = ToSlashes(path);
  const std::string absolute = !slashed.empty() && slashed[0] == '/' ? slashed : CurrentFolder() + "/" + slashed;
  std::vector<std::string> parts;
  for (const std::string& part : Components(absolute)) {
    if (part.empty() || part == ".") {
      continue;
    }
    // Removes the previous part by name, before links are followed. At the root it has nothing to
    // remove and is ignored.
    if (part == "..") {
      if (!parts.empty()) {
        parts.pop_back();
      }
      continue;
    }
    parts.push_back(part);
  }
  // Follow links in the longest part that exists; the rest is appended.
  for (size_t existing = parts.size() + 1; existing-- > 0;) {
    // Each round tries one part fewer, down to "/" alone. If only /srv exists and links to /data,
    // then /srv/new/file becomes /data/new/file.
    std::string prefix = "/";
    for (size_t i = 0; i < existing; ++i) {
      prefix += (i == 0 ? "" : "/") + parts[i];
    }
    const std::string real = RealPathOf(prefix);
    if (real.empty()) {
      continue;
    }
    std::string result = real;
    for (size_t i = existing; i < parts.size(); ++i) {
      result += (result == "/" ? "" : "/") + parts[i];
    }
    return result;
  }
  return "/";
}

bool IsInsideFolder(const std::string& folder, const std::string& path) {
  const std::string base = CanonicalPath(folder);
  const std::string target = CanonicalPath(path);
  if (target.compare(0, base.size(), base) != 0) {
    return false;
  }
  // A matching prefix is not enough: "/app2" starts with "/app" but lies outside it, so the next
  // character must be a slash. The size test comes first so that the index stays within target.
  return target.size() == base.size() || base == "/" || target[base.size()] == '/';
}

std::string RelativePathInside(const std::string& folder, const std::string& path) {
  if (!IsInsideFolder(folder, path)) {
    return {};
  }
  const std::string base = CanonicalPath(folder);
  const std::string full = CanonicalPath(path);
  // The root already ends in its slash; other folders need one more character skipped. For "/app"
  // and "/app/a.txt" skip is 5, which leaves "a.txt".
  const size_t skip = base == "/" ? 1 : base.size() + 1;
  return full.size() > skip ? full.substr(skip) : std::string();
}

}  // namespace updater
