#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/framework/widgets/lists/cell_panel.h"
#include "ui/windows/trade/server_item_record.h"

class PixelFont;

// What the interface is dragging when the merchant window is clicked.
struct MerchantDrag {
    bool active = false;
    // The drag's source window index and its slot (or own item) and count.
    int32_t sourceWindow = -1;
    int32_t slot = -1;
    int32_t count = 1;
};

// The money selector's opening asked for by the merchant window: the mode
// (1 add the dragged item, 4 set the selected item's price), the slot and
// where the selector goes.
struct MoneySelectorOpening {
    int32_t mode = 0;
    int32_t slot = -1;
    int32_t x = 0;
    int32_t y = 0;
};

// The consignment merchant's goods (window kind 38): 100 items on five pages
// of 20 rows and the merchant's money. The owner stocks it and sets prices;
// other players buy. Requests become the pending action (window index 91
// and the command).
class PlayerMerchantWindow : public CellPanel {
public:
    static constexpr int32_t kWindowIndex = 91;
    static constexpr int32_t kItems = 100;
    static constexpr int32_t kRows = 20;
    static constexpr int32_t kPages = 5;
    static constexpr int32_t kPressFrames = 5;
    static constexpr int32_t kBackpackWindow = 9;
    static constexpr int32_t kFirstBackpackSlot = 40;
    enum Control : int32_t {
        kPreviousPage = 1006,
        kNextPage = 1007,
        kFirstIcon = 5000,
        kMoney = 6000,
        kSetPrice = 6001,
        kBuy = 6002,
        kFirstName = 7000,
        kClose = 16000,
    };
    enum Action : int32_t { kActionSwap = 2, kActionMove = 3, kActionTake = 5, kActionRequest = 6, kActionClose = 8 };
    enum SelectorMode : int32_t { kModeAddItem = 1, kModeSetPrice = 4 };

    PlayerMerchantWindow(UIImageElement* pkSkin, PixelFont* pkFont);

    // Copies count records of 252 bytes (at most 100); the rest become empty.
    void SetPlayerMerchantItems(const uint8_t* pRecords, int32_t iCount);
    void SetPlayerMerchantBuyerMode(bool bBuyer);
    void SetPlayerMerchantMoney(int32_t iMithril, int32_t iPlatinum, int32_t iGold, int32_t iSilver, int32_t iCopper);
    void SelectPlayerMerchantRow(int32_t iControlId);
    void OnClick(int32_t iControlId, int32_t iX, int32_t iY, const MerchantDrag& kDrag);

    // The item's name (at most 64 characters) and icon; -1 marks empty.
    std::string ItemName(int32_t iItem) const;
    int32_t ItemIcon(int32_t iItem) const;
    bool IsEmpty(int32_t iItem) const;
    // The item's count; 0 for an empty record.
    int32_t ItemCount(int32_t iItem) const;

    int32_t GetPage() const { return m_iPage; }
    int32_t GetSelected() const { return m_iSelected; }
    int32_t GetDragItem() const { return m_iDragItem; }
    int32_t GetDropTarget() const { return m_iDropTarget; }
    bool IsBuyerMode() const { return m_bBuyer; }
    int32_t GetPressTimer() const { return m_iPressTimer; }
    int32_t GetPressedButton() const { return m_iPressed; }
    const std::string& CoinLabel(int i) const { return m_akCoins[static_cast<size_t>(i)]; }
    // Which of the three buttons are shown: buy, set price, money.
    bool IsButtonShown(int32_t iId) const;
    // The slot and target the pending command works on, and the count.
    int32_t GetChosenSlot() const { return m_iChosenSlot; }
    int32_t GetTargetSlot() const { return m_iTargetSlot; }
    int32_t GetChosenCount() const { return m_iChosenCount; }
    // The last money selector opening asked for (mode 0 none).
    const MoneySelectorOpening& GetSelectorOpening() const { return m_kOpening; }
    // The item the selector was opened for has arrived: nothing waits on it.
    void ForgetSelectorOpening() { m_kOpening = MoneySelectorOpening{}; }
    // The two values the money selector stores (commands 9 and 10).
    void StoreValue(int iWhich, int32_t iValue);
    int32_t GetStoredValue(int iWhich) const { return m_aiValues[iWhich == 0 ? 0 : 1]; }

    void OnRegionClick(const HotRegion& kRegion, int32_t iX, int32_t iY, UILayer&, InterfaceHost*) override;
    void OnRedraw() override;
    void OnUpdate() override;

private:
    void Post(int32_t iAction);
    void Press(int32_t iId);
    void OpenMoneySelector(int32_t iMode, int32_t iSlot, int32_t iX, int32_t iY);
    void ClickIcon(int32_t iItem, const MerchantDrag& kDrag);

    PixelFont* m_pkFont;
    std::array<ServerItemRecord, kItems> m_akItems;
    std::array<std::string, 5> m_akCoins;
    int32_t m_iPage = 0;
    int32_t m_iSelected = -1;
    int32_t m_iDragItem = -1;
    int32_t m_iDropTarget = -1;
    bool m_bBuyer = false;
    int32_t m_iPressTimer = 0;
    int32_t m_iPressed = 0;
    int32_t m_iChosenSlot = -1;
    int32_t m_iTargetSlot = -1;
    int32_t m_iChosenCount = 1;
    int32_t m_aiValues[2] = {};
    MoneySelectorOpening m_kOpening;
    int32_t m_iClickX = 0;
    int32_t m_iClickY = 0;
};
