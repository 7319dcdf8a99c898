/*
 * Answers height, width, texture and glyph queries for overhead text from one of three sources,
 * which CurrentSource picks afresh on each call from the loaded font, the mode and the multibyte
 * flag. SetMode releases the old source before it loads the next. The glyph cache is counted by
 * shares and lives apart from the mode, so it survives Release. Without a source, sizes are 0,
 * rectangles are default and the texture is null.
 */
#include "ui/framework/fonts/overhead_glyphs.h"

#include "engine/render/texture/ni_source_texture.h"
#include "util/text/code_page.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/text/font.h"
#include "ui/framework/text/gdi_font.h"
#include "ui/framework/text/tex_font_info.h"

namespace {

constexpr float kBitmapLineSpacing = 0.65f;
constexpr char16_t kLetterE = u'e';
constexpr int kSpaceHeight = 5;
constexpr int kClassicFont = 0;

// The glyph renderer's character set for the configured code page.
int CharsetKindOf(int iCodePage)
{
    switch (iCodePage) {
    case 949:
        return 1;
    case 932:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

OverheadGlyphs& OverheadGlyphs::Get()
{
    static OverheadGlyphs s_kGlyphs;
    return s_kGlyphs;
}

void OverheadGlyphs::SetMode(int iMode, bool bMultibyte)
{
    if (iMode == m_iMode)
        return;
    Release();
    // Stored after Release, which clears the flag.
    m_bMultibyte = bMultibyte;
    if (iMode == MODE_CLASSIC) {
        TexFontInfo::LoadAll();
        // The null font is what lets CurrentSource fall through to the glyph cache or the simple
        // font.
        SetFont(iMode, nullptr);
        return;
    }
    auto spFont = std::make_unique<Font>();
    // The space is half as wide as the letter e, rounded down: an e of 11 pixels gives 5.
    if (spFont->Load(kBitmapFontFile))
        spFont->SetSpaceMetrics(spFont->GetCharWidth(kLetterE) / 2, kSpaceHeight);
    SetFont(iMode, std::move(spFont));
}

void OverheadGlyphs::SetFont(int iMode, std::unique_ptr<UIFont> spFont)
{
    m_spFont = std::move(spFont);
    m_iMode = iMode;
    // Installing a font resets the scales, so a caller's own scales must be set afterwards.
    horizontalScale = 1.0f;
    verticalScale = 1.0f;
    lineSpacing = iMode == MODE_BITMAP ? kBitmapLineSpacing : 1.0f;
}

void OverheadGlyphs::Release()
{
    // The glyph cache and its share count are left alone: holders still have to give their shares
    // back.
    m_spFont.reset();
    TexFontInfo::UnloadAll();
    m_iMode = MODE_NONE;
    m_bMultibyte = false;
}

bool OverheadGlyphs::UsesGlyphCache() const { return !m_spFont && m_iMode == MODE_CLASSIC && m_bMultibyte; }

GdiFont& OverheadGlyphs::AcquireGlyphCache()
{
    // The code page is read when the cache is made; a later change shows only after the last share
    // is returned and a new one taken.
    if (!m_spCache)
        m_spCache = GdiFont::Create(kCacheFace, nullptr, kCacheHeight, CharsetKindOf(CodePage), kCacheTextureSize,
                                    false, true, true);
    ++m_iCacheShares;
    return *m_spCache;
}

void OverheadGlyphs::ReleaseGlyphCache()
{
    // The first test keeps the count from going below zero. With two shares, the first return
    // leaves 1 and the second destroys the cache.
    if (m_iCacheShares > 0 && --m_iCacheShares == 0)
        m_spCache.reset();
}

void OverheadGlyphs::UploadGlyphCache()
{
    if (m_spCache)
        m_spCache->GetCache().Upload();
}

OverheadGlyphs::Source OverheadGlyphs::CurrentSource() const
{
    // An installed font wins over the mode, even in classic mode.
    if (m_spFont)
        return SOURCE_FONT;
    // There is no fallback to the simple font here: until a share is acquired, text measures 0, so
    // acquire before laying out.
    if (UsesGlyphCache())
        return m_spCache ? SOURCE_GLYPH_CACHE : SOURCE_NONE;
    return m_iMode == MODE_CLASSIC && TexFontInfo::Get(kClassicFont).IsValid() ? SOURCE_TEX_FONT : SOURCE_NONE;
}

// The cast of a null pointer gives null, so classic mode without a font answers false.
bool OverheadGlyphs::HasAlphaInk() const { return dynamic_cast<const Font*>(m_spFont.get()) != nullptr; }

NiTexture* OverheadGlyphs::GetBaseTexture() const
{
    UITexture* pkTexture = nullptr;
    switch (CurrentSource()) {
    case SOURCE_FONT:
        pkTexture = m_spFont->GetTexture();
        break;
    case SOURCE_GLYPH_CACHE:
        pkTexture = m_spCache->GetTexture();
        break;
    case SOURCE_TEX_FONT:
        // This getter already yields the engine texture, so the unwrapping at the end is skipped.
        return TexFontInfo::Get(kClassicFont).GetTexture();
    case SOURCE_NONE:
        break;
    }
    return pkTexture ? pkTexture->GetTexture() : nullptr;
}

int OverheadGlyphs::GetFontHeight() const
{
    switch (CurrentSource()) {
    case SOURCE_FONT:
        return m_spFont->GetHeight();
    case SOURCE_GLYPH_CACHE:
        return m_spCache->GetRenderer().GetCellHeight();
    case SOURCE_TEX_FONT:
        return TexFontInfo::Get(kClassicFont).GetHeight();
    case SOURCE_NONE:
        break;
    }
    return 0;
}

int OverheadGlyphs::GetAdvance(char16_t wChar) const
{
    switch (CurrentSource()) {
    case SOURCE_FONT:
        return m_spFont->GetCharWidth(wChar);
    case SOURCE_GLYPH_CACHE:
        return m_spCache->GetCharWidth(wChar);
    case SOURCE_TEX_FONT:
        return TexFontInfo::Get(kClassicFont).GetAdvance(wChar);
    case SOURCE_NONE:
        break;
    }
    return 0;
}

int OverheadGlyphs::MeasureLine(const char16_t* pwText) const
{
    if (!pwText)
        return 0;
    int iWidth = 0;
    int iHeight = 0;
    switch (CurrentSource()) {
    case SOURCE_FONT:
        // The bitmap font leaves one pixel between characters.
        for (const char16_t* pw = pwText; *pw; ++pw)
            iWidth += GetAdvance(*pw) + (pw == pwText ? 0 : 1);
        // Widths of 5, 7 and 6 give 5 + 8 + 7 = 20. GetAdvance leaves the gap out, so stepping by
        // it must add the pixel.
        return iWidth;
    case SOURCE_GLYPH_CACHE:
        return m_spCache->GetCache().MeasureText(pwText);
    case SOURCE_TEX_FONT:
        // The height is passed before the width, and is not used.
        TexFontInfo::MeasureText(kClassicFont, pwText, iHeight, iWidth);
        return iWidth;
    case SOURCE_NONE:
        break;
    }
    return 0;
}

GlyphRect OverheadGlyphs::GetGlyphRect(char16_t wChar) const
{
    switch (CurrentSource()) {
    case SOURCE_FONT:
        return *m_spFont->GetGlyphRect(wChar);
    case SOURCE_GLYPH_CACHE:
        return *m_spCache->GetGlyphRect(wChar);
    case SOURCE_TEX_FONT:
        return TexFontInfo::Get(kClassicFont).GetGlyphRect(wChar);
    case SOURCE_NONE:
        break;
    }
    return GlyphRect{};
}

void SetOverheadFontMode(bool bClassic, bool bMultibyte)
{
    // Multibyte text forces classic mode because the glyph cache is reachable only there.
    OverheadGlyphs::Get().SetMode(
        bClassic || bMultibyte ? OverheadGlyphs::MODE_CLASSIC : OverheadGlyphs::MODE_BITMAP, bMultibyte);
}

void ReleaseOverheadFont() { OverheadGlyphs::Get().Release(); }

void UploadOverheadGlyphs()
{
    if (MultibyteEnabled)
        OverheadGlyphs::Get().UploadGlyphCache();
}
