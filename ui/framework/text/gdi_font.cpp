/*
 * Draws characters of a system face into the cells of one texture and tells the text code where
 * each one lies. Registering a text counts a reference per character; a character's first
 * reference takes a free cell and renders into it, and its last release frees the cell. Lookups do
 * not draw, so a text has to be registered before its glyphs can be shown, and other characters
 * appear as the at sign. Changes are gathered over a whole text and then passed to the texture in
 * one upload mark.
 */
#include "ui/framework/text/gdi_font.h"

#include <algorithm>
#include <cstring>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

// The shadow's grey: dark but not black, so it stays opaque.
constexpr std::uint8_t kShadowGrey = 4;
constexpr int kRgbaBytes = 4;

constexpr int kMinTextureSize = 16;
constexpr int kMaxTextureSize = 2048;
constexpr int kMaxHeight = 256;

// Control characters share the blank's entry. Counting and drawing both go through this mapping,
// so a tab registers and releases the blank.
char16_t Cached(char16_t ch) { return ch < 32 ? u' ' : ch; }

}  // namespace

GdiGlyphRenderer::GdiGlyphRenderer(const char* pcFace, int iHeight, int iFlags, int, GlyphFaceFiles* pkFaceFiles)
    : m_spFace(GlyphFace::Open(pcFace, iHeight, (iFlags & FLAG_BOLD) != 0, (iFlags & FLAG_ANTIALIASED) != 0,
                               pkFaceFiles))
{
    if (iFlags & FLAG_SHADOW)
        m_iShadowX = m_iShadowY = kShadowOffset;
    // Without a face the cell stays 1 by 1 and the widths stay 0, so the atlas can still divide by
    // the cell size.
    if (m_spFace) {
        m_iCellWidth = std::max(1, m_spFace->MaxCharWidth() + m_iShadowX);
        m_iCellHeight = std::max(1, m_spFace->Height() + m_iShadowY);
    }
    m_kText.resize(static_cast<size_t>(m_iCellWidth) * m_iCellHeight);
    if (m_iShadowX || m_iShadowY)
        m_kShadow.resize(m_kText.size());
}

GdiGlyphRenderer::~GdiGlyphRenderer() = default;

// Renders coverage into the private buffers first, then converts the cell to RGBA in the target.
// The old coverage must be cleared before the ink columns are recomputed, as they tell where it
// lies.
void GdiGlyphRenderer::Render(char16_t ch, UIImageElement& kTarget, int iX, int iY)
{
    // Coverage is left only in the columns the last character inked.
    for (int y = 0; y < m_iCellHeight && m_iInkLeft < m_iInkRight; ++y) {
        const size_t uiRow = static_cast<size_t>(y) * m_iCellWidth;
        std::fill(m_kText.begin() + uiRow + m_iInkLeft, m_kText.begin() + uiRow + m_iInkRight, 0);
        if (!m_kShadow.empty())
            std::fill(m_kShadow.begin() + uiRow + m_iInkLeft, m_kShadow.begin() + uiRow + m_iInkRight, 0);
    }
    m_kLast = {};
    if (m_spFace) {
        if (!m_kShadow.empty())
            m_spFace->Render(ch, m_kShadow.data(), m_iCellWidth, m_iCellHeight, m_iCellWidth, m_iShadowX, m_iShadowY);
        // The widths are taken from this pass, not from the shifted shadow pass.
        m_kLast = m_spFace->Render(ch, m_kText.data(), m_iCellWidth, m_iCellHeight, m_iCellWidth, 0, 0);
    }
    // Only the columns of the glyph's black box and its shadow's hold ink;
    // the rest of each row is cleared whole. The target is RGBA, one row
    // after another.
    m_iInkLeft = std::clamp(m_kLast.a, 0, m_iCellWidth);
    m_iInkRight = std::clamp(m_kLast.a + m_kLast.b + m_iShadowX, m_iInkLeft, m_iCellWidth);
    for (int y = 0; y < m_iCellHeight; ++y) {
        const size_t uiRow = static_cast<size_t>(y) * m_iCellWidth;
        std::uint8_t* pucRow = kTarget.PixelAt(static_cast<uint32_t>(iX), static_cast<uint32_t>(iY + y));
        std::memset(pucRow, 0, static_cast<size_t>(m_iCellWidth) * kRgbaBytes);
        std::uint8_t* pucPixel = pucRow + static_cast<size_t>(m_iInkLeft) * kRgbaBytes;
        for (int x = m_iInkLeft; x < m_iInkRight; ++x, pucPixel += kRgbaBytes) {
            const size_t i = uiRow + x;
            // The glyph covers its shadow wherever both have ink. Coverage goes into the grey
            // value, and alpha is fully on for any ink, however faint.
            const std::uint8_t grey = m_kText[i] ? m_kText[i] : !m_kShadow.empty() && m_kShadow[i] ? kShadowGrey : 0;
            pucPixel[0] = pucPixel[1] = pucPixel[2] = grey;
            pucPixel[3] = grey ? 255 : 0;
        }
    }
}

