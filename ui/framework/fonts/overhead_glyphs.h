#pragma once

#include <memory>

class UIFont;
class UITexture;

// The glyph source of the texts above figures, one for the program, chosen
// by the name font setting: 0 nothing loaded, 1 classic, 2 the bitmap
// overhead font with tighter lines.
class OverheadGlyphs {
public:
    enum Mode : int { MODE_NONE = 0, MODE_CLASSIC = 1, MODE_BITMAP = 2 };
    static constexpr const char* kBitmapFontFile = "ui/fonts/overhead_24.tga";

    // The program's source.
    static OverheadGlyphs& Get();

    // Loads the source of a mode (releasing the other first); the current
    // mode again does nothing.
    void SetMode(int iMode);
    void Release();
    // Uses the given font as the source (tests and tools).
    void SetFont(int iMode, std::unique_ptr<UIFont> spFont);

    int GetMode() const { return m_iMode; }
    // The bitmap font carries its ink in alpha on white; the other sources
    // draw light glyphs on black. Name tags blend by it.
    bool HasAlphaInk() const { return m_bAlphaInk; }
    UIFont* GetFont() const { return m_spFont.get(); }
    UITexture* GetTexture() const;
    int GetFontHeight() const;
    // Sum of the advances plus one pixel between characters.
    int MeasureLine(const char16_t* pwText) const;
    int GetAdvance(char16_t wChar) const;
    float horizontalScale = 1.0f;
    float verticalScale = 1.0f;
    float lineSpacing = 1.0f;

private:
    int m_iMode = MODE_NONE;
    bool m_bAlphaInk = false;
    std::unique_ptr<UIFont> m_spFont;
};

// Chooses classic names when the setting (or the multibyte text mode) asks
// for them, else the bitmap font.
void SetOverheadFontMode(bool bClassic, bool bMultibyte);
void ReleaseOverheadFont();
