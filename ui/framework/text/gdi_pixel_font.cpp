#include "ui/framework/text/gdi_pixel_font.h"

#include <algorithm>
#include <cstring>

#include "util/text/code_page.h"
#include "platform/font/glyph_face.h"
#include "ui/framework/draw/blit.h"

namespace {

constexpr int kCharsetDefault = 1;
constexpr int kCharsetShiftJis = 128;
constexpr int kCharsetHangeul = 129;
constexpr int kJapaneseCodePage = 932;
// Converted narrow texts hold at most this many units.
constexpr int kMaxConverted = 1024;
constexpr int kTextAt = 1;
constexpr int kShadowAt = 4;
// Rows below a text's height that a draw clears: the shadow's offset and one.
constexpr int kClearedBelow = kShadowAt + 1;

constexpr std::uint32_t kColorTable[2][GdiPixelFont::kIndexedColors] = {
    {0xFFFFFF, 0x0000F5, 0x00FFFF, 0xFB6363, 0x85FF9C, 0x3183FE, 0x919193, 0xFC7FD2, 0xFAFE00, 0x19B419, 0x6B90F0,
     0x050506},
    {0xFFFFFF, 0x2019D0, 0xC9A959, 0x4AB539, 0x282828, 0x282828, 0x282828, 0x282828, 0x282828, 0x282828, 0x282828,
     0x282828},
};

int Brightness(const std::uint8_t* puc) { return 299 * puc[0] + 587 * puc[1] + 114 * puc[2]; }

int CharsetFor(int iMode)
{
    if (CodePage == kJapaneseCodePage)
        return kCharsetShiftJis;
    return iMode == 1 ? kCharsetHangeul : iMode == 2 ? kCharsetShiftJis : kCharsetDefault;
}

// The face's pixel size: a negative height names the same size, and text
// taller than the canvas could not be drawn, so the size stays within it.
int FaceHeight(int iHeight)
{
    const long long llSize = iHeight < 0 ? -static_cast<long long>(iHeight) : iHeight;
    return llSize < 1 ? 1 : llSize > GdiPixelFont::kCanvasHeight ? GdiPixelFont::kCanvasHeight : static_cast<int>(llSize);
}

// Every text of the face is as high as the face: a draw reaches no row past
// its height and the shadow's.
int CanvasRows(const GlyphFace* pkFace)
{
    const int iHeight = pkFace ? std::max(pkFace->Height(), 0) : 0;
    return std::min(GdiPixelFont::kCanvasHeight, iHeight + kClearedBelow);
}

// True when the eight coverage bytes from puc on are all 0.
constexpr int kClearRun = 8;
bool RunIsClear(const std::uint8_t* puc)
{
    std::uint64_t ulBytes;
    std::memcpy(&ulBytes, puc, sizeof(ulBytes));
    return ulBytes == 0;
}

// Zeroes the first bytes of each of the rows.
void ClearRowStarts(std::uint8_t* puc, int iRows, int iBytes, int iPitch)
{
    for (int y = 0; y < iRows; ++y)
        std::fill_n(puc + static_cast<size_t>(y) * iPitch, iBytes, std::uint8_t{0});
}

// How much of the canvas, up to its end, a target of the given size shows
// when the text lands at the given place in it; at least the key pixel,
// at most the limit.
int ShownExtent(int iCanvasEnd, int iTargetSize, int iAt, int iLimit)
{
    const long long llShown = std::min<long long>(iCanvasEnd, kTextAt + static_cast<long long>(iTargetSize) - iAt);
    return static_cast<int>(std::clamp<long long>(llShown, 1, iLimit));
}

}  // namespace

GdiTextPalette::GdiTextPalette()
{
    // 8 levels of red and green by 4 of blue: 256 distinct colours from black
    // to white, ordered by brightness.
    std::array<std::array<std::uint8_t, 4>, kEntries> akColors{};
    int i = 0;
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b)
                akColors[i++] = {static_cast<std::uint8_t>(r * 255 / 7), static_cast<std::uint8_t>(g * 255 / 7),
                                 static_cast<std::uint8_t>(b * 255 / 3), 0};
    std::stable_sort(akColors.begin(), akColors.end(),
                     [](const auto& a, const auto& b) { return Brightness(a.data()) < Brightness(b.data()); });
    akColors[159] = {0x63, 0x63, 0xFB, 0};
    for (int n = 0; n < kEntries; ++n)
        std::memcpy(&m_aucEntries[4 * n], akColors[n].data(), 4);
}

const GdiTextPalette& GdiTextPalette::Get()
{
    static const GdiTextPalette s_kPalette;
    return s_kPalette;
}

