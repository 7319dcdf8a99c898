#pragma once

#include "engine/core/object/object_ref.h"
#include "ui/framework/text/ui_font.h"

class NiPixelData;
class UIImageElement;

// A bitmap font whose glyph boxes are marked in a 32-bit image: column 0
// marks each line's height, a marker row below the line marks each glyph's
// columns. Glyphs run from "!" (33) in reading order; only the low byte of a
// character is used.
class Font : public UIFont {
public:
    static constexpr int kFirstGlyph = 33;

    Font();
    ~Font() override;

    bool Load(const char* pcFileName) override;
    void SetSpaceMetrics(int iWidth, int iHeight) override;
    int GetCharWidth(char16_t ch) override { return m_akGlyphs[ch & 0xFF].size.width; }
    const GlyphSize* GetGlyphSize(char16_t ch) override { return &m_akGlyphs[ch & 0xFF].size; }
    int GetHeight() override { return m_iHeight; }
    const GlyphRect* GetGlyphRect(char16_t ch) override { return &m_akGlyphs[ch & 0xFF].rect; }
    UITexture* GetTexture() override { return m_spTexture; }
    void RegisterString(const char16_t*) override {}
    void UnregisterString(const char16_t*) override {}
    const FontGlyph* GetGlyphTable() override { return m_akGlyphs; }

    // Takes a 32-bit font image and scans it: what Load does after reading
    // the file. False without pixels.
    bool LoadFromPixels(NiPixelData* pkPixels);
    // Scans the loaded image into the glyph table.
    void BuildGlyphs();

private:
    FontGlyph m_akGlyphs[256] = {};
    ObjectRef<UIImageElement> m_spImage;
    ObjectRef<UITexture> m_spTexture;
    int m_iHeight = 0;
};
