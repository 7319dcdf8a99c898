#pragma once

#include "engine/core/object/object_ref.h"

class UIImageElement;

// Measured text: width and height in pixels.
struct PixelTextSize {
    int width = 0;
    int height = 0;
};

// A numbered font that paints text into pixel buffers on the processor;
// owned by its font set.
class PixelFont {
public:
    PixelFont() = default;
    virtual ~PixelFont() = default;
    PixelFont(const PixelFont&) = delete;
    PixelFont& operator=(const PixelFont&) = delete;

    virtual void MeasureWide(const char16_t* pwText, PixelTextSize& kSize) = 0;
    virtual void MeasureNarrow(const char* pcText, PixelTextSize& kSize) = 0;
    // Both return the width drawn in pixels.
    virtual int DrawNarrow(int iX, int iY, int iColor, const char* pcText, UIImageElement* pkTarget) = 0;
    virtual int DrawWide(int iX, int iY, int iColor, const char16_t* pwText, UIImageElement* pkTarget) = 0;
    virtual int GetHeight() = 0;
    virtual int GetColorCount() = 0;
};

// Glyph columns cut out of a strip image: one horizontal band per colour
// variant; in the first band, runs of inked columns are the glyphs of
// characters 33 to 255 in order, and the blank margin left of the first glyph
// is the space.
class BitmapPixelFont : public PixelFont {
public:
    BitmapPixelFont(const char* pcFileName, int iColorCount);
    ~BitmapPixelFont() override;

    void MeasureWide(const char16_t* pwText, PixelTextSize& kSize) override;
    void MeasureNarrow(const char* pcText, PixelTextSize& kSize) override;
    int DrawNarrow(int iX, int iY, int iColor, const char* pcText, UIImageElement* pkTarget) override;
    int DrawWide(int iX, int iY, int iColor, const char16_t* pwText, UIImageElement* pkTarget) override;
    int GetHeight() override { return m_iBandHeight; }
    int GetColorCount() override { return m_iColorCount; }

    bool HasImage() const { return m_spImage != nullptr; }
    int GlyphStart(unsigned char c) const { return m_aiStart[c]; }
    int GlyphEnd(unsigned char c) const { return m_aiEnd[c]; }

private:
    void ScanGlyphs();
    bool ColumnHasInk(int iColumn) const;
    int MeasureBytes(const unsigned char* pucText, int iLength) const;
    int DrawBytes(int iX, int iY, int iColor, const unsigned char* pucText, int iLength, UIImageElement& kTarget);

    ObjectRef<UIImageElement> m_spImage;
    int m_iColorCount;
    int m_iBandHeight = 0;
    int m_aiStart[256] = {};
    int m_aiEnd[256] = {};
};
