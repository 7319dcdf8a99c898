#pragma once

#include <cstdint>

class UITexture;

// Glyph size in pixels.
struct GlyphSize {
    int width = 0;
    int height = 0;
};

// A texture rectangle of a glyph: top v, left u, bottom v, right u.
struct GlyphRect {
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
};

// One glyph of a font whose glyphs are a table: its texture rectangle and its
// size, the width being the advance.
struct FontGlyph {
    GlyphRect rect;
    GlyphSize size;
};

// The glyph-quad font that every text-drawing control calls. Characters are
// UTF-16 code units.
class UIFont {
public:
    UIFont() = default;
    virtual ~UIFont() = default;
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    virtual bool Load(const char*) { return false; }
    virtual void SetSpaceMetrics(int, int) {}
    virtual int GetCharWidth(char16_t ch) = 0;
    virtual const GlyphSize* GetGlyphSize(char16_t ch) = 0;
    virtual int GetHeight() = 0;
    virtual const GlyphRect* GetGlyphRect(char16_t ch) = 0;
    virtual UITexture* GetTexture() = 0;
    virtual void RegisterString(const char16_t* pwText) = 0;
    virtual void UnregisterString(const char16_t* pwText) = 0;
    // The 256 glyphs by the low byte of the character, for a font that is
    // such a table and answers every glyph question from it; null for others.
    virtual const FontGlyph* GetGlyphTable() { return nullptr; }
};

// A font's glyph metrics, read straight from its glyph table where it has
// one: the same answers as the font's own, without a call for each glyph.
class GlyphMetrics {
public:
    explicit GlyphMetrics(UIFont& kFont) : m_kFont(kFont), m_pkTable(kFont.GetGlyphTable()) {}

    int Advance(char16_t ch) const { return m_pkTable ? m_pkTable[ch & 0xFF].size.width : m_kFont.GetCharWidth(ch); }
    GlyphSize Size(char16_t ch) const { return m_pkTable ? m_pkTable[ch & 0xFF].size : *m_kFont.GetGlyphSize(ch); }
    GlyphRect Rect(char16_t ch) const { return m_pkTable ? m_pkTable[ch & 0xFF].rect : *m_kFont.GetGlyphRect(ch); }

private:
    UIFont& m_kFont;
    const FontGlyph* m_pkTable;
};
