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
};
