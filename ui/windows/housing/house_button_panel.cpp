/*
 * Forwards position, fade and overlay drawing to the button pictures; both setters also call the
 * base panel, so pictures and panel share one origin and alpha.
 */
#include "ui/windows/housing/house_button_panel.h"

HouseButtonPanel::HouseButtonPanel(UIImageElement* pkSkin, int32_t iSelectionKind)
    : HotRegionPanel(pkSkin, iSelectionKind)
{
}

void HouseButtonPanel::SetOrigin(int32_t iX, int32_t iY)
{
    m_kButtons.SetOrigin(iX, iY);
    HotRegionPanel::SetOrigin(iX, iY);
}

void HouseButtonPanel::SetAlphaPercent(int32_t iPercent)
{
    m_kButtons.SetAlphaPercent(iPercent);
    HotRegionPanel::SetAlphaPercent(iPercent);
}

void HouseButtonPanel::DrawOverlay(UIOverlay* pkOverlay) { m_kButtons.Draw(pkOverlay); }
