#pragma once

// A scratch installation for the world's fuzz targets: the working folder
// moves once into a fresh folder of the process, and archives are written
// there by name.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/mpk_writer.h"

inline void EnterScratchInstall(const char* purpose) {
    static const bool entered = [purpose] {
        const auto folder =
            std::filesystem::temp_directory_path() / (std::string(purpose) + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        return true;
    }();
    static_cast<void>(entered);
}

inline void WriteScratchArchive(const std::string& path, const std::vector<MpkInput>& entries) {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    const std::vector<std::uint8_t> bytes = BuildMpk(file.filename().string(), entries);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
