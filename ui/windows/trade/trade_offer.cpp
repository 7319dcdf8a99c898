/*
 * Holds both sides of a trade and the time of the last change. Item changes and clears end in
 * NoteChange, which resets acceptState and restarts the wait that AcceptDelay measures. An own row
 * is a pair at one index, its slot in m_aiOwnSlots and its record in m_akOwnItems, so the two must
 * be moved and cleared together.
 */
#include "ui/windows/trade/trade_offer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kServerIconOffset = 64;

void CopyName(char (&acTarget)[TradeItemRecord::kNameSize + 1], const char* pcSource, size_t uiLimit)
{
    // Reading stops at the limit even without a terminator, and the target has one byte more than
    // kNameSize, so a full 64-byte name still gets its terminator.
    const size_t uiLength = strnlen(pcSource, std::min(uiLimit, TradeItemRecord::kNameSize));
    std::memcpy(acTarget, pcSource, uiLength);
    acTarget[uiLength] = '\0';
}

}  // namespace

bool IsTradeableSlot(int iSlot) { return (iSlot >= 0 && iSlot < 30) || (iSlot >= 40 && iSlot <= 79); }

// A free row is marked -1 because 0 is a slot that can be offered.
TradeOffer::TradeOffer() { m_aiOwnSlots.fill(-1); }

void TradeOffer::SetPartnerItems(const uint8_t* pucRecords, size_t uiSize, uint32_t uiNowMs)
{
    // Only whole records are read: 600 bytes hold two of 252, and the 96 left over are ignored.
    for (size_t i = 0; i < kRows && (i + 1) * kServerRecordSize <= uiSize; ++i) {
        const uint8_t* pucRecord = pucRecords + i * kServerRecordSize;
        // The name field is fixed-width: a name that fills it ends there.
        if (pucRecord[0] == 0)
            continue;
        // Record i goes to row i. A row whose record was skipped keeps what it held until
        // ClearPartnerOffer empties it.
        TradeItemRecord& kRow = m_akPartnerItems[i];
        CopyName(kRow.name, reinterpret_cast<const char*>(pucRecord), TradeItemRecord::kNameSize);
        std::memcpy(&kRow.icon, pucRecord + kServerIconOffset, sizeof(kRow.icon));
    }
    NoteChange(uiNowMs);
}

void TradeOffer::SetPartnerName(const char* pcName)
{
    CopyName(m_acPartnerName, pcName ? pcName : "", TradeItemRecord::kNameSize);
}

void TradeOffer::SetPartnerCoin(int32_t iValue, int iCoin)
{
    if (iCoin >= 0 && iCoin < kTradeCoins)
        m_aiPartnerCoins[iCoin] = iValue;
}

void TradeOffer::SetOwnCoin(int32_t iValue, int iCoin)
{
    if (iCoin >= 0 && iCoin < kTradeCoins)
        m_aiOwnCoins[iCoin] = iValue;
}

void TradeOffer::SetOwnItem(int iRow, int iSlot, TradeSlotLookup pfnLookup, uint32_t uiNowMs)
{
    if (iRow < 0 || iRow >= kRows)
        return;
    const auto uiRow = static_cast<size_t>(iRow);
    m_aiOwnSlots[uiRow] = iSlot;
    TradeItemRecord kRecord;
    if (IsTradeableSlot(iSlot) && pfnLookup && pfnLookup(iSlot, kRecord)) {
        // The name was filled in by the lookup, so its last byte is set to zero before the row is
        // read as a string.
        kRecord.name[TradeItemRecord::kNameSize] = '\0';
        m_akOwnItems[uiRow] = kRecord;
    } else {
        m_akOwnItems[uiRow] = TradeItemRecord{};
    }
    NoteChange(uiNowMs);
}

bool TradeOffer::AddOwnOffer(int iCode, int32_t iAmount, TradeSlotLookup pfnLookup, uint32_t uiNowMs)
{
    // This also refuses code -1 while a row is free, since free rows hold -1.
    if (std::find(m_aiOwnSlots.begin(), m_aiOwnSlots.end(), iCode) != m_aiOwnSlots.end())
        return false;
    if (!AddDroppedCoins(m_aiOwnCoins, iCode, iAmount)) {
        const auto itEmpty = std::find(m_aiOwnSlots.begin(), m_aiOwnSlots.end(), -1);
        if (itEmpty == m_aiOwnSlots.end())
            return false;
        SetOwnItem(static_cast<int>(itEmpty - m_aiOwnSlots.begin()), iCode, pfnLookup, uiNowMs);
    }
    NoteChange(uiNowMs);
    // Rows are kept by their name, so an item for which the lookup gave no name is dropped again
    // here.
    CompactOwnRows();
    return true;
}

void TradeOffer::RemoveOwnItem(int iRow, uint32_t uiNowMs)
{
    if (iRow < 0 || iRow >= kRows)
        return;
    m_aiOwnSlots[static_cast<size_t>(iRow)] = -1;
    m_akOwnItems[static_cast<size_t>(iRow)] = TradeItemRecord{};
    // The emptied name makes this drop the row, and later rows move up: after removing row 1 of
    // three, the old row 2 is row 1.
    CompactOwnRows();
    NoteChange(uiNowMs);
}

void TradeOffer::ClearOwnOffer(uint32_t uiNowMs)
{
    m_aiOwnSlots.fill(-1);
    m_akOwnItems.fill(TradeItemRecord{});
    std::fill(std::begin(m_aiOwnCoins), std::end(m_aiOwnCoins), 0);
    NoteChange(uiNowMs);
}

void TradeOffer::ClearPartnerOffer(uint32_t uiNowMs)
{
    m_akPartnerItems.fill(TradeItemRecord{});
    std::fill(std::begin(m_aiPartnerCoins), std::end(m_aiPartnerCoins), 0);
    NoteChange(uiNowMs);
}

void TradeOffer::ClearTrade(uint32_t uiNowMs)
{
    ClearOwnOffer(uiNowMs);
    ClearPartnerOffer(uiNowMs);
}

// Works in place: uiTo never passes uiFrom, so a copy overwrites only rows that were already read.
// Rows A, empty, C become A, C and eight empty ones.
void TradeOffer::CompactOwnRows()
{
    size_t uiTo = 0;
    for (size_t uiFrom = 0; uiFrom < kRows; ++uiFrom) {
        if (m_akOwnItems[uiFrom].name[0] == '\0')
            continue;
        m_akOwnItems[uiTo] = m_akOwnItems[uiFrom];
        m_aiOwnSlots[uiTo] = m_aiOwnSlots[uiFrom];
        ++uiTo;
    }
    // The tail still holds the old copies of rows that moved up; left there, they would be offered
    // twice.
    for (; uiTo < kRows; ++uiTo) {
        m_akOwnItems[uiTo] = TradeItemRecord{};
        m_aiOwnSlots[uiTo] = -1;
    }
}

uint32_t TradeOffer::AcceptDelay(uint32_t uiNowMs) const
{
    if (!m_bTimerRunning)
        return 0;
    // Unsigned subtraction stays right when the clock wraps: a change at 4294967196 and a time of
    // 400 give 500 elapsed, so 2500 remain.
    const uint32_t uiElapsed = uiNowMs - m_uiChangedAtMs;
    return uiElapsed >= kAcceptWaitMs ? 0 : kAcceptWaitMs - uiElapsed;
}

void TradeOffer::NoteChange(uint32_t uiNowMs)
{
    acceptState = 0;
    m_uiChangedAtMs = uiNowMs;
    m_bTimerRunning = true;
}
