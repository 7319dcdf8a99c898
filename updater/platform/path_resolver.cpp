/*
 * Builds a disk path one component at a time. A component that exists as written is kept,
 * otherwise its folder is scanned for a name that differs only in case. Each result becomes the
 * folder for the next search, so a corrected parent is used below it. After the first component
 * found nowhere, the rest is appended without looking at the disk.
 */
#include "updater/platform/path_resolver.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace updater {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name without regard to case.
std::string FindWithoutCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return {};
  }
  std::string found;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string ToSlashes(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '\\') {
      c = '/';
    }
  }
  return out;
}

std::string ResolvePath(std::string_view name) {
  const std::string path = ToSlashes(name);
  const bool absolute = !path.empty() && path[0] == '/';
  std::string result(absolute ? 1 : 0, '/');
  size_t pos = absolute ? 1 : 0;
  bool searching = true;
  // The bound includes path.size(): "a/" gets a last pass with an empty component, which adds
  // nothing. Repeated slashes collapse the same way, so "a//b" becomes "a/b".
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) {
      end = path.size();
    }
    std::string component = path.substr(pos, end - pos);
    if (!component.empty()) {
      const std::string folder = result;
      std::string candidate = folder + component;
      if (searching && component != "." && component != ".." && !Exists(candidate)) {
        std::string found = FindWithoutCase(folder, component);
        if (found.empty()) {
          searching = false;
        } else {
          candidate = folder + found;
        }
      }
      result = candidate;
      if (end < path.size()) {
        result += '/';
      }
    }
    pos = end + 1;
  }
  return result;
}

}  // namespace updater
