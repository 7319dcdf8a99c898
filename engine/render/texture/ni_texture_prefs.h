#pragma once

#include <cstdint>

// How a texture would like to be put on the device: pixel layout, mipmaps and
// alpha. The renderer decides.
struct NiTexturePrefs {
    enum PixelLayout : int32_t {
        PREF_PAL8 = 0,
        PREF_HIGHCOLOR16 = 1,
        PREF_TRUECOLOR32 = 2,
        PREF_COMPRESSED = 3,
        PREF_BUMPMAP = 4,
        PREF_PAL4 = 5,
        PREF_LAYOUT_DEFAULT = 6,
    };
    enum MipMapChoice : int32_t { MIPMAP_NO = 0, MIPMAP_YES = 1, MIPMAP_DEFAULT = 2 };
    enum AlphaChoice : int32_t { ALPHA_NONE = 0, ALPHA_BINARY = 1, ALPHA_SMOOTH = 2, ALPHA_DEFAULT = 3 };

    int32_t m_ePixelLayout = PREF_LAYOUT_DEFAULT;
    int32_t m_eMipMapped = MIPMAP_DEFAULT;
    int32_t m_eAlphaFormat = ALPHA_DEFAULT;

    bool operator==(const NiTexturePrefs&) const = default;
};
