/*
 * Cuts a font image into glyphs by means of opaque marker pixels drawn in the image itself.
 * LoadFromPixels stores the pixels, empties the glyph table, has BuildGlyphs scan the image and
 * then makes the texture from the same pixels. Rectangles are kept as fractions of the image and
 * sizes in pixels.
 */
#include "ui/framework/text/font.h"

#include <algorithm>

#include "engine/render/image/ni_pixel_data.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

// The 32-bit image's alpha byte of (x, y).
struct AlphaReader {
    const uint8_t* pixels;
    int width;
    int bytes;

    bool Opaque(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * bytes + 3] != 0; }
};

}  // namespace

Font::Font() : m_spImage(new UIImageElement) {}

Font::~Font() = default;

// Reads into a temporary image, so a failed load leaves the current font as it was.
bool Font::Load(const char* pcFileName)
{
    ObjectRef<UIImageElement> spRead = new UIImageElement;
    return UIImageElement::Load(pcFileName, *spRead, false) && LoadFromPixels(spRead->GetPixels());
}

bool Font::LoadFromPixels(NiPixelData* pkPixels)
{
    if (!pkPixels)
        return false;
    m_spImage->SetPixels(pkPixels);
    // Otherwise codes the new image does not reach would keep the old image's rectangles.
    std::fill(std::begin(m_akGlyphs), std::end(m_akGlyphs), FontGlyph{});
    m_iHeight = 0;
    BuildGlyphs();
    m_spTexture = UITexture::CreateFromPixels(m_spImage->GetPixels());
    return true;
}

// Call this after loading, since each successful load sets the space back to 3 by 2.
void Font::SetSpaceMetrics(int iWidth, int iHeight)
{
    m_akGlyphs[static_cast<unsigned char>(' ')].size = GlyphSize{iWidth, iHeight};
}

void Font::BuildGlyphs()
{
    NiPixelData* pkPixels = m_spImage->GetPixels();
    const int iBytes = pkPixels ? static_cast<int>(pkPixels->GetBytesPerPixel()) : 0;
    // Only images with an alpha byte carry markers.
    if (iBytes == 4) {
        const int iW = static_cast<int>(pkPixels->GetWidth());
        const int iH = static_cast<int>(pkPixels->GetHeight());
        const AlphaReader kImage{pkPixels->GetPixels(0), iW, iBytes};
        const float fW = static_cast<float>(iW);
        const float fH = static_cast<float>(iH);
        // The character code is a byte: once it has reached 255 the scan
        // ends with that line, whose later glyphs wrap round onto the codes
        // from 0 up.
        uint8_t ucCode = kFirstGlyph;
        bool bLastLine = false;
        int y = 0;
        while (y < iH && !bLastLine) {
            int iLine = 0;
            // An opaque pixel in column 0 marks the row that closes a line of glyphs.
            while (y + iLine < iH && !kImage.Opaque(0, y + iLine))
                ++iLine;
            if (y + iLine >= iH)
                break;
            const int iMarker = y + iLine;
            int x = 2;
            while (x < iW) {
                while (x < iW && !kImage.Opaque(x, iMarker))
                    ++x;
                if (x >= iW)
                    break;
                const int iStart = x;
                // Each opaque run in the marker row spans one glyph's width; a run touching the
                // right edge is dropped.
                while (x < iW && kImage.Opaque(x, iMarker))
                    ++x;
                if (x >= iW)
                    break;
                bLastLine = bLastLine || ucCode == 255;
                FontGlyph& kGlyph = m_akGlyphs[ucCode++];
                // With y = 0 and the marker in row 12 of a 256-row image, the top is 1/256, the
                // bottom 11.5/256 and the height 11.
                kGlyph.rect.top = static_cast<float>(y + 1) / fH;
                // A line without rows above its marker gives empty glyphs.
                kGlyph.rect.bottom = kGlyph.rect.top + std::max(static_cast<float>(iLine) - 1.5f, 0.0f) / fH;
                kGlyph.rect.left = static_cast<float>(iStart) / fW;
                kGlyph.rect.right = kGlyph.rect.left + static_cast<float>(x - iStart) / fW;
                kGlyph.size = GlyphSize{x - iStart, std::max(iLine - 1, 0)};
                x += 1;
            }
            m_iHeight = std::max(m_iHeight, iLine);
            UILog("\tCurrentLineHeight: %d\n", iLine);
            UILog("\tFont height:       %d\n", m_iHeight);
            y += iLine + 1;
        }
    }
    // Comes after the scan, so it also replaces a size the scan gave the space, and it applies to
    // images without markers too.
    SetSpaceMetrics(3, 2);
}
