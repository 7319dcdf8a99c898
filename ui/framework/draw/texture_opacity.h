#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/screen_quad.h"

class NiPixelData;
class NiTexture;

// Where the interface's textures are fully opaque, by texture: from the
// pixels a texture keeps (looked at again when they change), else from its
// image file, read once.
class TextureOpacity {
public:
    // Textures of more texels than this are not looked at.
    static constexpr uint32_t kMaxTexels = 1024 * 1024;

    // Whether texture coordinates within kCoords (u across, v down), drawn
    // over fPixelsAcross x fPixelsDown screen pixels, read only texels of
    // alpha one: every texel of the first level they can reach under
    // bilinear filtering is opaque, and they are drawn at least texel for
    // pixel, so that no smaller level is read. False when the pixels cannot
    // be read.
    bool Opaque(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross, float fPixelsDown);
    // Forgets textures that nothing else holds.
    void Prune();

private:
    struct Entry {
        ObjectRef<NiTexture> texture;
        const NiPixelData* source = nullptr;
        uint32_t revision = 0;
        bool known = false;
        uint32_t width = 0;
        uint32_t height = 0;
        // Counts of texels with alpha below one over every rectangle from
        // the first texel: (width + 1) x (height + 1), a zero row and column
        // first. Empty when every texel is opaque.
        std::vector<uint32_t> translucentSums;
    };

    Entry& Find(NiTexture* pkTexture);
    static void Build(Entry& kEntry, const NiPixelData* pkPixels);

    std::unordered_map<const NiTexture*, Entry> m_kEntries;
};
