#pragma once

#include <memory>

#include "ui/framework/text/ui_font.h"

class GdiFont;
class NiTexture;

// The glyph source of the texts above figures, one for the program, chosen
// by the name font setting: 0 nothing loaded, 1 classic (the first simple
// glyph font, or in the multibyte text mode the shared glyph cache), 2 the
// bitmap overhead font with tighter lines.
class OverheadGlyphs {
public:
    enum Mode : int { MODE_NONE = 0, MODE_CLASSIC = 1, MODE_BITMAP = 2 };
    static constexpr const char* kBitmapFontFile = "ui/fonts/overhead_24.tga";
    // The shared glyph cache: its face, pixel height and atlas size.
    static constexpr const char* kCacheFace = "DejaVu Sans";
    static constexpr int kCacheHeight = 16;
    static constexpr int kCacheTextureSize = 512;

    // The program's source.
    static OverheadGlyphs& Get();

    // Loads the source of a mode (releasing the other first); the current
    // mode again does nothing. The multibyte text mode draws classic names
    // from the shared glyph cache.
    void SetMode(int iMode, bool bMultibyte = false);
    void Release();
    // Uses the given font as the source (tests and tools).
    void SetFont(int iMode, std::unique_ptr<UIFont> spFont);

    // Whether name tags register their lines with the shared glyph cache.
    bool UsesGlyphCache() const;
    // A share of the shared glyph cache, made with the first share (for the
    // configured code page's script) and destroyed with the last.
    GdiFont& AcquireGlyphCache();
    void ReleaseGlyphCache();
    int GetGlyphCacheShares() const { return m_iCacheShares; }
    GdiFont* GetGlyphCache() const { return m_spCache.get(); }
    // Once a frame: hands glyphs drawn since the last upload to the renderer.
    void UploadGlyphCache();

    int GetMode() const { return m_iMode; }
    // The bitmap font carries its ink in alpha on white; the simple glyph
    // fonts and the glyph cache draw light glyphs on black. Name tags blend
    // by it.
    bool HasAlphaInk() const;
    NiTexture* GetBaseTexture() const;
    int GetFontHeight() const;
    // The width of a line of text in pixels.
    int MeasureLine(const char16_t* pwText) const;
    int GetAdvance(char16_t wChar) const;
    GlyphRect GetGlyphRect(char16_t wChar) const;
    float horizontalScale = 1.0f;
    float verticalScale = 1.0f;
    float lineSpacing = 1.0f;

private:
    enum Source { SOURCE_NONE, SOURCE_FONT, SOURCE_GLYPH_CACHE, SOURCE_TEX_FONT };
    Source CurrentSource() const;

    int m_iMode = MODE_NONE;
    bool m_bMultibyte = false;
    std::unique_ptr<UIFont> m_spFont;
    std::unique_ptr<GdiFont> m_spCache;
    int m_iCacheShares = 0;
};

// Chooses classic names when the setting (or the multibyte text mode) asks
// for them, else the bitmap font.
void SetOverheadFontMode(bool bClassic, bool bMultibyte);
void ReleaseOverheadFont();
// Once a frame, before drawing the scene.
void UploadOverheadGlyphs();
