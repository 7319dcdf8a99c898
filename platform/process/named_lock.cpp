/*
 * Turns a name into a lock file and holds it with flock. The returned handle is the open
 * descriptor, so the name stays taken while that descriptor stays open.
 */
#include "platform/process/named_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

std::string LockFolder() {
    const char* base = std::getenv("GAME_LOCK_DIR");
    if (base == nullptr || base[0] == '\0') base = std::getenv("XDG_RUNTIME_DIR");
    if (base == nullptr || base[0] == '\0') base = "/tmp";
    return std::string(base) + "/game-locks";
}

bool SafeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

// Makes the folder and any missing parents.
void MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    // Results are ignored because the folders usually exist already; a real failure shows when the
    // lock file is opened.
    mkdir(folder.c_str(), 0700);
}

}  // namespace

const char* NamedLockFolder() {
    static std::string folder;
    // Rebuilt on each call, so an earlier pointer may no longer hold.
    folder = LockFolder();
    return folder.c_str();
}

void NamedLockFileName(const char* name, char* out, int outSize) {
    if (out == nullptr || outSize <= 0) return;
    int length = 0;
    for (const char* c = name != nullptr ? name : ""; *c != '\0' && length < outSize - 1; ++c)
        out[length++] = SafeCharacter(*c) ? *c : '_';
    out[length] = '\0';
    // "." and ".." name folders, and an empty name no file.
    bool dotsOnly = true;
    for (int i = 0; i < length; ++i) dotsOnly = dotsOnly && out[i] == '.';
    if (dotsOnly && outSize > 1) {
        for (int i = 0; i < length; ++i) out[i] = '_';
        if (length == 0) {
            out[0] = '_';
            out[1] = '\0';
        }
    }
}

int TakeNamedLock(const char* name, int* error) {
    int ignored = 0;
    if (error == nullptr) error = &ignored;
    *error = 0;
    std::string folder = LockFolder();
    MakeFolders(folder);
    char fileName[256];
    NamedLockFileName(name, fileName, sizeof fileName);
    std::string path = folder + "/" + fileName + ".lock";
    // O_CLOEXEC keeps a started program from inheriting the lock, and O_NOFOLLOW refuses a
    // symbolic link in the file's place.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = ERROR_ACCESS_DENIED;
        return -1;
    }
    // The lock belongs to this open, so taking a name twice fails even within one process. LOCK_NB
    // makes it fail at once instead of waiting.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *error = errno == EWOULDBLOCK ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED;
        close(fd);
        return -1;
    }
    return fd;
}

void CloseNamedLock(int handle) {
    if (handle < 0) return;
    // The file stays behind: deleting it could let two holders lock different files under one
    // name.
    flock(handle, LOCK_UN);
    close(handle);
}