int GdiTextPalette::NearestInk(int iRed, int iGreen, int iBlue) const
{
    int iBest = 1;
    int iBestDistance = -1;
    for (int n = 1; n < kEntries; ++n) {
        const std::uint8_t* puc = &m_aucEntries[4 * n];
        const int dr = puc[0] - iRed, dg = puc[1] - iGreen, db = puc[2] - iBlue;
        const int iDistance = dr * dr + dg * dg + db * db;
        if (iBestDistance < 0 || iDistance < iBestDistance) {
            iBest = n;
            iBestDistance = iDistance;
        }
    }
    return iBest;
}

GdiPixelFont::GdiPixelFont(int iHeight, int iFlags, int iCharsetMode, int iColorSet, const char* pcFace,
                           const char* pcFontFile, GlyphFaceFiles* pkFaceFiles)
    : m_spFace(GlyphFace::Open(pcFace ? pcFace : "", FaceHeight(iHeight), (iFlags & FLAG_BOLD) != 0,
                               (iFlags & FLAG_ANTIALIAS) != 0, pkFaceFiles)),
      m_iHeight(iHeight),
      m_iFlags(iFlags),
      m_iColorSet(iColorSet),
      m_iCharset(CharsetFor(iCharsetMode)),
      m_bShadow((iFlags & FLAG_SHADOW) != 0),
      m_bRgb((iFlags & FLAG_RGB) != 0),
      m_kFace(pcFace ? pcFace : ""),
      m_kFontFile(pcFontFile ? pcFontFile : ""),
      m_iBytesPerPixel(m_bRgb ? 4 : 1),
      m_iCanvasRows(CanvasRows(m_spFace.get()))
{
    if (!m_bRgb)
        m_pkPalette = &GdiTextPalette::Get();
}

GdiPixelFont::~GdiPixelFont() = default;

std::uint32_t GdiPixelFont::ResolveColor(int iColor) const
{
    if (iColor >= 0 && iColor < kIndexedColors)
        return kColorTable[m_iColorSet == COLOR_SET_ALTERNATE ? 1 : 0][iColor];
    const auto uiRef = static_cast<std::uint32_t>(iColor);
    return ((uiRef & 0xFF) << 16) | (uiRef & 0xFF00) | ((uiRef >> 16) & 0xFF);
}

PixelTextSize GdiPixelFont::Extent(const char16_t* pwText, int* piReach) const
{
    PixelTextSize kSize;
    int iReach = 0;
    if (pwText && m_spFace) {
        for (const char16_t* pw = pwText; *pw; ++pw) {
            const GlyphFace::AbcWidths kWidths = m_spFace->Widths(*pw);
            kSize.width += kWidths.a + kWidths.b + kWidths.c;
            iReach = std::max(iReach, kSize.width);
        }
        kSize.height = m_spFace->Height();
    }
    if (piReach)
        *piReach = iReach;
    return kSize;
}

void GdiPixelFont::MeasureWide(const char16_t* pwText, PixelTextSize& kSize) { kSize = Extent(pwText); }

void GdiPixelFont::MeasureNarrow(const char* pcText, PixelTextSize& kSize)
{
    kSize = {};
    if (!pcText)
        return;
    char16_t awText[kMaxConverted + 1] = {};
    CodePageToWide(awText, kMaxConverted + 1, pcText, -1);
    kSize = Extent(awText);
    if (!MultibyteEnabled && m_bShadow) {
        kSize.width += 4;
        kSize.height += 4;
    }
}

void GdiPixelFont::StoreInk(int iX, int iY, std::uint8_t ucCoverage, std::uint32_t uiRgb)
{
    const int r = static_cast<int>((uiRgb >> 16) & 0xFF) * ucCoverage / 255;
    const int g = static_cast<int>((uiRgb >> 8) & 0xFF) * ucCoverage / 255;
    const int b = static_cast<int>(uiRgb & 0xFF) * ucCoverage / 255;
    std::uint8_t* puc = &m_spCanvas[(static_cast<size_t>(iY) * m_kHeld.columns + iX) * m_iBytesPerPixel];
    if (m_bRgb) {
        // Ink never equals the cleared key colour.
        puc[0] = static_cast<std::uint8_t>(std::max(r, 1));
        puc[1] = static_cast<std::uint8_t>(std::max(g, 1));
        puc[2] = static_cast<std::uint8_t>(std::max(b, 1));
        puc[3] = 255;
        return;
    }
    if (m_aiInkCache[ucCoverage] < 0)
        m_aiInkCache[ucCoverage] = static_cast<std::int16_t>(m_pkPalette->NearestInk(r, g, b));
    puc[0] = static_cast<std::uint8_t>(m_aiInkCache[ucCoverage]);
}

