/*
 * Owns the insignia pictures and two-colour pattern strips in two global tables, and passes style
 * maps on to the style texture slots. Insignia are loaded from files, while strips are computed
 * texel by texel from a bit pattern and two colours. The getters return plain pointers, and the
 * table's reference is gone once an entry is rebuilt or freed.
 */
#include "game/render/textures/game_data_textures.h"

#include <array>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/render/lights/style_textures.h"
#include "platform/file/file_system.h"

namespace {

// Texel rows of the four patterns, row by row: 0 colour A, 1 colour B.
constexpr std::array<std::array<std::uint8_t, 8>, kPatternKinds> kPatternBits = {{
    {0, 1, 1, 0, 1, 0, 1, 0},
    {0, 1, 0, 1, 0, 1, 1, 0},
    {1, 1, 1, 1, 0, 0, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
}};
constexpr std::uint32_t kGrey = 0x808080;
constexpr NiTexturePrefs kPatternPrefs{NiTexturePrefs::PREF_LAYOUT_DEFAULT, NiTexturePrefs::MIPMAP_NO,
                                       NiTexturePrefs::ALPHA_DEFAULT};

std::array<ObjectRef<NiSourceTexture>, kGreyPatternEntry + 1> g_patterns;
// Indexed directly by insignia number; entry 0 stays empty because numbers start at 1.
std::array<ObjectRef<NiSourceTexture>, kLastInsigniaNumber + 1> g_insignia;

// The strip of one pattern in the two colours, 24-bit texels.
ObjectRef<NiSourceTexture> MakeStrip(int pattern, std::uint32_t colourA, std::uint32_t colourB) {
    ObjectRef<NiPixelData> pixels = new NiPixelData(kPatternWidth, kPatternHeight, NiPixelLayout::RGB24);
    for (int texel = 0; texel < kPatternWidth * kPatternHeight; ++texel) {
        const std::uint32_t colour = PatternTakesColourB(pattern, texel) ? colourB : colourA;
        // Column is the remainder and row the quotient of the strip width: texel 5 lies in column
        // 1 of row 2.
        std::uint8_t* out = pixels->PixelAt(static_cast<std::uint32_t>(texel % kPatternWidth),
                                            static_cast<std::uint32_t>(texel / kPatternWidth));
        // The colour is split from the high byte down, so 0x336699 is stored as 0x33, 0x66, 0x99.
        out[0] = static_cast<std::uint8_t>(colour >> 16);
        out[1] = static_cast<std::uint8_t>(colour >> 8);
        out[2] = static_cast<std::uint8_t>(colour);
    }
    return NiSourceTexture::CreateFromPixels(pixels, kPatternPrefs);
}

}  // namespace

bool LoadStyleMapTexture(int slot, const char* path) {
    // Only a result of exactly 1 from SetStyleTexture counts as success.
    return path != nullptr && SetStyleTexture(slot, path) == 1;
}

// A bad number or null path leaves the table untouched, but a missing or unreadable picture clears
// the entry, so an earlier picture is not shown in its place.
int LoadInsigniaTexture(int insignia, const char* path) {
    if (insignia < 1 || insignia > kLastInsigniaNumber || path == nullptr) return 0;
    ObjectRef<NiSourceTexture> texture;
    if (PathExists(path)) texture = NiSourceTexture::CreateFromFile(path, NiSourceTexture::GetDefaultPrefs());
    if (!texture) {
        g_insignia[static_cast<std::size_t>(insignia)] = nullptr;
        return 0;
    }
    g_insignia[static_cast<std::size_t>(insignia)] = texture;
    return insignia;
}

// Any pattern or texel out of range answers false, which MakeStrip would treat as colour A.
bool PatternTakesColourB(int pattern, int texel) {
    if (pattern < 0 || pattern >= kPatternKinds || texel < 0 || texel >= kPatternWidth * kPatternHeight) {
        return false;
    }
    return kPatternBits[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(texel)] != 0;
}

int BuildPatternTextures(int colourIndex, std::uint32_t colourA, std::uint32_t colourB) {
    if (colourIndex == -1) {
        // The last pattern takes colour A throughout, and both colours are grey here anyway. The
        // passed colours are ignored, and the -1 returned is the same value a refused index gives.
        g_patterns[kGreyPatternEntry] = MakeStrip(kPatternKinds - 1, kGrey, kGrey);
        return colourIndex;
    }
    if (colourIndex < 0 || colourIndex >= kPatternColours) return -1;
    for (int pattern = 0; pattern < kPatternKinds; ++pattern) {
        // The strips of one colour lie kPatternColours entries apart: colour 5 fills entries 5,
        // 133, 261 and 389. The highest, 127 + 128 x 3 = 511, stops just below the grey entry.
        g_patterns[static_cast<std::size_t>(colourIndex + kPatternColours * pattern)] =
            MakeStrip(pattern, colourA, colourB);
    }
    return colourIndex;
}

// The caller gets no reference of its own, so one that keeps the texture past a rebuild or
// FreePatternTextures must hold one.
NiSourceTexture* GetPatternTexture(int entry) {
    return entry >= 0 && entry <= kGreyPatternEntry ? g_patterns[static_cast<std::size_t>(entry)].Get() : nullptr;
}

NiSourceTexture* GetInsigniaTexture(int insignia) {
    return insignia >= 1 && insignia <= kLastInsigniaNumber ? g_insignia[static_cast<std::size_t>(insignia)].Get()
                                                           : nullptr;
}

void FreeInsigniaTextures() {
    for (ObjectRef<NiSourceTexture>& texture : g_insignia) texture = nullptr;
}

void FreePatternTextures() {
    for (ObjectRef<NiSourceTexture>& texture : g_patterns) texture = nullptr;
}

void SetTextureLoading(bool on) {
    NiSourceTexture::SetPrecache(on);
}
