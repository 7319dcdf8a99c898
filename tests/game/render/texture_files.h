#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mpk_writer.h"

// Small image files and archives for the texture tests, each image one row
// of pixels, so that its width tells which file was read.

// An uncompressed 24-bit TGA of width by 1 pixels in one colour.
inline std::vector<std::uint8_t> TgaRow(std::uint16_t width, std::uint8_t red = 255) {
    std::vector<std::uint8_t> bytes(18 + 3 * std::size_t{width}, 0);
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<std::uint8_t>(width);
    bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = 1;
    bytes[16] = 24;
    bytes[17] = 0x20;  // top-left origin
    for (std::size_t x = 0; x < width; ++x) bytes[18 + 3 * x + 2] = red;
    return bytes;
}

// An uncompressed 32-bit DDS of width by 1 pixels.
inline std::vector<std::uint8_t> DdsRow(std::uint32_t width) {
    std::vector<std::uint8_t> bytes(128, 0);
    auto put = [&bytes](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'D';
    bytes[1] = 'D';
    bytes[2] = 'S';
    bytes[3] = ' ';
    put(4, 124);
    put(8, 0x1007 | 0x8);  // caps, height, width, pixel format, pitch
    put(12, 1);
    put(16, width);
    put(20, width * 4);
    put(76, 32);
    put(80, 0x41);  // RGB with alpha
    put(88, 32);
    put(92, 0x00FF0000);
    put(96, 0x0000FF00);
    put(100, 0x000000FF);
    put(104, 0xFF000000);
    put(108, 0x1000);
    for (std::uint32_t x = 0; x < width; ++x) bytes.insert(bytes.end(), {0, 0, 255, 255});
    return bytes;
}

inline std::vector<std::uint8_t> Archive(const std::string& name,
                                          const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
    std::vector<MpkInput> entries;
    for (const auto& [entry, data] : files) entries.push_back(MpkInput{entry, data});
    return BuildMpk(name, entries);
}
