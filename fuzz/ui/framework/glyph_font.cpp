// Arbitrary bytes read as a TGA file of one of the simple glyph fonts above
// figures and scanned for its glyph bands: whatever the image holds, the scan
// stays inside it, and every glyph of a font it accepts lies inside the
// texture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/object/object_ref.h"
#include "engine/core/stream/ni_memory_stream.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_tga_reader.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "ui/framework/text/tex_font_info.h"

namespace {

// Images above this many pixels only slow the run down.
constexpr uint32_t kMaxPixels = 1u << 16;

void CheckGlyphs(const TexFontInfo& kFont, uint32_t uiWidth, uint32_t uiHeight)
{
    if (!kFont.IsValid())
        return;
    const int iHeight = kFont.GetHeight();
    if (iHeight < 0 || static_cast<uint32_t>(iHeight) >= uiHeight)
        std::abort();
    for (int c = 32; c <= 255; ++c) {
        const char16_t wChar = static_cast<char16_t>(c);
        const int iLeft = kFont.GetLeft(wChar);
        const int iTop = kFont.GetTop(wChar);
        const int iAdvance = kFont.GetAdvance(wChar);
        // The advance counts the marker run plus one.
        if (iLeft < 0 || iAdvance < 2 || static_cast<uint32_t>(iLeft + iAdvance - 1) > uiWidth)
            std::abort();
        if (iTop < 0 || static_cast<uint32_t>(iTop + iHeight) >= uiHeight)
            std::abort();
        // The far edges are a sum of two rounded fractions: a glyph that
        // ends on the texture's last pixel may land one float step past 1.
        const GlyphRect kRect = kFont.GetGlyphRect(wChar);
        const float fEdge = std::nextafter(1.0f, 2.0f);
        if (kRect.left < 0.0f || kRect.right > fEdge || kRect.top < 0.0f || kRect.bottom > fEdge)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static NiImageConverter* s_pkConverter = [] {
        auto* pkConverter = new NiImageConverter;
        pkConverter->IncRefCount();
        NiImageLoader::SetCurrent(pkConverter);
        NiSourceTexture::SetPrecache(false);
        return pkConverter;
    }();
    static NiTgaReader s_kReader;
    if (uiSize > 0xFFFFFFFFu)
        return 0;
    uint32_t uiWidth = 0, uiHeight = 0;
    NiPixelLayout kLayout;
    bool bMipmapped = false;
    NiMemoryStream kHeader(reinterpret_cast<const char*>(pucData), static_cast<uint32_t>(uiSize));
    if (!s_kReader.ReadHeader(kHeader, uiWidth, uiHeight, kLayout, bMipmapped) || uiWidth == 0 || uiHeight == 0 ||
        uiWidth * static_cast<uint64_t>(uiHeight) > kMaxPixels)
        return 0;
    NiMemoryStream kStream(reinterpret_cast<const char*>(pucData), static_cast<uint32_t>(uiSize));
    ObjectRef<NiPixelData> spRead = s_kReader.Read(kStream, nullptr);
    if (!spRead)
        return 0;
    // The fonts are loaded as 32-bit pixels with alpha.
    ObjectRef<NiPixelData> spPixels =
        s_pkConverter->ConvertPixelData(*spRead, NiPixelLayout::RGBA32, nullptr, false);
    if (!spPixels)
        return 0;
    TexFontInfo kFont;
    kFont.Build(NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{}));
    CheckGlyphs(kFont, spPixels->GetWidth(), spPixels->GetHeight());
    return 0;
}