void GdiPixelFont::Paint(const char16_t* pwText, int iX, int iY, std::uint32_t uiRgb, int iColumns,
                         const CanvasWindow& kWindow)
{
    const int iRows = std::min({m_iCanvasRows, m_spFace->Height() + iY, kWindow.rows});
    ClearRowStarts(m_spCoverage.get(), iRows, kWindow.columns, m_kHeld.columns);
    int iPen = iX;
    for (const char16_t* pw = pwText; *pw && iPen < iColumns; ++pw) {
        const GlyphFace::AbcWidths kWidths =
            m_spFace->Render(*pw, m_spCoverage.get(), kWindow.columns, iRows, m_kHeld.columns, iPen, iY);
        iPen += kWidths.a + kWidths.b + kWidths.c;
    }
    m_aiInkCache.fill(-1);
    const int iEnd = std::min(iPen, kWindow.columns);
    // Most of a text's box is clear: eight clear pixels are passed over at once.
    for (int y = iY; y < iRows; ++y) {
        const std::uint8_t* pucCoverage = m_spCoverage.get() + static_cast<size_t>(y) * m_kHeld.columns;
        for (int x = iX; x < iEnd;) {
            if (iEnd - x >= kClearRun && RunIsClear(pucCoverage + x)) {
                x += kClearRun;
                continue;
            }
            if (pucCoverage[x])
                StoreInk(x, y, pucCoverage[x], uiRgb);
            ++x;
        }
    }
}

void GdiPixelFont::HoldCanvas(const CanvasWindow& kWindow)
{
    if (kWindow.columns <= m_kHeld.columns && kWindow.rows <= m_kHeld.rows)
        return;
    // What the canvas held is not kept: each draw clears what it reads.
    m_kHeld = {std::max(m_kHeld.columns, kWindow.columns), std::max(m_kHeld.rows, kWindow.rows)};
    const size_t uiPixels = static_cast<size_t>(m_kHeld.columns) * m_kHeld.rows;
    m_spCanvas = std::make_unique_for_overwrite<std::uint8_t[]>(uiPixels * m_iBytesPerPixel);
    m_spCoverage = std::make_unique_for_overwrite<std::uint8_t[]>(uiPixels);
}

int GdiPixelFont::DrawText(int iX, int iY, int iColor, const char16_t* pwText, UIImageElement* pkTarget)
{
    int iReach = 0;
    const PixelTextSize kSize = Extent(pwText, &iReach);
    if (kSize.width == 0 || kSize.height == 0)
        return 0;
    if (!pkTarget)
        return kSize.width;
    const BlitSurface kTarget = BlitSurface::FromImage(*pkTarget);
    // A text longer or taller than the canvas shows the part that was drawn.
    const int iRight = std::min(kTextAt + kSize.width, kCanvasWidth);
    const int iBottom = std::min(kTextAt + kSize.height, m_iCanvasRows);
    // Only the rows and columns the text and its shadow reach are painted,
    // and of those only the ones the target shows: the copy never reads
    // past them. The key pixel at the canvas's corner is always inside.
    const int iColumns = std::clamp(kShadowAt + iReach, 1, kCanvasWidth);
    const CanvasWindow kWindow{ShownExtent(iRight, kTarget.width, iX, iColumns),
                               ShownExtent(iBottom, kTarget.height, iY, std::min(m_iCanvasRows, kSize.height + kClearedBelow))};
    HoldCanvas(kWindow);
    ClearRowStarts(m_spCanvas.get(), kWindow.rows, kWindow.columns * m_iBytesPerPixel, m_kHeld.columns * m_iBytesPerPixel);
    if (m_bShadow)
        Paint(pwText, kShadowAt, kShadowAt, kShadowColor, iColumns, kWindow);
    Paint(pwText, kTextAt, kTextAt, ResolveColor(iColor), iColumns, kWindow);
    BlitSurface kCanvas;
    kCanvas.base = m_spCanvas.get();
    kCanvas.keyPixel = m_spCanvas.get();
    kCanvas.pitch = m_kHeld.columns * m_iBytesPerPixel;
    kCanvas.bytesPerPixel = m_iBytesPerPixel;
    kCanvas.width = m_kHeld.columns;
    kCanvas.height = m_kHeld.rows;
    kCanvas.layoutKind = m_bRgb ? 1 : 2;
    kCanvas.palette = m_pkPalette ? m_pkPalette->Entries() : nullptr;
    // The target shows nothing of the text past the window.
    Blit2D(kTarget, kCanvas, iX, iY, kTextAt, kTextAt, std::min(iRight, kWindow.columns), std::min(iBottom, kWindow.rows),
           true);
    return kSize.width;
}

int GdiPixelFont::DrawWide(int iX, int iY, int iColor, const char16_t* pwText, UIImageElement* pkTarget)
{
    return pwText ? DrawText(iX, iY, iColor, pwText, pkTarget) : 0;
}

int GdiPixelFont::DrawNarrow(int iX, int iY, int iColor, const char* pcText, UIImageElement* pkTarget)
{
    if (!pcText)
        return 0;
    char16_t awText[kMaxConverted + 1] = {};
    CodePageToWide(awText, kMaxConverted + 1, pcText, -1);
    return DrawText(iX, iY, iColor, awText, pkTarget);
}
