#include "platform/file/file_system.h"

#include "platform/file/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

std::FILE* PathOpen(const char* name, const char* mode) {
    if (!name || !mode || !*name)
        return nullptr;
    return std::fopen(ResolvePath(name).c_str(), mode);
}

bool PathExists(const char* name) {
    if (!name || !*name)
        return false;
    return access(ResolvePath(name).c_str(), F_OK) == 0;
}

bool PathIsFolder(const char* name) {
    PathInfo info;
    return PathQueryInfo(name, info) && info.folder;
}

bool PathRemove(const char* name) {
    if (!name || !*name)
        return false;
    return std::remove(ResolvePath(name).c_str()) == 0;
}

bool PathRename(const char* from, const char* to) {
    if (!from || !to || !*from || !*to)
        return false;
    return std::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

bool PathMakeFolder(const char* name) {
    if (!name || !*name)
        return false;
    std::string path = ResolvePath(name);
    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathListFolder(const char* name, std::vector<std::string>& entries) {
    entries.clear();
    if (!name)
        return false;
    std::string path = *name ? ResolvePath(name) : std::string(".");
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            entries.push_back(std::move(entryName));
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end());
    return true;
}

bool PathQueryInfo(const char* name, PathInfo& info) {
    if (!name || !*name)
        return false;
    struct stat status;
    if (stat(ResolvePath(name).c_str(), &status) != 0)
        return false;
    info.size = static_cast<std::uint64_t>(status.st_size);
    info.modified = status.st_mtime;
    info.folder = S_ISDIR(status.st_mode);
    return true;
}

namespace {

// The process's file creation mask, read without changing it.
mode_t CurrentUmask() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    mode_t mask = 022;
    if (!status)
        return mask;
    char line[256];
    while (std::fgets(line, sizeof(line), status)) {
        unsigned value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value);
            break;
        }
    }
    std::fclose(status);
    return mask;
}

}  // namespace

std::FILE* PathCreateTemporary(const char* folder, const char* prefix, std::string& realPath) {
    std::string pattern = ResolvePath(folder && *folder ? folder : ".");
    if (!pattern.empty() && pattern.back() != '/')
        pattern += '/';
    pattern += prefix ? prefix : "";
    pattern += "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int descriptor = mkstemp(buffer.data());
    if (descriptor < 0)
        return nullptr;
    // Made private by mkstemp; give it the mode any new file would have, since
    // it may replace a file of the user's.
    fchmod(descriptor, 0666 & ~CurrentUmask());
    std::FILE* file = fdopen(descriptor, "wb");
    if (!file) {
        close(descriptor);
        unlink(buffer.data());
        return nullptr;
    }
    realPath = buffer.data();
    return file;
}
