/*
 * Turns a strip image into a table of glyph columns and paints text by copying those columns. The
 * constructor loads the image, derives the band height and scans the first band once; measuring
 * and drawing afterwards only read the table. Wide texts are cut down to bytes first, so both
 * kinds of text share the same byte routines. When the image does not load, the band height and
 * the table stay zero, measured sizes are 0 and the draw calls return 0.
 */
#include "ui/framework/text/pixel_font.h"

#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

constexpr int kFirstGlyph = 33;
constexpr int kStarGlyph = '*';
constexpr int kSpaceGlyph = ' ';
// Wide texts are narrowed to their low bytes, at most this many.
constexpr int kMaxNarrowed = 256;

// The output has no terminator, as 256 characters may fill it completely, so callers must pass the
// returned count on. Only the low byte survives: U+0141 becomes 0x41, 'A'.
int NarrowLowBytes(const char16_t* pwText, unsigned char (&aucOut)[kMaxNarrowed])
{
    int n = 0;
    while (n < kMaxNarrowed && pwText[n] != 0) {
        aucOut[n] = static_cast<unsigned char>(pwText[n] & 0xFF);
        ++n;
    }
    return n;
}

}  // namespace

BitmapPixelFont::BitmapPixelFont(const char* pcFileName, int iColorCount) : m_iColorCount(iColorCount)
{
    ObjectRef<UIImageElement> spImage = new UIImageElement();
    if (!UIImageElement::Load(pcFileName, *spImage, false))
        return;
    m_spImage = spImage;
    // A colour count below 1 would divide by zero; such an image is one band.
    m_iBandHeight = static_cast<int>(m_spImage->GetHeight()) / (m_iColorCount > 0 ? m_iColorCount : 1);
    // The scan reads both the image and the band height, so it has to come after them.
    ScanGlyphs();
}

BitmapPixelFont::~BitmapPixelFont() = default;

// Tests the first band only; the columns found there serve the other colours too. A palette pixel
// is ink unless its index is 0. A true-colour pixel needs a channel of at least 16: 15,15,15 is
// blank, 16,0,0 is ink.
bool BitmapPixelFont::ColumnHasInk(int iColumn) const
{
    NiPixelData* pkPixels = m_spImage->GetPixels();
    const int iKind = pkPixels->GetPixelLayout().GetKind();
    for (int y = 0; y < m_iBandHeight; ++y) {
        const uint8_t* puc = m_spImage->PixelAt(static_cast<uint32_t>(iColumn), static_cast<uint32_t>(y));
        if (iKind == NiPixelLayout::LAYOUT_PAL && puc[0] != 0)
            return true;
        if ((iKind == NiPixelLayout::LAYOUT_RGB || iKind == NiPixelLayout::LAYOUT_RGBA) &&
            ((puc[0] | puc[1] | puc[2]) & 0xF0) != 0)
            return true;
    }
    return false;
}

// End columns are exclusive. With columns 0 to 3 blank and 4 to 8 inked, '!' gets 4 and 9, and the
// space gets 0 and 3. Characters for which no run is left keep 0 and 0, hence no width.
void BitmapPixelFont::ScanGlyphs()
{
    const int iWidth = static_cast<int>(m_spImage->GetWidth());
    int iColumn = 0;
    // The character counter is an int, so the scan cannot wrap past 255 and
    // start over at character 0.
    for (int c = kFirstGlyph; c <= 255; ++c) {
        while (iColumn < iWidth && !ColumnHasInk(iColumn))
            ++iColumn;
        if (iColumn >= iWidth)
            break;
        m_aiStart[c] = iColumn;
        while (iColumn < iWidth && ColumnHasInk(iColumn))
            ++iColumn;
        m_aiEnd[c] = iColumn;
    }
    m_aiStart[kSpaceGlyph] = 0;
    m_aiEnd[kSpaceGlyph] = m_aiStart[kFirstGlyph] > 0 ? m_aiStart[kFirstGlyph] - 1 : 0;
    // Must follow the scan, which sets the star's columns.
    for (int c = 0; c <= 30; ++c) {
        m_aiStart[c] = m_aiStart[kStarGlyph];
        m_aiEnd[c] = m_aiEnd[kStarGlyph];
    }
}

int BitmapPixelFont::MeasureBytes(const unsigned char* pucText, int iLength) const
{
    if (!m_spImage)
        return 0;
    int iWidth = 0;
    for (int i = 0; i < iLength; ++i)
        iWidth += m_aiEnd[pucText[i]] - m_aiStart[pucText[i]];
    return iWidth;
}

int BitmapPixelFont::DrawBytes(int iX, int iY, int iColor, const unsigned char* pucText, int iLength,
                               UIImageElement& kTarget)
{
    // A colour number without a band of its own falls back to the first band.
    const int iBand = iColor >= 0 && iColor < m_iColorCount ? iColor : 0;
    const int iTop = iBand * m_iBandHeight;
    int iDrawn = 0;
    for (int i = 0; i < iLength; ++i) {
        const unsigned char c = pucText[i];
        const int iWidth = m_aiEnd[c] - m_aiStart[c];
        // Skipped codes neither move the pen nor count towards the returned width.
        if (c <= 31 || iWidth == 0)
            continue;
        BlitPixelData(*m_spImage, kTarget, iX, iY, m_aiStart[c], iTop, m_aiEnd[c], iTop + m_iBandHeight, true);
        iX += iWidth;
        iDrawn += iWidth;
    }
    return iDrawn;
}

void BitmapPixelFont::MeasureNarrow(const char* pcText, PixelTextSize& kSize)
{
    kSize.width = pcText ? MeasureBytes(reinterpret_cast<const unsigned char*>(pcText),
                                        static_cast<int>(std::strlen(pcText)))
                         : 0;
    kSize.height = m_iBandHeight;
}

void BitmapPixelFont::MeasureWide(const char16_t* pwText, PixelTextSize& kSize)
{
    kSize.width = 0;
    kSize.height = m_iBandHeight;
    if (!pwText)
        return;
    unsigned char aucBytes[kMaxNarrowed];
    kSize.width = MeasureBytes(aucBytes, NarrowLowBytes(pwText, aucBytes));
}

int BitmapPixelFont::DrawNarrow(int iX, int iY, int iColor, const char* pcText, UIImageElement* pkTarget)
{
    if (!m_spImage || !pcText || !pkTarget)
        return 0;
    return DrawBytes(iX, iY, iColor, reinterpret_cast<const unsigned char*>(pcText),
                     static_cast<int>(std::strlen(pcText)), *pkTarget);
}

int BitmapPixelFont::DrawWide(int iX, int iY, int iColor, const char16_t* pwText, UIImageElement* pkTarget)
{
    if (!m_spImage || !pwText || !pkTarget)
        return 0;
    unsigned char aucBytes[kMaxNarrowed];
    return DrawBytes(iX, iY, iColor, aucBytes, NarrowLowBytes(pwText, aucBytes), *pkTarget);
}
