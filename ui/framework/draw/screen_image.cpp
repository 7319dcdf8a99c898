/*
 * Wraps a ScreenQuad holding a single quad as an image, and builds the two-state button image on
 * top of it. ScreenImage adds its quad, in opaque white, at construction and forwards colour,
 * alpha and drawing to it. TexturedRectImage works out the texture ranges of its normal and
 * pressed cell once, in Create, and later switches between them by changing only the quad's
 * texture rectangle.
 */
#include "ui/framework/draw/screen_image.h"

#include "ui/framework/draw/ui_texture.h"

ScreenImage::ScreenImage(const UIScreenRect& kRect, const UIFloatRect& kTexture, UITexture* pkTexture)
    : m_spQuad(new ScreenQuad(1, pkTexture))
{
    m_spQuad->AddQuad(kRect, kTexture, NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
}

ScreenImage::ScreenImage(const UIScreenRect& kRect, const UIFloatRect& kTexture, NiTexture* pkTexture)
    : m_spQuad(new ScreenQuad(1, pkTexture))
{
    m_spQuad->AddQuad(kRect, kTexture, NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
}

ScreenImage::~ScreenImage() = default;

void ScreenImage::SetColor(float fRed, float fGreen, float fBlue, float fAlpha)
{
    m_spQuad->SetColorRange(1, NiRGBA{fRed, fGreen, fBlue, fAlpha}, 0);
}

void ScreenImage::SetAlpha(float fAlpha) { m_spQuad->SetAlpha(fAlpha); }

void ScreenImage::SetAlphaPercent(int iPercent) { m_spQuad->SetAlpha(static_cast<float>(iPercent) * 0.01f); }

void ScreenImage::Draw(UIOverlay* pkOverlay) { m_spQuad->Draw(pkOverlay); }

// Returns a new object that the caller has to delete. The index is not checked; the 16 rows of two
// hold 0 to 31.
TexturedRectImage* TexturedRectImage::Create(UITexture* pkTexture, int iWidth, int iHeight, int iIndex)
{
    auto* pkImage = new TexturedRectImage;
    pkImage->m_spTexture = pkTexture;
    pkImage->m_iWidth = iWidth;
    pkImage->m_iHeight = iHeight;
    pkImage->m_iIndex = iIndex;
    // Two buttons share a row and a row is 1/16 high: index 5 is row 2, v 0.125 to 0.1875, and
    // being odd it takes the right-hand pair of cells.
    const int iRow = iIndex / 2;
    pkImage->m_afV[0] = static_cast<float>(iRow) * 0.0625f;
    pkImage->m_afV[1] = static_cast<float>(iRow + 1) * 0.0625f;
    // Each range that starts at a cell edge starts just above its
    // neighbour's end.
    if (iIndex % 2 == 0) {
        pkImage->m_afNormalU[0] = 0.0f;
        pkImage->m_afNormalU[1] = 0.2265625f;
        pkImage->m_afPressedU[0] = 0.226562604f;
        pkImage->m_afPressedU[1] = 0.453125f;
    } else {
        pkImage->m_afNormalU[0] = 0.453126013f;
        pkImage->m_afNormalU[1] = 0.6796875f;
        pkImage->m_afPressedU[0] = 0.679687619f;
        pkImage->m_afPressedU[1] = 0.90625f;
    }
    // Both rectangles run top, left, bottom, right, so v comes before u and height before width.
    // The image starts with the normal cell, matching m_iPressed 0.
    const UIFloatRect kTexture{pkImage->m_afV[0], pkImage->m_afNormalU[0], pkImage->m_afV[1], pkImage->m_afNormalU[1]};
    pkImage->m_spImage = new ScreenImage(UIScreenRect{0, 0, iHeight, iWidth}, kTexture, pkTexture);
    return pkImage;
}

TexturedRectImage::~TexturedRectImage()
{
    // Lets go of the image before the texture; by declaration order alone the texture reference
    // would go first.
    m_spImage = nullptr;
    m_spTexture = nullptr;
}

// pfU points to the left and right u of a cell; the row's v range is the same for both states.
void TexturedRectImage::ShowCell(const float* pfU)
{
    m_spImage->GetQuad()->SetQuadTextureRect(0, UIFloatRect{m_afV[0], pfU[0], m_afV[1], pfU[1]});
}

void TexturedRectImage::ShowPressed()
{
    ShowCell(m_afPressedU);
    m_iPressed = 1;
}

void TexturedRectImage::ShowNormal()
{
    ShowCell(m_afNormalU);
    m_iPressed = 0;
}

void TexturedRectImage::SetPosition(int iX, int iY)
{
    m_spImage->GetQuad()->SetQuadRect(0, UIScreenRect{iY, iX, iY + m_iHeight, iX + m_iWidth});
}

void TexturedRectImage::Draw(UIOverlay* pkOverlay) { m_spImage->Draw(pkOverlay); }
