#include "platform/file/path_resolver.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.empty() ? "." : path.c_str(), &info) == 0;
}

// The folder's entry that matches the component without regard to case; the
// smallest such name when several do, so the choice does not depend on the
// order of the folder's listing. Empty when none matches.
std::string FindNoCase(const std::string& folder, const std::string& component) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string best;
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, component.c_str()) == 0 &&
            (best.empty() || best > entry->d_name))
            best = entry->d_name;
    }
    closedir(dir);
    return best;
}

}  // namespace

std::string ResolvePath(const char* name) {
    if (!name)
        return {};
    std::string text(name);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    // A path that is there as written resolves to itself: one look-up
    // instead of one for each of its folders.
    if (!text.empty() && text.find("//") == std::string::npos && Exists(text))
        return text;

    std::string result;
    std::size_t pos = 0;
    if (!text.empty() && text[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool matching = true;
    while (pos <= text.size()) {
        std::size_t end = text.find('/', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string component = text.substr(pos, end - pos);
        pos = end + 1;
        if (component.empty())
            continue;  // doubled separators collapse; a trailing one is kept
        std::string candidate = result + component;
        if (matching && component != "." && component != ".." && !Exists(candidate)) {
            std::string found = FindNoCase(result, component);
            if (found.empty())
                matching = false;
            else
                candidate = result + found;
        }
        result = candidate;
        if (end < text.size())
            result += '/';
    }
    return result;
}
