/*
 * Draws a percentage as a fill picture cut off at the right over a full background. The owner sets
 * percent and dirty, Update passes them to Apply, and Apply cuts the fill's texture window and its
 * screen rectangle by the same share.
 */
#include "ui/framework/widgets/gauges/bar_gauge.h"

#include <algorithm>

#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"

namespace {

// The picture of a file (an empty one when it does not load) and its texture.
void LoadPicture(const char* pcFile, ObjectRef<UIImageElement>& spPicture, ObjectRef<UITexture>& spTexture)
{
    spPicture = new UIImageElement;
    UIImageElement::Load(pcFile, *spPicture, true);
    spTexture = UITexture::CreateFromPixels(spPicture->GetPixels());
}

}  // namespace

BarGauge::BarGauge(int iX, int iY, int iWidth, int iHeight, const char* pcBackgroundFile, const char* pcFillFile)
    : m_iX(iX), m_iY(iY), m_iWidth(iWidth), m_iHeight(iHeight)
{
    LoadPicture(pcBackgroundFile, m_spBackgroundPicture, m_spBackgroundTexture);
    LoadPicture(pcFillFile, m_spFillPicture, m_spFillTexture);
    const UIScreenRect kRect{iY, iX, iY + iHeight, iX + iWidth};
    const UIFloatRect kWhole{0.0f, 0.0f, 1.0f, 1.0f};
    m_spBackground = new ScreenImage(kRect, kWhole, m_spBackgroundTexture.Get());
    m_spFill = new ScreenImage(kRect, kWhole, m_spFillTexture.Get());
}

BarGauge::~BarGauge() = default;

void BarGauge::Apply()
{
    // The clamp writes back to the public field, so the owner reads the limited value afterwards.
    percent = std::clamp(percent, 0, 100);
    // The shown percent starts at -1, outside the clamped range, so the first call always sets the
    // texture windows.
    if (percent != m_iShownPercent) {
        m_spBackground->GetQuad()->SetQuadTextureRect(0, UIFloatRect{0.0f, 0.0f, 1.0f, 1.0f});
        m_spFill->GetQuad()->SetQuadTextureRect(0, UIFloatRect{0.0f, 0.0f, 1.0f, static_cast<float>(percent) / 100.0f});
    }
    // The rectangles are set even for an unchanged percent, because SetPosition relies on this to
    // move the gauge.
    m_spBackground->GetQuad()->SetQuadRect(0, UIScreenRect{m_iY, m_iX, m_iY + m_iHeight, m_iX + m_iWidth});
    // The fraction is cut off: 25 percent of a width of 150 is 37.5 and gives 37 pixels, with the
    // texture cut at 0.25.
    const int iFillWidth = static_cast<int>(static_cast<float>(percent) * 0.01f * static_cast<float>(m_iWidth));
    m_spFill->GetQuad()->SetQuadRect(0, UIScreenRect{m_iY, m_iX, m_iY + m_iHeight, m_iX + iFillWidth});
    m_iShownPercent = percent;
}

void BarGauge::Update()
{
    if (!dirty)
        return;
    Apply();
    dirty = false;
}

void BarGauge::SetPosition(int iX, int iY)
{
    m_iX = iX;
    m_iY = iY;
    // This also shows a percent still waiting; dirty stays set, so the next Update applies it once
    // more.
    Apply();
}

void BarGauge::SetAlphaPercent(int iPercent)
{
    m_spBackground->SetAlphaPercent(iPercent);
    m_spFill->SetAlphaPercent(iPercent);
}

void BarGauge::Draw(UIOverlay* pkOverlay)
{
    // The background goes first, as the fill lies on top of it.
    m_spBackground->Draw(pkOverlay);
    m_spFill->Draw(pkOverlay);
}
