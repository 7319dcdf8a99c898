#pragma once

#include "ui/framework/text/ui_font.h"

// A font whose every glyph is the same size: width pixels wide (the
// advance) and height high; "i" is narrower and "W" wider, so wrapping and
// fitting can be computed by hand.
class FixedFont : public UIFont {
public:
    explicit FixedFont(int iWidth = 8, int iHeight = 10) : m_iWidth(iWidth), m_iHeight(iHeight) {}

    int GetCharWidth(char16_t ch) override { return WidthOf(ch); }
    const GlyphSize* GetGlyphSize(char16_t ch) override
    {
        m_kSize = GlyphSize{WidthOf(ch), m_iHeight};
        return &m_kSize;
    }
    int GetHeight() override { return m_iHeight; }
    const GlyphRect* GetGlyphRect(char16_t ch) override
    {
        m_kRect = GlyphRect{0.0f, static_cast<float>(ch & 0xFF) / 256.0f, 1.0f, static_cast<float>((ch & 0xFF) + 1) / 256.0f};
        return &m_kRect;
    }
    UITexture* GetTexture() override { return nullptr; }
    void RegisterString(const char16_t*) override { ++registered; }
    void UnregisterString(const char16_t*) override { ++unregistered; }

    int registered = 0;
    int unregistered = 0;

private:
    int WidthOf(char16_t ch) const { return ch == u'i' ? m_iWidth / 2 : ch == u'W' ? m_iWidth * 2 : m_iWidth; }

    int m_iWidth;
    int m_iHeight;
    GlyphSize m_kSize;
    GlyphRect m_kRect;
};
