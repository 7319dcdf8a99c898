#pragma once

#include <cstdint>

#include "ui/framework/core/hot_region_panel.h"
#include "ui/windows/housing/drop_down_list.h"

// "House Friend Level Permissions": for each of nine friend levels the
// vault, decoration and access rights the owner gives; saving a level is
// house command 20.
class HousePermissionsWindow : public HotRegionPanel {
public:
    static constexpr int32_t kLevels = 9;
    static constexpr int32_t kVaults = 4;
    static constexpr int32_t kRights = 9;
    static constexpr int32_t kRecordSize = 15;
    static constexpr int32_t kIncomingValues = 14;

    // Events of the regions.
    static constexpr int32_t kListEvent = 1001;
    static constexpr int32_t kVaultEvents = 5000;    // 5000-5011
    static constexpr int32_t kDecorationEvents = 5100;  // 5100-5103
    static constexpr int32_t kRightEvents = 5200;    // 5200-5208
    static constexpr int32_t kAcceptEvent = 5300;
    static constexpr int32_t kCloseEvent = 5301;

    // Vault bits and decoration bits.
    static constexpr int32_t kViewBit = 4;
    static constexpr int32_t kAddBit = 1;
    static constexpr int32_t kRemoveBit = 2;

    // The right flags in row order.
    enum Right : int32_t {
        kTools = 0,
        kUseMerchants,
        kEnterHouse,
        kBanish,
        kBindStones,
        kExternalAppearance,
        kPayRent,
        kConsignmentAddRemove,
        kConsignmentWithdraw,
    };

    struct Level {
        int32_t vaults[kVaults] = {};
        int32_t decorations[2] = {};  // interior, garden
        uint8_t rights[kRights] = {};
    };

    explicit HousePermissionsWindow(UIImageElement* pkSkin);

    // The service's values of one level (0-8; others are ignored).
    void SetLevelPermissions(const int32_t (&aiValues)[kIncomingValues], int32_t iLevel);
    // The record of the level being saved; 15 zero bytes outside 0-8.
    void GetLevelPermissions(uint8_t (&aucRecord)[kRecordSize]) const;
    void ClearPermissions();
    void ClearContents() override { ClearPermissions(); }

    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer& kLayer,
                       InterfaceHost* pkHost) override;
    // The refresh: the list's hover, and a changed list marks the panel.
    void Draw() override;
    void DrawAfter();

    const Level& GetLevel(int32_t i) const { return m_akLevels[i]; }
    int32_t GetSavingLevel() const { return m_iSavingLevel; }
    DropDownList& GetList() { return m_kList; }
    int32_t GetPressTimer() const { return m_iPressTimer; }

private:
    void BuildRegions();
    Level* Selected();

    Level m_akLevels[kLevels];
    int32_t m_iSavingLevel = -1;
    DropDownList m_kList;
    int32_t m_iPressTimer = 0;
    bool m_bAcceptPressed = false;
    bool m_bClosePressed = false;
};
