/*
 * Answers questions about surface formats from one constant table. The predicates and size
 * functions look the format up there, and the sizes build on each other: bytes of a surface are
 * its pitch times its rows, where a row is a line of pixels or a line of 4x4 blocks. A format
 * outside the table is no error: predicates answer false and its pitch and byte size are 0.
 */
#include "platform/d3d9/format_info.h"

#include <array>

namespace {

// Each row has either bitsPerPixel or blockBytes non-zero, and FormatPitch chooses its formula by
// that. The last flag, floating, is written only where it is true and otherwise takes its default.
constexpr std::array kFormats = {
    FormatInfo{D3DFMT_R8G8B8, 24, 0, false, false, false, false},
    FormatInfo{D3DFMT_A8R8G8B8, 32, 0, false, false, true, false},
    FormatInfo{D3DFMT_X8R8G8B8, 32, 0, false, false, false, false},
    FormatInfo{D3DFMT_R5G6B5, 16, 0, false, false, false, false},
    FormatInfo{D3DFMT_X1R5G5B5, 16, 0, false, false, false, false},
    FormatInfo{D3DFMT_A1R5G5B5, 16, 0, false, false, true, false},
    FormatInfo{D3DFMT_A4R4G4B4, 16, 0, false, false, true, false},
    FormatInfo{D3DFMT_R3G3B2, 8, 0, false, false, false, false},
    FormatInfo{D3DFMT_A8, 8, 0, false, false, true, false},
    FormatInfo{D3DFMT_A8R3G3B2, 16, 0, false, false, true, false},
    FormatInfo{D3DFMT_X4R4G4B4, 16, 0, false, false, false, false},
    FormatInfo{D3DFMT_A8B8G8R8, 32, 0, false, false, true, false},
    FormatInfo{D3DFMT_X8B8G8R8, 32, 0, false, false, false, false},
    FormatInfo{D3DFMT_P8, 8, 0, false, false, false, false},
    FormatInfo{D3DFMT_L8, 8, 0, false, false, false, false},
    FormatInfo{D3DFMT_A8L8, 16, 0, false, false, true, false},
    FormatInfo{D3DFMT_V8U8, 16, 0, false, false, false, true},
    FormatInfo{D3DFMT_L6V5U5, 16, 0, false, false, false, true},
    FormatInfo{D3DFMT_X8L8V8U8, 32, 0, false, false, false, true},
    FormatInfo{D3DFMT_Q8W8V8U8, 32, 0, false, false, false, true},
    FormatInfo{D3DFMT_DXT1, 0, 8, false, false, true, false},
    FormatInfo{D3DFMT_DXT2, 0, 16, false, false, true, false},
    FormatInfo{D3DFMT_DXT3, 0, 16, false, false, true, false},
    FormatInfo{D3DFMT_DXT4, 0, 16, false, false, true, false},
    FormatInfo{D3DFMT_DXT5, 0, 16, false, false, true, false},
    FormatInfo{D3DFMT_D16_LOCKABLE, 16, 0, true, false, false, false},
    FormatInfo{D3DFMT_D32, 32, 0, true, false, false, false},
    FormatInfo{D3DFMT_D15S1, 16, 0, true, true, false, false},
    FormatInfo{D3DFMT_D24S8, 32, 0, true, true, false, false},
    FormatInfo{D3DFMT_D24X8, 32, 0, true, false, false, false},
    FormatInfo{D3DFMT_D24X4S4, 32, 0, true, true, false, false},
    FormatInfo{D3DFMT_D16, 16, 0, true, false, false, false},
    FormatInfo{D3DFMT_R32F, 32, 0, false, false, false, false, true},
    FormatInfo{D3DFMT_A16B16G16R16F, 64, 0, false, false, true, false, true},
    FormatInfo{D3DFMT_A32B32G32R32F, 128, 0, false, false, true, false, true},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const FormatInfo* FindFormatInfo(D3DFORMAT format) {
    for (const FormatInfo& info : kFormats) {
        if (info.format == format) return &info;
    }
    return nullptr;
}

bool IsCompressedFormat(D3DFORMAT format) {
    const FormatInfo* info = FindFormatInfo(format);
    return info && info->blockBytes != 0;
}

bool TexelsInUnitRange(D3DFORMAT format) {
    const FormatInfo* info = FindFormatInfo(format);
    return info && !info->bump && !info->floating;
}

bool IsDepthFormat(D3DFORMAT format) {
    const FormatInfo* info = FindFormatInfo(format);
    return info && info->depth;
}

UINT FormatPitch(D3DFORMAT format, UINT width) {
    const FormatInfo* info = FindFormatInfo(format);
    if (!info) return 0;
    // Partial blocks count as whole ones: a DXT1 row 5 pixels wide takes (5 + 3) / 4 = 2 blocks,
    // 16 bytes.
    if (info->blockBytes) return ((width + 3) / 4) * info->blockBytes;
    // Rows are packed without padding: 5 pixels of R8G8B8 take 15 bytes, not 16.
    return width * (info->bitsPerPixel / 8);
}

UINT FormatRows(D3DFORMAT format, UINT height) {
    // A compressed surface 6 pixels high has 2 block rows. An unknown format gives the height back
    // unchanged.
    return IsCompressedFormat(format) ? (height + 3) / 4 : height;
}

UINT FormatSurfaceBytes(D3DFORMAT format, UINT width, UINT height) {
    return FormatPitch(format, width) * FormatRows(format, height);
}

UINT FullMipLevelCount(UINT width, UINT height) {
    UINT levels = 1;
    // Each side halves, rounding down, and stays at 1 while the other goes on: 8x2, 4x1, 2x1, 1x1
    // makes 4 levels. A size of 0x0 gives 1.
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}
