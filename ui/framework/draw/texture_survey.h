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

// What the interface's textures hold where quads sample them, by texture:
// where they are fully opaque and where all their texels are alike. Told
// from the pixels a texture keeps (looked at again when they change), else
// from its image file, read once.
class TextureSurvey {
public:
    // Textures of more texels than this are not looked at.
    static constexpr uint32_t kMaxTexels = 1024 * 1024;

    TextureSurvey() = default;
    // The recent lookups point into the entries.
    TextureSurvey(const TextureSurvey&) = delete;
    TextureSurvey& operator=(const TextureSurvey&) = delete;

    // Whether texture coordinates within kCoords (u across, v down), drawn
    // over fPixelsAcross x fPixelsDown screen pixels, read only texels of
    // alpha one: every texel of the first level they can reach under
    // bilinear filtering is opaque, and they are drawn at least texel for
    // pixel, so that no smaller level is read. False when the pixels cannot
    // be read.
    bool Opaque(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross, float fPixelsDown);
    // Whether texture coordinates within kCoords, drawn as Opaque takes
    // them, read texels all alike: every texel of the first level they can
    // reach under bilinear filtering has the first one's value, so that any
    // coordinates within them sample the same colour. False when the pixels
    // cannot be read.
    bool Uniform(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross, float fPixelsDown);
    // Whether the texels coordinates within kCoords, drawn as Opaque takes
    // them, can reach are alike along their rows (bAcross) or down their
    // columns: each has the value of its neighbour that way, so that a
    // sample moved that way keeps its colour. False when the pixels cannot
    // be read.
    bool Alike(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross, float fPixelsDown,
               bool bAcross);
    // A number that changes whenever what Opaque, Uniform or Alike answers
    // for the texture may change: its pixels were looked at anew, or it was
    // forgotten and met again. Zero for no texture.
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
        // Whether the texture's opacity is told.
        bool opacityKnown = false;
        uint32_t width = 0;
        uint32_t height = 0;
        // Marks, a bit a texel in rows of wordsPerRow words: the texels of
        // alpha below one (none when every texel is opaque), those unlike the
        // texel to their left and those unlike the one above them (none when
        // the texels cannot be compared).
        uint32_t wordsPerRow = 0;
        std::vector<uint64_t> translucent;
        std::vector<uint64_t> unlikeLeft;
        std::vector<uint64_t> unlikeAbove;
    };

    // A texture's entry, its pixels looked at again when they changed.
    Entry& Find(NiTexture* pkTexture);
    Entry& Lookup(NiTexture* pkTexture);
    void Build(Entry& kEntry, const NiPixelData* pkPixels);
    // Whether any texel of row y from x0 to x1 (inclusive) is marked in
    // kMarks.
    static bool AnyMarked(const Entry& kEntry, const std::vector<uint64_t>& kMarks, uint32_t y, uint32_t x0,
                          uint32_t x1);
    // The texture's entry when kCoords drawn over the pixels given reads
    // its first level only; null otherwise.
    const Entry* FirstLevelEntry(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross,
                                 float fPixelsDown);
    // The texels x0..x1 by y0..y1 (inclusive) that kCoords can reach, of the
    // entry FirstLevelEntry gives; no entry when it gives none.
    struct Reached {
        const Entry* entry = nullptr;
        uint32_t x0 = 0;
        uint32_t x1 = 0;
        uint32_t y0 = 0;
        uint32_t y1 = 0;
    };
    Reached ReachOf(NiTexture* pkTexture, const UIFloatRect& kCoords, float fPixelsAcross, float fPixelsDown);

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
