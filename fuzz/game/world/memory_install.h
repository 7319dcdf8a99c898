#pragma once

// The installation of the world's fuzz targets, held in memory: archives are
// made by name as memory files, which the loaders open as they open files on
// disk. Nothing is written and the working folder stays where it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file/memory_files.h"
#include "tools/mpk_writer.h"

// The entries are stored, not compressed: the readers inflate them alike,
// and a stored stream is made without the compressor's large tables.
inline void PutMemoryArchive(const std::string& path, std::vector<MpkInput> entries) {
    SetMemoryFile(path.c_str(), BuildMpk(std::filesystem::path(path).filename().string(), std::move(entries), 0));
}
