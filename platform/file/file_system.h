#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// Every file access of the game goes through these functions. Each takes
// data names (see path_resolver.h) and resolves them before it touches the
// disk.

// Opens a file with a C library mode ("r", "rb", "w", "a+", "r+b", ...).
// Files are opened for shared reading and writing. Null when it fails,
// and for a folder.
std::FILE* PathOpen(const char* name, const char* mode);

// True when a file or folder of that name exists.
bool PathExists(const char* name);

// True when the name is an existing folder.
bool PathIsFolder(const char* name);

// Removes a file. False when it fails.
bool PathRemove(const char* name);

// Renames a file, replacing any file of the new name in one step. False when
// it fails; the old file is then untouched.
bool PathRename(const char* from, const char* to);

// Makes one folder (its parent must exist). True when the folder exists
// afterwards.
bool PathMakeFolder(const char* name);

// The names of the folder's entries, without "." and "..", sorted. False when
// the folder cannot be listed.
bool PathListFolder(const char* name, std::vector<std::string>& entries);

struct PathInfo {
    std::uint64_t size = 0;
    std::time_t modified = 0;
    bool folder = false;
};

// Size, modification time and kind of a file. False when it does not exist.
bool PathQueryInfo(const char* name, PathInfo& info);

// Creates a new file with a unique name that begins with the prefix in the
// given folder and opens it for binary writing, with the mode any new file
// would get. Its real path goes to realPath. Null when no file could be made.
std::FILE* PathCreateTemporary(const char* folder, const char* prefix, std::string& realPath);

// Creates the new file that is to replace the named one by PathRename: in the
// same folder, with the file's mode when it exists (else the mode any new file
// would get), open for binary writing. Null when no file could be made, or
// when the file exists and may not be written, as a plain write would fail.
std::FILE* PathCreateReplacement(const char* name, std::string& realPath);

// Writes the file's buffered bytes and waits until the disk holds them. False
// when either fails.
bool PathSyncFile(std::FILE* file);
