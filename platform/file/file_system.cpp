#include "platform/file/file_system.h"

#include "platform/file/memory_file_stream.h"
#include "platform/file/memory_files.h"
#include "platform/file/path_resolver.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

std::FILE* PathOpen(const char* name, const char* mode) {
    if (!name || !mode || !*name)
        return nullptr;
    if (const std::vector<std::uint8_t>* bytes = FindMemoryFile(name)) {
        // Memory files are read only; an empty one reads as an empty file.
        if (mode[0] != 'r' || std::strchr(mode, '+'))
            return nullptr;
        return OpenMemoryFileStream(*bytes);
    }
    if (InMemoryFolder(name))
        return nullptr;
    std::FILE* file = std::fopen(ResolvePath(name).c_str(), mode);
    // A folder is not a file: the C library opens one for reading, and its
    // size as a file is whatever the file system makes of its offsets.
    struct stat status {};
    if (file && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

bool PathExists(const char* name) {
    if (!name || !*name)
        return false;
    if (FindMemoryFile(name))
        return true;
    if (InMemoryFolder(name))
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
    if (const std::vector<std::uint8_t>* bytes = FindMemoryFile(name)) {
        info = PathInfo{};
        info.size = bytes->size();
        return true;
    }
    if (InMemoryFolder(name))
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

// Makes a new file from a mkstemp pattern, gives it the mode and opens it for
// binary writing.
std::FILE* CreateTemporaryFile(std::string pattern, mode_t mode, std::string& realPath) {
    pattern += "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int descriptor = mkstemp(buffer.data());
    if (descriptor < 0)
        return nullptr;
    fchmod(descriptor, mode);
    std::FILE* file = fdopen(descriptor, "wb");
    if (!file) {
        close(descriptor);
        unlink(buffer.data());
        return nullptr;
    }
    realPath = buffer.data();
    return file;
}

}  // namespace

std::FILE* PathCreateTemporary(const char* folder, const char* prefix, std::string& realPath) {
    std::string pattern = ResolvePath(folder && *folder ? folder : ".");
    if (!pattern.empty() && pattern.back() != '/')
        pattern += '/';
    pattern += prefix ? prefix : "";
    // Made private by mkstemp; give it the mode any new file would have, since
    // it may replace a file of the user's.
    return CreateTemporaryFile(std::move(pattern), 0666 & ~CurrentUmask(), realPath);
}

std::FILE* PathCreateReplacement(const char* name, std::string& realPath) {
    if (!name || !*name)
        return nullptr;
    const std::string path = ResolvePath(name);
    mode_t mode = 0666 & ~CurrentUmask();
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        // Where a plain write into the file would be refused, so is its
        // replacement.
        int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return nullptr;
        close(descriptor);
        mode = status.st_mode & 07777;
    }
    const std::string::size_type slash = path.rfind('/');
    std::string pattern = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return CreateTemporaryFile(std::move(pattern) + "tmp", mode, realPath);
}

bool PathSyncFile(std::FILE* file) {
    return file && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}
