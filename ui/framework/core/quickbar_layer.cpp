/*
 * Passes position, update, drawing, hit tests and transparency on to the one quick bar it owns,
 * and works out its own size from the bar's picture. The bar must not be null, because every
 * forwarding call uses it directly.
 */
#include "ui/framework/core/quickbar_layer.h"

#include "ui/framework/draw/ui_image_element.h"

QuickbarLayer::QuickbarLayer(std::unique_ptr<QuickbarLayerWindow> spBar) : m_spBar(std::move(spBar)) {}

QuickbarLayer::~QuickbarLayer() { m_spBar.reset(); }

void QuickbarLayer::SetPosition(int32_t iX, int32_t iY) { m_spBar->SetPosition(iX, iY, this); }

void QuickbarLayer::GetPosition(int32_t& iX, int32_t& iY) const { m_spBar->GetPosition(iX, iY); }

int32_t QuickbarLayer::GetWidth() const
{
    const int iOrientation = m_spBar->GetOrientation();
    const UIImageElement* pkPicture = m_spBar->GetPicture(iOrientation);
    const auto iWidth = pkPicture ? static_cast<int32_t>(pkPicture->GetWidth()) : 0;
    // Orientation 0 has the handle in its width, so a picture 400 wide gives 408; orientation 1
    // has it in the height, and 2 in neither. A missing picture counts as 0.
    return iOrientation == 0 ? iWidth + kHandle : iWidth;
}

int32_t QuickbarLayer::GetHeight() const
{
    const int iOrientation = m_spBar->GetOrientation();
    const UIImageElement* pkPicture = m_spBar->GetPicture(iOrientation);
    const auto iHeight = pkPicture ? static_cast<int32_t>(pkPicture->GetHeight()) : 0;
    return iOrientation == 1 ? iHeight + kHandle : iHeight;
}

void QuickbarLayer::Update() { m_spBar->Update(); }

void QuickbarLayer::Draw(UIOverlay* pkOverlay) { m_spBar->Draw(pkOverlay); }

HotRegion* QuickbarLayer::HitTestCell(int32_t iX, int32_t iY) { return m_spBar->HitTestCell(iX, iY); }

void QuickbarLayer::SetAlphaPercent(int32_t iPercent)
{
    UILayer::SetAlphaPercent(iPercent);
    m_spBar->SetAlphaPercent(iPercent);
}
