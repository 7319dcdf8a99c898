#pragma once

#include "platform/file/memory_files.h"
#include "util/folders/data_folders.h"

// Points the user folders at a folder held wholly in memory with nothing in
// it, so that the logs and settings the code under test opens there write
// nothing to the disk and read nothing from it.
inline void UseMemoryUserFolders() {
    constexpr char kFolder[] = "/nonexistent/fuzz_user";
    static const bool set = (SetUserFolders(kFolder, kFolder), SetMemoryFolder(kFolder), true);
    static_cast<void>(set);
}
