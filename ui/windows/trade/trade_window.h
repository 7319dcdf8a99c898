#pragma once

#include <cstdint>

#include "ui/framework/widgets/lists/cell_panel.h"
#include "ui/windows/trade/trade_offer.h"

class IconSheetSet;
class PixelFont;
class UITexture;

// Where the skin places the trade window's parts ("<set>-tradewindow").
struct TradeWindowLayout {
    int32_t checkBoxTop = 0;
    int32_t itemStart = 0;
    int32_t timerX = 0;
    int32_t timerY = 0;
    int32_t itemLeftX = 0;
    int32_t itemRightX = 0;

    static TradeWindowLayout FromSkin();
};

// The code-built window in which two players exchange items and money: the
// partner's offer on the left, the player's on the right, coins, the repair
// and combine switches and the accept and cancel buttons. What the player
// does is reported as the window's pending action.
class TradeWindow : public CellPanel {
public:
    static constexpr int32_t kItemRegion = 3001;
    static constexpr int32_t kNameRegion = 3002;
    static constexpr int32_t kFirstOwnItemId = 20;
    static constexpr int32_t kRowHeight = 18;
    static constexpr int32_t kCoinY = 225;

    // The clock gives milliseconds; the lookup fills the player's rows; the
    // button sheet draws the accept and cancel buttons, left out without it.
    TradeWindow(UIImageElement* pkSkin, int32_t iCode, const TradeWindowLayout& kLayout, PixelFont* pkFont,
                const IconSheetSet* pkIcons, TradeSlotLookup pfnLookup, uint32_t (*pfnClockMs)(),
                UITexture* pkButtons = nullptr);

    void SetTradePartnerName(const char* pcName);
    void SetPartnerItems(const uint8_t* pucRecords, size_t uiSize);
    void SetPartnerCoin(int32_t iValue, int iCoin);
    void SetOwnCoin(int32_t iValue, int iCoin);
    void SetOwnItem(int iRow, int iSlot);
    // A drop on the window: a coin code with the money selector's amount or
    // an item slot; reports the change (action 1039).
    void AddOwnOffer(int iCode, int32_t iAmount);
    void RemoveOwnItem(int iRow);
    void ClearOwnOffer();
    void ClearPartnerOffer();
    void ClearTrade();
    void ClearContents() override { ClearTrade(); }
    // The service's acceptance of each side, shown as a mark beside the
    // accept button (the partner's left of it, the player's right).
    void SetAcceptance(bool bPlayer, bool bPartner);
    bool IsPlayerAccepted() const { return m_bPlayerAccepted; }
    bool IsPartnerAccepted() const { return m_bPartnerAccepted; }

    TradeOffer& GetOffer() { return m_kOffer; }
    uint32_t AcceptDelay() const { return m_kOffer.AcceptDelay(m_pfnClockMs()); }

    void OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*) override;
    void OnClose() override;
    void OnRedraw() override;

private:
    void AddRegions();
    void DrawText(int32_t iX, int32_t iY, const char* pcText);
    void DrawIcon(int32_t iIcon, int32_t iX, int32_t iY);
    // An inventory item dropped on the player's side joins the offer.
    bool TakeDroppedItem(const HotRegion& kRegion);
    TradeSlotLookup Lookup() const;

    TradeWindowLayout m_kLayout;
    PixelFont* m_pkFont;
    const IconSheetSet* m_pkIcons;
    TradeSlotLookup m_pfnLookup;
    uint32_t (*m_pfnClockMs)();
    TradeOffer m_kOffer;
    bool m_bPlayerAccepted = false;
    bool m_bPartnerAccepted = false;
};
