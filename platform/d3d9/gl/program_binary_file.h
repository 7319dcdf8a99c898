#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A linked program kept on disk is only good for the driver that made it and
// for the very sources it was linked from: the file holds both beside the
// driver's binary, and a file read back is used only when they match.
struct ProgramBinaryKey {
    // The driver's vendor, renderer and version strings, one after another.
    std::string driver;
    std::string vertexSource;
    std::string fragmentSource;
};

struct ProgramBinary {
    std::uint32_t format = 0;
    std::string bytes;
};

// The file name (sixteen hexadecimal digits) a program's binary is kept under.
// Two keys may share one: the file's content tells them apart.
std::string ProgramBinaryFileName(const ProgramBinaryKey& key);

std::string EncodeProgramBinaryFile(const ProgramBinaryKey& key, const ProgramBinary& binary);

// The binary a file holds for the key; nothing when the file is not one of
// ours, was cut short or has trailing bytes, or was written for another
// driver or other sources.
std::optional<ProgramBinary> DecodeProgramBinaryFile(std::string_view file, const ProgramBinaryKey& key);
