/*
 * Finds the user's data and documents folders and the program's own path. Each folder getter
 * settles on the first source that is set, with environment variables ahead of the default, and
 * Ensure then trims and creates that folder. When this fails the result is empty and no later
 * source is tried.
 */
#include "platform/file/user_folders.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::string WithoutTrailingSeparators(std::string path) {
    // The size test keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Makes the folder and any missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path) {
    // Starts at 1 to skip the root slash: "/a/b" makes "/a", then "/a/b". Results of mkdir are
    // ignored because existing parents make it fail; the stat below decides.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/')
            mkdir(path.substr(0, pos).c_str(), 0755);
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Ensure(std::string path) {
    path = WithoutTrailingSeparators(std::move(path));
    if (path.empty() || !MakeFolders(path))
        return {};
    return path;
}

}  // namespace

std::string GetAppDataFolder() {
    if (const char* custom = NonEmptyEnv("GAME_APPDATA_DIR"))
        return Ensure(custom);
    // With an empty maker and product the preference folder is the data home
    // itself.
    char* pref = SDL_GetPrefPath("", "");
    if (!pref)
        return {};
    std::string path = pref;
    SDL_free(pref);
    return Ensure(path);
}

std::string GetDocumentsFolder() {
    if (const char* custom = NonEmptyEnv("GAME_DOCUMENTS_DIR"))
        return Ensure(custom);
    if (const char* xdg = NonEmptyEnv("XDG_DOCUMENTS_DIR"))
        return Ensure(xdg);
    const char* home = NonEmptyEnv("HOME");
    if (!home)
        return {};
    return Ensure(std::string(home) + "/Documents");
}

std::string GetProgramPath() {
    std::vector<char> buffer(4096);
    // readlink writes no terminating null, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string GetProgramFolder() {
    std::string path = GetProgramPath();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // A program directly in the root gets "/", not an empty string.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}
