#pragma once

#include "platform/d3d9/d3d9_enums.h"

// Sizes and kinds of the surface formats the layer knows.
struct FormatInfo {
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT bitsPerPixel = 0;  // 0 for block-compressed formats
    UINT blockBytes = 0;    // bytes per 4x4 block of a compressed format, else 0
    bool depth = false;
    bool stencil = false;
    bool alpha = false;
    bool bump = false;
    bool floating = false;
};

// Record of a format, or null for an unknown one.
const FormatInfo* FindFormatInfo(D3DFORMAT format);

bool IsCompressedFormat(D3DFORMAT format);
// Whether every texel of the format reads within 0..1: not so for the signed
// (bump) and floating-point formats.
bool TexelsInUnitRange(D3DFORMAT format);
bool IsDepthFormat(D3DFORMAT format);

// Row pitch in bytes of one row of pixels (or one row of 4x4 blocks).
UINT FormatPitch(D3DFORMAT format, UINT width);
// Number of pixel rows (or block rows) of a surface of this height.
UINT FormatRows(D3DFORMAT format, UINT height);
// Bytes of a whole surface.
UINT FormatSurfaceBytes(D3DFORMAT format, UINT width, UINT height);

// Number of mipmap levels of a full chain for a size (1x1 included).
UINT FullMipLevelCount(UINT width, UINT height);
