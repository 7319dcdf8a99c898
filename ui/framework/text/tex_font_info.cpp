/*
 * Loads ten font images and turns each into a table of glyph positions and advances that text
 * measuring and texture coordinates are read from. Build does the work: it reads the glyph height
 * from the first pixels, then walks the marker rows once, assigning runs to characters in order.
 * The pixels are needed only during that walk, while the texture stays held until Unload or the
 * next Build. The records are shared by all callers, and m_bValid tells whether the table may be
 * used.
 */
#include "ui/framework/text/tex_font_info.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/world/log_hooks.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kFirstChar = 32;
constexpr int kLastChar = 255;

// PixelReader takes each pixel as one 32-bit value, so Build accepts this one channel order only.
bool IsStandard32(const NiPixelLayout& kLayout)
{
    return kLayout.GetBitsPerPixel() == 32 && kLayout.GetMask(0) == 0x000000FFu && kLayout.GetMask(1) == 0x0000FF00u &&
           kLayout.GetMask(2) == 0x00FF0000u && kLayout.GetMask(3) == 0xFF000000u;
}

// The 32-bit pixels of an image, read as whole values.
struct PixelReader {
    const NiPixelData& kPixels;
    int width;
    int height;

    // The result is 0 only when all four channels are 0, which is the scan's test for a gap. The
    // caller keeps x and y inside the image.
    uint32_t At(int x, int y) const
    {
        uint32_t uiValue = 0;
        std::memcpy(&uiValue, kPixels.PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), sizeof uiValue);
        return uiValue;
    }
};

}  // namespace

// The number is not checked here; callers must keep it within 0 to 9, as MeasureText does before
// its first call.
TexFontInfo& TexFontInfo::Get(int iFont)
{
    static TexFontInfo s_akFonts[kCount];
    return s_akFonts[iFont];
}

void TexFontInfo::LoadAll()
{
    NiTexturePrefs kPrefs;
    // Build rejects pixels that are not 32-bit, so that layout is asked for here.
    kPrefs.m_ePixelLayout = NiTexturePrefs::PREF_TRUECOLOR32;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    kPrefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_BINARY;
    for (int i = 0; i < kCount; ++i) {
        char acName[24];
        std::snprintf(acName, sizeof acName, "font%02d.tga", i);
        Get(i).Build(NiSourceTexture::CreateFromFile(GetFolderPath(kFontsFolder, acName), kPrefs));
    }
}

void TexFontInfo::UnloadAll()
{
    for (int i = 0; i < kCount; ++i)
        Get(i).Unload();
}

void TexFontInfo::MeasureText(int iFont, const char16_t* pwText, int& iHeight, int& iWidth)
{
    iHeight = 0;
    iWidth = 0;
    if (iFont < 0 || iFont >= kCount || !pwText || !Get(iFont).m_bValid)
        return;
    const TexFontInfo& kFont = Get(iFont);
    iHeight = kFont.m_iHeight;
    for (const char16_t* pw = pwText; *pw; ++pw)
        iWidth += kFont.GetAdvance(*pw);
}

// The glyph table keeps its old numbers, but with both inverses at 0 GetGlyphRect yields an
// all-zero rectangle.
void TexFontInfo::Unload()
{
    m_spTexture = nullptr;
    m_bValid = false;
    m_iHeight = 0;
    m_fInverseWidth = 0.0f;
    m_fInverseHeight = 0.0f;
}

void TexFontInfo::Build(NiSourceTexture* pkTexture)
{
    m_spTexture = pkTexture;
    if (!pkTexture)
        return;
    pkTexture->LoadPixels();
    const NiPixelData* pkPixels = pkTexture->GetSourcePixelData();
    if (!pkPixels || !IsStandard32(pkPixels->GetPixelLayout()) || pkPixels->GetWidth() == 0 ||
        pkPixels->GetHeight() == 0)
        return;
    const PixelReader kImage{*pkPixels, static_cast<int>(pkPixels->GetWidth()), static_cast<int>(pkPixels->GetHeight())};
    m_bValid = true;
    int n = 0;
    while (n < kImage.width * kImage.height && kImage.At(n % kImage.width, n / kImage.width) != 0)
        ++n;
    m_iHeight = n;
    m_fInverseWidth = 1.0f / static_cast<float>(kImage.width);
    m_fInverseHeight = 1.0f / static_cast<float>(kImage.height);
    m_aiLeft.fill(0);
    m_aiTop.fill(0);
    m_aiAdvance.fill(0);

    // A marker row must lie inside the image: the band after the last one
    // ends the scan instead of reading below the image.
    const int iBand = n + 2;
    // With N = 10 the bands are 12 rows apart: the first marker row is 12 with its glyphs in rows
    // 2 to 11, the next is 24 with glyphs in rows 14 to 23.
    int r = iBand;
    int x = 0;
    const auto NextBand = [&] {
        r += iBand;
        x = 0;
        return r < kImage.height;
    };
    // Clearing m_bValid is also what stops the character loop, since a break inside the inner
    // loops leaves only those.
    const auto Fail = [&](const char* pcFormat, int c) {
        WorldCriticalLog(pcFormat, c, c);
        m_bValid = false;
    };
    for (int c = kFirstChar; c <= kLastChar && m_bValid; ++c) {
        if (r >= kImage.height) {
            Fail("Error in TexFontInfo: couldn't find start of char: %d (%c)\n", c);
            break;
        }
        while (kImage.At(x, r) == 0) {
            if (++x == kImage.width && !NextBand()) {
                Fail("Error in TexFontInfo: couldn't find start of char: %d (%c)\n", c);
                break;
            }
        }
        if (!m_bValid)
            break;
        m_aiLeft[c] = x;
        m_aiTop[c] = r - n;
        // Starting at 1 adds a blank column to the run: 5 opaque pixels give an advance of 6, and
        // GetGlyphRect takes the 1 off again.
        m_aiAdvance[c] = 1;
        while (kImage.At(x, r) != 0) {
            ++x;
            ++m_aiAdvance[c];
            // A run touching the right edge ends there and is not continued in the next band. x
            // returns to 0, so the next read stays inside the row.
            if (x == kImage.width) {
                if (!NextBand())
                    Fail("- couldn't find end of char: %d (%c)\n", c);
                break;
            }
        }
    }
    // Has to stay last, because kImage refers to these pixels.
    pkTexture->DropPixels();
}

GlyphRect TexFontInfo::GetGlyphRect(char16_t wChar) const
{
    const float fLeft = static_cast<float>(GetLeft(wChar)) * m_fInverseWidth;
    const float fTop = static_cast<float>(GetTop(wChar)) * m_fInverseHeight;
    return GlyphRect{fTop, fLeft, fTop + static_cast<float>(m_iHeight - 1) * m_fInverseHeight,
                     fLeft + static_cast<float>(GetAdvance(wChar) - 1) * m_fInverseWidth};
}
