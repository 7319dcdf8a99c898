#pragma once

#include <cstdint>
#include <vector>

// A 32-bit 0xAARRGGBB pixel buffer that the dialog windows draw into.
class DialogCanvas {
public:
    DialogCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t* Pixels() { return pixels_.data(); }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    std::uint32_t PixelAt(int x, int y) const;

    // Fills a rectangle, clipped to the canvas.
    void FillRect(int x, int y, int width, int height, std::uint32_t colour);
    // Blends a colour into one pixel with a coverage of 0..255; outside the
    // canvas nothing happens.
    void Blend(int x, int y, std::uint32_t colour, std::uint8_t coverage);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
