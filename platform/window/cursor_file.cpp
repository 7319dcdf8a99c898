/*
 * Decodes a cursor file held in memory into one RGBA picture. ParseCursorFile checks the
 * directory, picks an entry and passes that entry's bytes to DecodeBitmap, which checks the
 * bitmap's layout before it reads pixels. Each offset comes from the file, so the size checks must
 * stay ahead of the reads they cover.
 */
#include "platform/window/cursor_file.h"

#include <cstdlib>

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint16_t kCursorType = 2;
constexpr int kDefaultSize = 32;
constexpr int kLargestSide = 256;
constexpr std::uint32_t kUncompressed = 0;

// Reads low byte first on any host; the caller must have checked that the bytes exist.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One directory entry; size and offset locate its bitmap within the file.
struct Entry {
    int width;
    int height;
    int hotspotX;
    int hotspotY;
    std::uint32_t size;
    std::uint32_t offset;
};

// Bytes of one bitmap row: whole 32-bit words.
std::size_t RowBytes(int width, int bits) {
    // 33 pixels at 1 bit: (33 + 31) / 32 = 2 words, so 8 bytes.
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

// The palette index or packed colour of pixel x in a row.
std::uint32_t PixelBits(const std::uint8_t* row, int x, int bits) {
    // Pixels are packed from the high bits down. For x = 3 at 4 bits, bit 12 lies in byte 1 and
    // the shift is 8 - 4 - 4 = 0, the low half. Valid for depths up to 8 bits.
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
    const std::uint8_t byte = row[bit / 8];
    return static_cast<std::uint32_t>(byte >> (8 - bits - static_cast<int>(bit % 8))) & ((1u << bits) - 1u);
}

// May fail after it has begun to fill picture, so the caller clears it on false.
bool DecodeBitmap(const std::uint8_t* image, std::size_t size, const Entry& entry, CursorPicture& picture) {
    if (size < kInfoHeaderSize) return false;
    const std::uint32_t headerSize = U32(image);
    const auto width = static_cast<std::int32_t>(U32(image + 4));
    const auto doubledHeight = static_cast<std::int32_t>(U32(image + 8));
    const int bits = U16(image + 14);
    const std::uint32_t compression = U32(image + 16);
    std::uint32_t colours = U32(image + 32);
    if (headerSize < kInfoHeaderSize || headerSize > size || compression != kUncompressed) return false;
    // The stored height covers picture and mask together, so it must be even. The side limit also
    // keeps the size sums below small.
    if (width <= 0 || width > kLargestSide || doubledHeight <= 0 || doubledHeight % 2 != 0 ||
        doubledHeight / 2 > kLargestSide) {
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    const int height = doubledHeight / 2;
    const bool paletted = bits <= 8;
    // A count of 0 in a paletted bitmap means the full palette, such as 16 colours at 4 bits.
    if (!paletted) colours = 0;
    else if (colours == 0) colours = 1u << bits;
    else if (colours > 1u << bits) return false;
    const std::size_t paletteAt = headerSize;
    const std::size_t colourAt = paletteAt + static_cast<std::size_t>(colours) * 4;
    const std::size_t colourRow = RowBytes(width, bits);
    const std::size_t maskRow = RowBytes(width, 1);
    const std::size_t maskAt = colourAt + colourRow * static_cast<std::size_t>(height);
    // The mask comes last, so this one test covers palette and colour rows too. A 32 by 32 picture
    // at 4 bits has colours at 40 + 64 = 104, the mask at 104 + 512 = 616 and its end at 616 + 128
    // = 744.
    if (maskAt + maskRow * static_cast<std::size_t>(height) > size) return false;

    picture.width = width;
    picture.height = height;
    // A hotspot outside the picture moves to its last column or row; the file's values are
    // unsigned, so no lower limit is needed.
    picture.hotspotX = entry.hotspotX < width ? entry.hotspotX : width - 1;
    picture.hotspotY = entry.hotspotY < height ? entry.hotspotY : height - 1;
    picture.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const std::uint8_t* row = image + colourAt + colourRow * static_cast<std::size_t>(height - 1 - y);
        const std::uint8_t* mask = image + maskAt + maskRow * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* out = &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(x)) * 4];
            const std::uint8_t* bgr = nullptr;
            std::uint8_t alpha = 255;
            if (paletted) {
                const std::uint32_t index = PixelBits(row, x, bits);
                // A palette may be shorter than the depth allows; a larger index would take its
                // colour from the pixel rows.
                if (index >= colours) return false;
                bgr = image + paletteAt + index * 4;
            } else {
                bgr = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
                if (bits == 32) {
                    alpha = bgr[3];
                    // Remembers whether one pixel at least has alpha, which decides about the mask
                    // after the loop.
                    anyAlpha = anyAlpha || alpha != 0;
                }
            }
            const bool transparent = PixelBits(mask, x, 1) != 0;
            // The file stores blue, green, red; the picture wants red first.
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
            out[3] = bits == 32 ? alpha : (transparent ? 0 : 255);
        }
    }
    // A 32-bit picture without alpha keeps its transparency in the mask.
    if (bits == 32 && !anyAlpha) {
        // Needs a second pass, since only the last pixel settles that all alpha was zero.
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* mask = image + maskAt + maskRow * static_cast<std::size_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) * 4 + 3] = PixelBits(mask, x, 1) != 0 ? 0 : 255;
            }
        }
    }
    return true;
}

}  // namespace

bool ParseCursorFile(const std::uint8_t* data, std::size_t size, CursorPicture& picture) {
    // Cleared first, so every early return leaves an empty picture.
    picture = CursorPicture{};
    if (data == nullptr || size < kDirectorySize) return false;
    if (U16(data) != 0 || U16(data + 2) != kCursorType) return false;
    const std::size_t count = U16(data + 4);
    if (count == 0 || kDirectorySize + count * kEntrySize > size) return false;
    Entry chosen{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + kDirectorySize + i * kEntrySize;
        // A side of 0 in the directory means 256.
        const Entry entry{e[0] == 0 ? kLargestSide : e[0], e[1] == 0 ? kLargestSide : e[1], U16(e + 4), U16(e + 6),
                          U32(e + 8), U32(e + 12)};
        // Only the width is compared, and a tie keeps the earlier entry: of 16 and 48, both 16
        // away from 32, the first wins.
        if (i == 0 || std::abs(entry.width - kDefaultSize) < std::abs(chosen.width - kDefaultSize)) chosen = entry;
    }
    // Subtracting after the offset test avoids a sum of offset and size that could wrap.
    if (chosen.offset > size || chosen.size > size - chosen.offset) return false;
    if (DecodeBitmap(data + chosen.offset, chosen.size, chosen, picture)) return true;
    // Removes what was decoded before the failure, such as rows ahead of a bad palette index.
    picture = CursorPicture{};
    return false;
}
