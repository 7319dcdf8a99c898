#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "ui/framework/draw/screen_quad.h"

class NiPixelData;
class NiSourceTexture;
class NiTexture;

// Where the interface's textures are fully opaque, by texture: from the
// pixels a texture keeps (looked at again when they change), else from its
// image file, read once.
class TextureOpacity {
public:
    // Textures of more texels than this are not looked at.
    static constexpr uint32_t kMaxTexels = 1024 * 1024;

    TextureOpacity() = default;
    // The recent lookups point into the entries.
    TextureOpacity(const TextureOpacity&) = delete;
    TextureOpacity& operator=(const TextureOpacity&) = delete;

    // Whether texture coordinates within kCoords (u across, v down), drawn
    // over fPixelsAcross x fPixelsDown screen pixels, read only texels of
    // alpha one: every texel of the first level they can reach under
    // bilinear filtering is opaque, and they are drawn at least texel for
    // pixel, so that no smaller level is read. False when the pixels cannot
    // be read.
    bool Opaque(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross, float fPixelsDown);
    // A number that changes whenever what Opaque answers for the texture may
    // change: its pixels were looked at anew, or it was forgotten and met
    // again. Zero for no texture.
    uint64_t Revision(NiTexture* pkTexture);
    // Forgets textures that nothing else holds.
    void Prune();

private:
    struct Entry {
        ObjectRef<NiTexture> texture;
        // The texture as a source texture, when it is one.
        const NiSourceTexture* sourceTexture = nullptr;
        const NiPixelData* source = nullptr;
        uint32_t revision = 0;
        // What Revision answers, taken afresh at each build.
        uint64_t stamp = 0;
        bool known = false;
        uint32_t width = 0;
        uint32_t height = 0;
        // Counts of texels with alpha below one over every rectangle from
        // the first texel: (width + 1) x (height + 1), a zero row and column
        // first. Empty when every texel is opaque.
        std::vector<uint32_t> translucentSums;
    };

    // A texture's entry, its pixels looked at again when they changed.
    Entry& Find(NiTexture* pkTexture);
    Entry& Lookup(NiTexture* pkTexture);
    void Build(Entry& kEntry, const NiPixelData* pkPixels);

    std::unordered_map<const NiTexture*, Entry> m_kEntries;
    // The entries of textures looked up lately, by a few bits of their
    // address, sparing most lookups in the map.
    struct Recent {
        const NiTexture* texture = nullptr;
        Entry* entry = nullptr;
    };
    std::array<Recent, 16> m_akRecent{};
    uint64_t m_uiLastStamp = 0;
};
