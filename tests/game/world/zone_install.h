#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/util/testing/temp_folder.h"
#include "tools/mpk_writer.h"

// A small installation for one test: the working folder moves into a fresh
// folder while the object lives, so that the world's data names find the
// archives written here.
class ZoneInstall {
public:
    ZoneInstall() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.Path()); }
    ~ZoneInstall() { std::filesystem::current_path(previous_); }
    ZoneInstall(const ZoneInstall&) = delete;
    ZoneInstall& operator=(const ZoneInstall&) = delete;

    using Entry = std::pair<std::string, std::vector<std::uint8_t>>;

    // Writes an archive of the entries at the path (its stored name is the
    // file name).
    void Archive(const std::string& path, const std::vector<Entry>& entries) const {
        std::vector<MpkInput> inputs;
        for (const Entry& entry : entries) {
            inputs.push_back({entry.first, entry.second});
        }
        folder_.WriteBytes(path, BuildMpk(std::filesystem::path(path).filename().string(), inputs));
    }
    void Write(const std::string& path, const std::string& text) const { folder_.Write(path, text); }

    static std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

    // An 8-bit PCX of width by height pixels, pixel(x, y) given row by row,
    // with a grey palette.
    template <typename Pixel>
    static std::vector<std::uint8_t> Pcx(int width, int height, Pixel pixel) {
        std::vector<std::uint8_t> bytes(128, 0);
        bytes[0] = 10;
        bytes[1] = 5;
        bytes[2] = 1;
        bytes[3] = 8;
        const auto put16 = [&](std::size_t at, int value) {
            bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
            bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
        };
        put16(8, width - 1);
        put16(10, height - 1);
        bytes[65] = 1;
        put16(66, width);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bytes.push_back(0xC1);
                bytes.push_back(static_cast<std::uint8_t>(pixel(x, y)));
            }
        }
        bytes.push_back(0x0C);
        for (int i = 0; i < 256; ++i) {
            bytes.insert(bytes.end(), 3, static_cast<std::uint8_t>(i));
        }
        return bytes;
    }

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};
