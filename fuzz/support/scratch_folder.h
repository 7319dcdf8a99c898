#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fuzz program's own folder under /tmp for the files its inputs become,
// made on first use and removed with what it holds when the program ends.
// Each program has one: the name given on the first call makes it.
inline const std::string& ScratchFolder(const char* name) {
    static const std::string folder = [name] {
        std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(folder); }) == 0;
    (void)removedAtExit;
    return folder;
}