// Whole cells only: a 256 texture with cells of 20 by 24 gives 12 columns and 10 rows, 120 glyphs.
// A cell larger than the texture gives a capacity of 0, and then no character gets a glyph.
GlyphAtlas::GlyphAtlas(GdiGlyphRenderer& kRenderer, int iTextureSize)
    : m_kRenderer(kRenderer),
      m_iTextureSize(iTextureSize),
      m_iCellWidth(kRenderer.GetCellWidth()),
      m_iCellHeight(kRenderer.GetCellHeight()),
      m_iColumns(iTextureSize / m_iCellWidth),
      m_iRows(iTextureSize / m_iCellHeight)
{
    m_kTaken.assign(static_cast<size_t>(std::max(m_iColumns * m_iRows, 0)), 0);
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Hold(int iWidth, int iHeight)
{
    if (iWidth <= m_iHeldWidth && iHeight <= m_iHeldHeight)
        return;
    // Doubling keeps the copies few; the square is the most ever held.
    const auto Grown = [this](int iHeld, int iNeeded) {
        // Each side grows by itself. With cells 20 wide in a 256 texture, the width goes 20, 40,
        // 80, 160, 256 as columns are taken.
        return iNeeded <= iHeld ? iHeld : std::min(std::max(iNeeded, 2 * iHeld), m_iTextureSize);
    };
    const int iHeldWidth = Grown(m_iHeldWidth, iWidth);
    const int iHeldHeight = Grown(m_iHeldHeight, iHeight);
    ObjectRef<UIImageElement> spImage = new UIImageElement(
        NiPixelLayout::LAYOUT_RGBA, static_cast<uint32_t>(iHeldWidth), static_cast<uint32_t>(iHeldHeight));
    if (m_spImage) {
        const std::uint8_t* pucFrom = m_spImage->GetPixels()->GetPixels();
        std::uint8_t* pucTo = spImage->GetPixels()->GetPixels();
        const size_t uiFromPitch = static_cast<size_t>(m_iHeldWidth) * kRgbaBytes;
        const size_t uiToPitch = static_cast<size_t>(iHeldWidth) * kRgbaBytes;
        // The rows are copied one at a time because the wider image has a longer pitch; cells keep
        // their pixel positions.
        for (int y = 0; y < m_iHeldHeight; ++y)
            std::memcpy(pucTo + y * uiToPitch, pucFrom + y * uiFromPitch, uiFromPitch);
    }
    m_spImage = spImage;
    m_iHeldWidth = iHeldWidth;
    m_iHeldHeight = iHeldHeight;
}

void GlyphAtlas::Allocate(char16_t ch, GlyphEntry& kEntry)
{
    // Taking the lowest free cell reuses freed ones first and keeps the held corner small.
    const auto it = std::find(m_kTaken.begin(), m_kTaken.end(), 0);
    if (it == m_kTaken.end())
        return;
    *it = 1;
    const int iIndex = static_cast<int>(it - m_kTaken.begin());
    // With 12 columns, index 13 is column 1 of row 1.
    kEntry.column = iIndex % m_iColumns;
    kEntry.row = iIndex / m_iColumns;
    // The image must reach the far edge of the cell before the renderer writes there.
    Hold((kEntry.column + 1) * m_iCellWidth, (kEntry.row + 1) * m_iCellHeight);
    m_kRenderer.Render(ch, *m_spImage, kEntry.column * m_iCellWidth, kEntry.row * m_iCellHeight);
    // These are the widths of the render just made, so they must be read before the next one.
    const GlyphFace::AbcWidths& kWidths = m_kRenderer.GetLastWidths();
    kEntry.advance = kWidths.a + kWidths.b + kWidths.c;
    kEntry.drawnWidth = kEntry.advance + m_kRenderer.GetShadowX();
    ++m_iUsed;
}

UIImageElement* GlyphAtlas::GetImage()
{
    Hold(m_iTextureSize, m_iTextureSize);
    return m_spImage;
}

UITexture* GlyphAtlas::GetTexture()
{
    // Asking for the full square first means the image is not replaced afterwards, so the texture
    // keeps matching the pixels that later glyphs are drawn into.
    if (!m_spTexture)
        m_spTexture = UITexture::CreateFromPixels(GetImage()->GetPixels());
    return m_spTexture;
}

void GlyphAtlas::MarkChanged()
{
    if (m_spTexture)
        m_spTexture->MarkPixelsChanged();
}

// The old pixels stay until the cell is taken again, when rendering overwrites the whole cell. The
// check on the taken mark keeps a repeated call from lowering the count twice.
void GlyphAtlas::Free(const GlyphEntry& kEntry)
{
    const size_t uiIndex = static_cast<size_t>(kEntry.row * m_iColumns + kEntry.column);
    if (uiIndex < m_kTaken.size() && m_kTaken[uiIndex]) {
        m_kTaken[uiIndex] = 0;
        --m_iUsed;
    }
}

// Registers the at sign before any text, so it gets the first cell and holds a reference of the
// cache's own.
GlyphCache::GlyphCache(GdiGlyphRenderer& kRenderer, int iTextureSize)
    : m_kAtlas(kRenderer, iTextureSize), m_iCellHeight(kRenderer.GetCellHeight())
{
    const char16_t awFallback[] = {kFallback, 0};
    RegisterString(awFallback);
}

GlyphEntry& GlyphCache::Entry(char16_t ch)
{
    ch = Cached(ch);
    // U+4E2D lies in page 78 at place 45. A page is not moved or dropped while the cache lives, so
    // references to entries stay valid, though their contents may be reset.
    std::unique_ptr<GlyphEntry[]>& spPage = m_aspPages[ch / kPageSize];
    if (!spPage)
        spPage = std::make_unique<GlyphEntry[]>(kPageSize);
    return spPage[ch % kPageSize];
}

const GlyphEntry& GlyphCache::EntryFor(char16_t ch)
{
    const GlyphEntry& kEntry = Entry(ch);
    return kEntry.references > 0 ? kEntry : Entry(kFallback);
}

void GlyphCache::RegisterString(const char16_t* pwText)
{
    for (; pwText && *pwText; ++pwText) {
        GlyphEntry& kEntry = Entry(*pwText);
        if (kEntry.references > 0) {
            // Each occurrence counts, so "aab" adds two references to a and one to b; releasing
            // the same text takes them back.
            ++kEntry.references;
        } else if (m_kAtlas.GetUsed() < m_kAtlas.GetCapacity()) {
            m_kAtlas.Allocate(Cached(*pwText), kEntry);
            kEntry.references = 1;
            m_bChanged = true;
        }
    }
}

void GlyphCache::UnregisterString(const char16_t* pwText)
{
    for (; pwText && *pwText; ++pwText) {
        GlyphEntry& kEntry = Entry(*pwText);
        // The cache's own reference keeps the fallback glyph.
        const int iKept = Cached(*pwText) == kFallback ? 1 : 0;
        if (kEntry.references <= iKept)
            continue;
        if (--kEntry.references == 0) {
            // The atlas finds the cell by the entry's row and column, so this must come before the
            // entry is reset.
            m_kAtlas.Free(kEntry);
            kEntry = GlyphEntry{};
        }
    }
}

void GlyphCache::Upload()
{
    if (!m_bChanged)
        return;
    m_kAtlas.MarkChanged();
    m_bChanged = false;
}

int GlyphCache::MeasureText(const char16_t* pwText)
{
    int iWidth = 0;
    for (; pwText && *pwText; ++pwText)
        iWidth += EntryFor(*pwText).advance;
    return iWidth;
}

std::unique_ptr<GdiFont> GdiFont::Create(const char* pcFace, const char*, int iHeight, int iCharsetKind,
                                         int iTextureSize, bool bBold, bool bAntialiased, bool bShadow,
                                         GlyphFaceFiles* pkFaceFiles)
{
    std::unique_ptr<GdiFont> spFont(new GdiFont);
    const int iFlags = (bBold ? GdiGlyphRenderer::FLAG_BOLD : 0) | (bShadow ? GdiGlyphRenderer::FLAG_SHADOW : 0) |
                       (bAntialiased ? GdiGlyphRenderer::FLAG_ANTIALIASED : 0);
    // Sizes come from template files: bounded so that a bad file cannot ask
    // for gigabytes.
    iTextureSize = std::clamp(iTextureSize, kMinTextureSize, kMaxTextureSize);
    iHeight = std::clamp(iHeight, 1, kMaxHeight);
    spFont->m_spRenderer = std::make_unique<GdiGlyphRenderer>(pcFace, iHeight, iFlags, iCharsetKind, pkFaceFiles);
    // The renderer must exist first, as the cache draws the at sign while it is being built.
    spFont->m_spCache = std::make_unique<GlyphCache>(*spFont->m_spRenderer, iTextureSize);
    spFont->m_fInverseSize = 1.0f / static_cast<float>(iTextureSize);
    return spFont;
}

GdiFont::~GdiFont()
{
    // The atlas inside the cache refers to the renderer, so the cache goes first.
    m_spCache.reset();
    m_spRenderer.reset();
}

int GdiFont::GetCharWidth(char16_t ch) { return m_spCache->EntryFor(ch).advance; }

const GlyphSize* GdiFont::GetGlyphSize(char16_t ch)
{
    // The result lives in the font and is overwritten by the next call, so callers must copy it to
    // keep two sizes. The last cell row is left out of the height.
    m_kSize = GlyphSize{m_spCache->EntryFor(ch).drawnWidth, m_spRenderer->GetCellHeight() - 1};
    return &m_kSize;
}

int GdiFont::GetHeight() { return m_spRenderer->GetCellHeight() - 1; }

const GlyphRect* GdiFont::GetGlyphRect(char16_t ch)
{
    const GlyphEntry& kEntry = m_spCache->EntryFor(ch);
    // Pixels become texture fractions: in a 256 texture with cells of 20 by 24, column 1, row 1
    // and a drawn width of 12 give left 20/256, top 24/256, right 32/256 and bottom 47/256.
    const float fLeft = static_cast<float>(kEntry.column * m_spRenderer->GetCellWidth()) * m_fInverseSize;
    const float fTop = static_cast<float>(kEntry.row * m_spRenderer->GetCellHeight()) * m_fInverseSize;
    m_kRect = GlyphRect{fTop, fLeft, fTop + static_cast<float>(m_spRenderer->GetCellHeight() - 1) * m_fInverseSize,
                        fLeft + static_cast<float>(kEntry.drawnWidth) * m_fInverseSize};
    return &m_kRect;
}

UITexture* GdiFont::GetTexture() { return m_spCache->GetAtlas().GetTexture(); }

void GdiFont::RegisterString(const char16_t* pwText)
{
    m_spCache->RegisterString(pwText);
    m_spCache->Upload();
}

void GdiFont::UnregisterString(const char16_t* pwText)
{
    m_spCache->UnregisterString(pwText);
    m_spCache->Upload();
}
