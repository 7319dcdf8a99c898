#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/windows/trade/money.h"

// One row of a trade offer: a name (empty for an empty row) and its icon.
struct TradeItemRecord {
    static constexpr size_t kNameSize = 64;
    char name[kNameSize + 1] = {};
    int32_t icon = -1;
    int32_t value = 0;
};

// Fills a row of the player's own offer from the slot number; false when the
// slot has no item to show.
using TradeSlotLookup = bool (*)(int iSlot, TradeItemRecord& kRecord);

// What both sides of a trade offer, the repair and combine switches and the
// accept timer that every change restarts.
class TradeOffer {
public:
    static constexpr int kRows = 10;
    static constexpr size_t kServerRecordSize = 252;
    static constexpr uint32_t kAcceptWaitMs = 3000;

    TradeOffer();

    // The partner's ten records as the service sends them (name in the first
    // 64 bytes, icon at byte 64); a record whose name is empty is skipped.
    void SetPartnerItems(const uint8_t* pucRecords, size_t uiSize, uint32_t uiNowMs);
    void SetPartnerName(const char* pcName);
    void SetPartnerCoin(int32_t iValue, int iCoin);
    void SetOwnCoin(int32_t iValue, int iCoin);
    void SetOwnItem(int iRow, int iSlot, TradeSlotLookup pfnLookup, uint32_t uiNowMs);
    // A drop: codes 500-504 add the amount to a coin, others are item slots
    // placed in the first empty row. False when nothing could change (the
    // slot is offered already or all rows are taken).
    bool AddOwnOffer(int iCode, int32_t iAmount, TradeSlotLookup pfnLookup, uint32_t uiNowMs);
    void RemoveOwnItem(int iRow, uint32_t uiNowMs);
    void ClearOwnOffer(uint32_t uiNowMs);
    void ClearPartnerOffer(uint32_t uiNowMs);
    void ClearTrade(uint32_t uiNowMs);
    // Filled rows first, in their order; the rest empty with slot -1.
    void CompactOwnRows();

    // Milliseconds until accepting is allowed again.
    uint32_t AcceptDelay(uint32_t uiNowMs) const;
    // Restarts the accept timer and forgets an earlier accept.
    void NoteChange(uint32_t uiNowMs);

    const char* GetPartnerName() const { return m_acPartnerName; }
    const TradeItemRecord& GetPartnerItem(int iRow) const { return m_akPartnerItems[static_cast<size_t>(iRow)]; }
    const TradeItemRecord& GetOwnItem(int iRow) const { return m_akOwnItems[static_cast<size_t>(iRow)]; }
    int32_t GetOwnSlot(int iRow) const { return m_aiOwnSlots[static_cast<size_t>(iRow)]; }
    const int32_t (&GetPartnerCoins() const)[kTradeCoins] { return m_aiPartnerCoins; }
    const int32_t (&GetOwnCoins() const)[kTradeCoins] { return m_aiOwnCoins; }

    int16_t repair = 0;
    int16_t combine = 0;
    int32_t acceptState = 0;

private:
    char m_acPartnerName[TradeItemRecord::kNameSize + 1] = {};
    std::array<TradeItemRecord, kRows> m_akPartnerItems{};
    std::array<TradeItemRecord, kRows> m_akOwnItems{};
    std::array<int32_t, kRows> m_aiOwnSlots{};
    int32_t m_aiPartnerCoins[kTradeCoins] = {};
    int32_t m_aiOwnCoins[kTradeCoins] = {};
    uint32_t m_uiChangedAtMs = 0;
    bool m_bTimerRunning = false;
};

// Whether an own offer may hold the slot: backpack slots 40-79 and the
// interface's slots below 30.
bool IsTradeableSlot(int iSlot);
