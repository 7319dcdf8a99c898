#pragma once

#include <cstdint>

#include "ui/framework/core/hot_region_panel.h"
#include "ui/windows/housing/house_button_pictures.h"

// A house window whose buttons are pictures from the button sheets laid over
// it: the pictures move and fade with the window and are drawn on its
// overlay.
class HouseButtonPanel : public HotRegionPanel {
public:
    HouseButtonPanel(UIImageElement* pkSkin, int32_t iSelectionKind);

    const HouseButtonPictures& GetButtons() const { return m_kButtons; }

    void SetOrigin(int32_t iX, int32_t iY) override;
    void SetAlphaPercent(int32_t iPercent) override;
    void DrawOverlay(UIOverlay* pkOverlay) override;

protected:
    HouseButtonPictures& Buttons() { return m_kButtons; }

private:
    HouseButtonPictures m_kButtons;
};
