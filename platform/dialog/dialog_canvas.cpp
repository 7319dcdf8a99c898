/*
 * Keeps an initially opaque black pixel buffer, stored row by row, and clips PixelAt, FillRect and
 * Blend to its bounds, so callers may pass them coordinates that lie outside.
 */
#include "platform/dialog/dialog_canvas.h"

#include <algorithm>

DialogCanvas::DialogCanvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFF000000u)
{
}

std::uint32_t DialogCanvas::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void DialogCanvas::FillRect(int x, int y, int width, int height, std::uint32_t colour)
{
    int left = std::max(x, 0);
    int top = std::max(y, 0);
    int right = std::min(x + width, width_);
    int bottom = std::min(y + height, height_);
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        // Taking the larger of left and right gives an empty range, not a reversed one, when the
        // rectangle lies wholly beside the canvas.
        std::fill(line + left, line + std::max(left, right), colour);
    }
}

void DialogCanvas::Blend(int x, int y, std::uint32_t colour, std::uint8_t coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0)
        return;
    std::uint32_t& pixel =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t under = (pixel >> shift) & 0xFFu;
        std::uint32_t over = (colour >> shift) & 0xFFu;
        // Adding 127 before dividing rounds to nearest: black over white at coverage 128 gives (0
        // + 255 * 127 + 127) / 255 = 127. Coverage 255 yields the new colour exactly, and the
        // alpha of colour is not used.
        std::uint32_t mixed = (over * coverage + under * (255u - coverage) + 127u) / 255u;
        result |= mixed << shift;
    }
    pixel = result;
}
