/*
 * Shows part of a texture through a single textured quad that is kept in step with the control.
 * Setup replaces the texture and builds a new image; SetSource only moves the sampled rectangle on
 * the existing one. Moves change the quad's place on screen and leave its texture coordinates
 * alone.
 */
#include "ui/framework/widgets/pictures/dynamic_image.h"

#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/widget_factory.h"

namespace {

UIFloatRect SourceRect(const UITexture& kTexture, UIPoint kOrigin, UISize kSize)
{
    return StateTextureRect(&kTexture, kOrigin, UIPoint{kSize.width, kSize.height});
}

}  // namespace

DynamicImage::DynamicImage(UIPoint kPosition, UISize kSize, WidgetFactory& kFactory, const char* pcTextureName,
                           int iControlId, uint32_t uiAlignment, UIPoint kSourceOrigin)
    : UIControl(kPosition, iControlId, kSize.width, kSize.height, uiAlignment, nullptr)
{
    m_kSourceOrigin = kSourceOrigin;
    // Without a texture, Setup returns early and the image stays null, which the other methods
    // test for.
    Setup(kFactory.Templates().FindTexture(pcTextureName), kSourceOrigin, kSize);
}

DynamicImage::~DynamicImage() = default;

void DynamicImage::Setup(UITexture* pkTexture, UIPoint kSourceOrigin, UISize kSize)
{
    if (!pkTexture)
        return;
    // The old image is let go before the texture it was built with is replaced.
    m_spImage = nullptr;
    m_spTexture = pkTexture;
    m_kSourceOrigin = kSourceOrigin;
    SetSize(kSize);
    // Taken after SetSize, so the source extent equals the control's size at this moment.
    m_kSourceSize = GetSize();
    const UIPoint kTopLeft = GetScreenOrigin() + GetPosition();
    m_spImage = new ScreenImage(
        UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()},
        SourceRect(*m_spTexture, m_kSourceOrigin, GetSize()), m_spTexture.Get());
    // The new image knows nothing of the control's current alpha, so it is passed on here.
    ApplyAlpha(GetAlpha());
}

void DynamicImage::SetSource(UIPoint kSourceOrigin, UISize kSize)
{
    if (!m_spTexture || !m_spImage)
        return;
    m_kSourceOrigin = kSourceOrigin;
    SetSize(kSize);
    // Refresh samples with m_kSourceSize: after a Setup at 64 by 64, a call with 32 by 32 still
    // reads 64 by 64 from the new origin.
    Refresh();
}

void DynamicImage::SetColor(float fRed, float fGreen, float fBlue, float fAlpha)
{
    if (m_spImage)
        m_spImage->SetColor(fRed, fGreen, fBlue, fAlpha);
}

void DynamicImage::Draw(UIOverlay* pkOverlay)
{
    if (m_spImage && m_spTexture)
        m_spImage->Draw(pkOverlay);
}

void DynamicImage::Refresh()
{
    if (!m_spTexture || !m_spImage)
        return;
    m_spImage->GetQuad()->SetTexture(m_spTexture);
    m_spImage->GetQuad()->SetQuadTextureRect(0, SourceRect(*m_spTexture, m_kSourceOrigin, m_kSourceSize));
}

void DynamicImage::ApplyAlpha(float fAlpha)
{
    if (m_spImage)
        m_spImage->SetAlpha(fAlpha);
}

void DynamicImage::PlaceImage(UIPoint kTopLeft)
{
    // The rectangle is top, left, bottom, right, so y comes before x.
    if (m_spImage)
        m_spImage->GetQuad()->SetQuadRect(
            0, UIScreenRect{kTopLeft.y, kTopLeft.x, kTopLeft.y + GetHeight(), kTopLeft.x + GetWidth()});
}

void DynamicImage::ApplyScreenOrigin(UIPoint kOrigin) { PlaceImage(kOrigin + GetPosition()); }

void DynamicImage::ApplyPosition(UIPoint kPosition) { PlaceImage(GetScreenOrigin() + kPosition); }
