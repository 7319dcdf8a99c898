#pragma once

#include <cstdint>
#include <vector>

// Files held in memory under data names: a program that makes its data in
// the process (the fuzz targets) hands them over here instead of writing
// them to disk. PathOpen reads them in the read modes, PathExists and
// PathQueryInfo see them, and the archive reader opens them through its
// memory path. A name matches with either slash and in any letter case;
// names not held here go to the disk as always.

// Holds the bytes under the name, replacing what it held before. A file
// opened from memory reads the bytes in place: it must be closed before its
// bytes are replaced or forgotten.
void SetMemoryFile(const char* name, std::vector<std::uint8_t> bytes);
// The bytes held under the name, or null.
const std::vector<std::uint8_t>* FindMemoryFile(const char* name);
// Holds the folder wholly in memory: a name under it that is not held here
// is missing, and the disk is not searched for it.
void SetMemoryFolder(const char* name);
// True when the name lies under a folder held wholly in memory.
bool InMemoryFolder(const char* name);
// Forgets every memory file and folder.
void ClearMemoryFiles();
