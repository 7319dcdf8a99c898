#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "platform/font/glyph_face.h"
#include "ui/framework/text/ui_font.h"

class UIImageElement;

// Renders one character at a time into a cell of the font's widest
// character by its height: the glyph white, its shadow dark, the rest clear.
class GdiGlyphRenderer {
public:
    enum Flags : int { FLAG_BOLD = 1, FLAG_SHADOW = 2, FLAG_ANTIALIASED = 4 };
    static constexpr int kShadowOffset = 2;

    // The face is opened through the given files, which must outlive the
    // renderer, or on its own without them.
    GdiGlyphRenderer(const char* pcFace, int iHeight, int iFlags, int iCharsetKind,
                     GlyphFaceFiles* pkFaceFiles = nullptr);
    ~GdiGlyphRenderer();

    // Draws the character's cell into the image with its top-left corner at
    // (iX, iY), which must leave the whole cell inside the image; its widths
    // are kept as the last ones.
    void Render(char16_t ch, UIImageElement& kTarget, int iX, int iY);

    int GetCellWidth() const { return m_iCellWidth; }
    int GetCellHeight() const { return m_iCellHeight; }
    int GetShadowX() const { return m_iShadowX; }
    const GlyphFace::AbcWidths& GetLastWidths() const { return m_kLast; }

private:
    std::unique_ptr<GlyphFace> m_spFace;
    int m_iShadowX = 0;
    int m_iShadowY = 0;
    int m_iCellWidth = 1;
    int m_iCellHeight = 1;
    std::vector<std::uint8_t> m_kText;
    // Empty when the font has no shadow.
    std::vector<std::uint8_t> m_kShadow;
    // The columns of the cell the last character inked, glyph and shadow.
    int m_iInkLeft = 0;
    int m_iInkRight = 0;
    GlyphFace::AbcWidths m_kLast;
};

// A character's cell in the atlas and its widths; free while its reference
// count is 0. Widths are whole ints, so advances above 255 stay right.
struct GlyphEntry {
    int column = 0;
    int row = 0;
    int advance = 0;
    int drawnWidth = 0;
    int references = 0;
};

// One square texture of glyph cells taken and freed as characters come and go.
// Until the texture or its image is asked for, the image holds only the
// corner that the cells taken so far reach, grown as cells are taken further
// along or down; the square is made when first asked for, with every cell
// where it was.
class GlyphAtlas {
public:
    GlyphAtlas(GdiGlyphRenderer& kRenderer, int iTextureSize);
    ~GlyphAtlas();

    int GetCapacity() const { return m_iColumns * m_iRows; }
    int GetUsed() const { return m_iUsed; }
    // Takes the first free cell and draws the character into it.
    void Allocate(char16_t ch, GlyphEntry& kEntry);
    void Free(const GlyphEntry& kEntry);
    // The square texture and its image, made at their full size on the
    // first call.
    UITexture* GetTexture();
    UIImageElement* GetImage();
    // Makes the renderer upload the texture again, if it was made.
    void MarkChanged();
    // The corner of the square the image holds now, in pixels.
    int GetHeldWidth() const { return m_iHeldWidth; }
    int GetHeldHeight() const { return m_iHeldHeight; }

private:
    // Makes the image hold at least the corner of the given size.
    void Hold(int iWidth, int iHeight);

    GdiGlyphRenderer& m_kRenderer;
    int m_iTextureSize;
    int m_iCellWidth;
    int m_iCellHeight;
    int m_iColumns;
    int m_iRows;
    int m_iUsed = 0;
    int m_iHeldWidth = 0;
    int m_iHeldHeight = 0;
    std::vector<std::uint8_t> m_kTaken;
    ObjectRef<UIImageElement> m_spImage;
    ObjectRef<UITexture> m_spTexture;
};

// Reference-counted glyphs of the characters of the registered texts, in
// pages of 256 code units, made as characters of them come: a text of one
// script fills one or two small pages. The at sign always has a glyph and
// stands in for characters without one.
class GlyphCache {
public:
    static constexpr char16_t kFallback = u'@';
    static constexpr int kPageSize = 256;

    GlyphCache(GdiGlyphRenderer& kRenderer, int iTextureSize);

    void RegisterString(const char16_t* pwText);
    void UnregisterString(const char16_t* pwText);
    // Makes the renderer upload the atlas when glyphs were drawn.
    void Upload();
    // The entry of the character, or of the at sign when it has no glyph.
    const GlyphEntry& EntryFor(char16_t ch);
    GlyphEntry& Entry(char16_t ch);
    int MeasureText(const char16_t* pwText);

    GlyphAtlas& GetAtlas() { return m_kAtlas; }

private:
    std::array<std::unique_ptr<GlyphEntry[]>, 0x10000 / kPageSize> m_aspPages;
    GlyphAtlas m_kAtlas;
    int m_iCellHeight;
    bool m_bChanged = false;
};

// A font whose glyphs are rendered from a system face on demand into a
// shared atlas, for every script the face covers.
class GdiFont : public UIFont {
public:
    // The face is opened through the given files, which must outlive the
    // font, or on its own without them.
    static std::unique_ptr<GdiFont> Create(const char* pcFace, const char* pcFontFile, int iHeight, int iCharsetKind,
                                           int iTextureSize, bool bBold, bool bAntialiased, bool bShadow,
                                           GlyphFaceFiles* pkFaceFiles = nullptr);
    ~GdiFont() override;

    int GetCharWidth(char16_t ch) override;
    const GlyphSize* GetGlyphSize(char16_t ch) override;
    int GetHeight() override;
    const GlyphRect* GetGlyphRect(char16_t ch) override;
    UITexture* GetTexture() override;
    void RegisterString(const char16_t* pwText) override;
    void UnregisterString(const char16_t* pwText) override;

    GlyphCache& GetCache() { return *m_spCache; }
    GdiGlyphRenderer& GetRenderer() { return *m_spRenderer; }

private:
    GdiFont() = default;

    GlyphSize m_kSize{5, 15};
    GlyphRect m_kRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::unique_ptr<GdiGlyphRenderer> m_spRenderer;
    std::unique_ptr<GlyphCache> m_spCache;
    float m_fInverseSize = 1.0f;
};
