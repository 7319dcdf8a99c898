#pragma once

#include <array>
#include <memory>

#include "platform/font/glyph_face.h"

class PixelFont;

// The 16 numbered pixel fonts of an interface, each slot owning its font or
// none, with the font files their faces share.
class FontSet {
public:
    static constexpr int kSlots = 16;
    // The style of the built-in set used when the definitions file is
    // missing.
    static constexpr int kDefaultStyle = 1001;

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Deletes the slot's font, then stores the new one (which may be none).
    // Slots outside 0 to 15 are ignored.
    void SetSlot(int iSlot, std::unique_ptr<PixelFont> spFont);
    void ReleaseSlot(int iSlot);
    void ReleaseAll();
    // None for an empty slot or a number outside 0 to 15.
    PixelFont* Get(int iSlot) const;
    // The files the set's system-face fonts open their faces through; they
    // stay open while the set lives.
    GlyphFaceFiles& GetFaceFiles() { return m_kFaceFiles; }

private:
    // Declared first, so that it closes after the fonts that share it.
    GlyphFaceFiles m_kFaceFiles;
    std::array<std::unique_ptr<PixelFont>, kSlots> m_aspSlots;
};

// Fills the set from a font definitions file: one "fontNN" section per slot
// of type "bitmap" or "gdi", with the defaults of "fonts\defaults.dat". A
// file that cannot be opened gives the built-in bitmap fonts in slots 0 to 12.
FontSet& LoadFontSet(FontSet& kSet, const char* pcFileName, int iStyle);
