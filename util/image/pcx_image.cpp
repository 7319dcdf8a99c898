/*
 * Checks a PCX file held in memory and expands its run-length data into a block of one byte per
 * pixel. Load copies the header, derives the window size from it, bounds that size against the
 * data, allocates the blocks and lets Decode fill the pixels. loaded_ is set only after all of
 * this has succeeded, and Width and Height depend on it because header_ keeps its old bytes after
 * a failure or Free.
 */
#include "util/image/pcx_image.h"

#include <cstring>
#include <new>

namespace {

constexpr std::uint8_t kVersion = 5;
constexpr std::size_t kVersionOffset = 1;
constexpr std::size_t kXMinOffset = 4;
constexpr std::size_t kYMinOffset = 6;
constexpr std::size_t kXMaxOffset = 8;
constexpr std::size_t kYMaxOffset = 10;
// A byte with both top bits set starts a run whose length is in the low six bits; a lower byte is
// itself a pixel.
constexpr std::uint8_t kRunMark = 0xC0;
constexpr std::uint8_t kRunCountMask = 0x3F;

} // namespace

PcxImage::PcxImage() = default;

PcxImage::~PcxImage() { Free(); }

int PcxImage::HeaderWord(std::size_t offset) const
{
    // Low byte first, then read as signed: 0x7F 0x02 gives 639, and 0xFF 0xFF gives -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(header_[offset] | (header_[offset + 1] << 8)));
}

int PcxImage::Width() const
{
    return loaded_ ? HeaderWord(kXMaxOffset) - HeaderWord(kXMinOffset) + 1 : 0;
}

int PcxImage::Height() const
{
    return loaded_ ? HeaderWord(kYMaxOffset) - HeaderWord(kYMinOffset) + 1 : 0;
}

void PcxImage::Free()
{
    pixels_.reset();
    palette_.reset();
    loaded_ = false;
}

int PcxImage::Load(const void* data, std::size_t size, bool withPalette)
{
    // Checked before Free, so a call without data leaves a loaded image as it was.
    if (data == nullptr)
        return -1;
    Free();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (size > kVersionOffset && bytes[kVersionOffset] != kVersion)
        return -2;
    if (size < kHeaderSize)
        return -3;
    std::memcpy(header_, bytes, kHeaderSize);

    // Width() would still give 0 here, as loaded_ is not set yet. Both edges are inclusive: 0 to
    // 639 makes 640.
    int width = HeaderWord(kXMaxOffset) - HeaderWord(kXMinOffset) + 1;
    int height = HeaderWord(kYMaxOffset) - HeaderWord(kYMinOffset) + 1;
    if (width <= 0 || height <= 0)
        return -3;
    std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

    // The palette closes the file; the pixel data lies before it.
    std::size_t dataEnd = size;
    if (withPalette) {
        // Also keeps dataEnd from falling below the header size, which the subtraction for
        // dataBytes relies on.
        if (size < kHeaderSize + kPaletteSize)
            return -3;
        dataEnd = size - kPaletteSize;
    }
    if (pixelCount > kMaxPixels)
        return -3;
    // Two bytes of run-length data give at most 63 pixels: data too short to
    // fill the window fails before the pixel block is made.
    const std::size_t dataBytes = dataEnd - kHeaderSize;
    // For example, 101 data bytes allow 50 * 63 + 1 = 3151 pixels, the odd byte being a single
    // pixel.
    if (pixelCount > dataBytes / 2 * kRunCountMask + dataBytes % 2)
        return -3;
    pixels_.reset(new (std::nothrow) std::uint8_t[pixelCount]());
    if (!pixels_)
        return -3;
    if (withPalette) {
        palette_.reset(new (std::nothrow) std::uint8_t[kPaletteSize]);
        if (!palette_) {
            Free();
            return -3;
        }
        std::memcpy(palette_.get(), bytes + dataEnd, kPaletteSize);
    }
    // Passing dataEnd instead of size keeps palette bytes from being decoded as pixels.
    if (!Decode(bytes, dataEnd, pixelCount)) {
        Free();
        return -3;
    }
    loaded_ = true;
    return 0;
}

bool PcxImage::Decode(const std::uint8_t* data, std::size_t size, std::size_t pixelCount)
{
    std::uint8_t* out = pixels_.get();
    std::size_t written = 0;
    std::size_t in = kHeaderSize;
    // Runs may cross row ends: the rows are one stream of pixels.
    while (written < pixelCount) {
        if (in >= size)
            return false;
        std::uint8_t code = data[in++];
        if (code < kRunMark) {
            out[written++] = code;
            continue;
        }
        if (in >= size)
            return false;
        std::uint8_t value = data[in++];
        // 0xC5 0x07 writes five pixels of 7. A pixel value of 0xC0 or more needs a run even when
        // it stands alone: 0xC1 0xF0. A count of 0 uses up its two bytes and writes nothing.
        std::size_t count = code & kRunCountMask;
        // Compared with the room left, so memset stays inside the block: with 8 of 10 pixels
        // written, a run of 3 fails.
        if (count > pixelCount - written)
            return false;
        std::memset(out + written, value, count);
        written += count;
    }
    return true;
}
