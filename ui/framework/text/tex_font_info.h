#pragma once

#include <array>

#include "engine/core/object/object_ref.h"
#include "ui/framework/text/ui_font.h"

class NiSourceTexture;

// One of the ten simple glyph fonts of the texts above figures, read from
// "Fonts\font00.tga" to "font09.tga". The image's first row starts with a
// run of N opaque pixels giving the glyph height; below it, bands N + 2 rows
// apart carry a marker row whose opaque runs stand for the characters 32 to
// 255 in order, each glyph being the N rows above its run.
class TexFontInfo {
public:
    static constexpr int kCount = 10;

    // The record of a font number (0 to 9).
    static TexFontInfo& Get(int iFont);
    // Loads (or leaves invalid) every record; UnloadAll releases them.
    static void LoadAll();
    static void UnloadAll();
    // Height N and the sum of the advances of the low bytes; both 0 for an
    // invalid record, a font number out of range or a null text.
    static void MeasureText(int iFont, const char16_t* pwText, int& iHeight, int& iWidth);

    // Scans the texture's pixels into the glyph table (invalid when they are
    // not 32-bit with alpha or the bands run out); drops the pixels after.
    void Build(NiSourceTexture* pkTexture);
    void Unload();

    bool IsValid() const { return m_bValid; }
    int GetHeight() const { return m_iHeight; }
    NiSourceTexture* GetTexture() const { return m_spTexture; }
    int GetAdvance(char16_t wChar) const { return m_aiAdvance[wChar & 0xFF]; }
    int GetLeft(char16_t wChar) const { return m_aiLeft[wChar & 0xFF]; }
    int GetTop(char16_t wChar) const { return m_aiTop[wChar & 0xFF]; }
    GlyphRect GetGlyphRect(char16_t wChar) const;

private:
    bool m_bValid = false;
    int m_iHeight = 0;
    std::array<int, 256> m_aiLeft{};
    std::array<int, 256> m_aiTop{};
    std::array<int, 256> m_aiAdvance{};
    float m_fInverseWidth = 0.0f;
    float m_fInverseHeight = 0.0f;
    ObjectRef<NiSourceTexture> m_spTexture;
};
