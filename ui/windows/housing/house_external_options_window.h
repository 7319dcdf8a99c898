#pragma once

#include <cstdint>

#include "ui/windows/housing/house_options_window.h"

// The house external options window: the exterior upgrades (roof, walls,
// door, wood, shutters, porch, tent colour, guild banner and shield) for
// purchase with their total cost, and buttons for the garden objects and
// the house information. OK purchases (code 1), cancel closes (2), an arrow
// previews (3), the garden button reports 5 and the information button 6.
class HouseExternalOptionsWindow : public HouseOptionsWindow {
public:
    static constexpr int32_t kPurchaseCode = 1;
    static constexpr int32_t kCancelCode = 2;
    static constexpr int32_t kPreviewCode = 3;
    static constexpr int32_t kGardenCode = 5;
    static constexpr int32_t kInformationCode = 6;
    static constexpr int32_t kPorchGroup = 5;
    static constexpr int32_t kTentColourGroup = 6;
    static constexpr int32_t kKeys = 10;
    // The option keys in key order; a key's group is its position here.
    static constexpr int32_t kFirstKey = 56;

    explicit HouseExternalOptionsWindow(UIImageElement* pkSkin, PixelFont* pkFont = nullptr,
                                        const HouseButtonSheets& kSheets = {});

    // The group of an option key (56-65); 6 for any other key.
    static int32_t GroupOfKey(int32_t iKey);
    static bool IsExteriorKey(int32_t iKey) { return iKey >= kFirstKey && iKey < kFirstKey + kKeys; }

    // The porch and tent colour rows are enabled only with the flag.
    void SetExteriorFlag(bool bFlag);
    bool GetExteriorFlag() const { return m_bExterior; }

protected:
    void OnOtherButton(int32_t iId) override;

private:
    bool m_bExterior = false;
    size_t m_uiGardenButton = 0;
    size_t m_uiInformationButton = 0;
};
