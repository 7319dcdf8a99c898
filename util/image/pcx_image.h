#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// An 8-bit, one-plane PCX image decoded from memory into one byte per pixel,
// optionally with its 256-colour palette (the zone maps).
class PcxImage {
public:
    static constexpr std::size_t kHeaderSize = 128;
    static constexpr std::size_t kPaletteSize = 768;
    // The largest pixel block a map may need.
    static constexpr std::size_t kMaxPixels = std::size_t{1} << 26;

    PcxImage();
    ~PcxImage();

    PcxImage(const PcxImage&) = delete;
    PcxImage& operator=(const PcxImage&) = delete;

    // Decodes a PCX file. With the palette flag, the palette is taken from
    // the last 768 bytes. A loaded image is freed first. Returns 0 on success,
    // -1 without data, -2 when the version byte is not 5, -3 when the file is
    // damaged (short header, empty window, missing palette, run-length data
    // ending early or running past the image) or the pixel block cannot be
    // allocated. On failure the image is not loaded.
    int Load(const void* data, std::size_t size, bool withPalette);

    // xmax - xmin + 1 and ymax - ymin + 1 of the header's window; 0 while not
    // loaded.
    int Width() const;
    int Height() const;

    bool IsLoaded() const { return loaded_; }
    // Width × Height bytes, row by row from the top; null while not loaded.
    const std::uint8_t* Pixels() const { return pixels_.get(); }
    // 256 RGB triples; null unless loaded with the palette flag.
    const std::uint8_t* Palette() const { return palette_.get(); }

    void Free();

private:
    // Runs the run-length data after the header into the pixel block of
    // pixelCount bytes; false when the data ends before the block is full or
    // a run crosses the block's end.
    bool Decode(const std::uint8_t* data, std::size_t size, std::size_t pixelCount);
    int HeaderWord(std::size_t offset) const;

    std::unique_ptr<std::uint8_t[]> pixels_;
    bool loaded_ = false;
    std::uint8_t header_[kHeaderSize] = {};
    std::unique_ptr<std::uint8_t[]> palette_;
};
