#include "ui/windows/small/effect_icon_grid.h"

#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_geometry.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/records/record_layouts.h"

namespace {

constexpr std::int32_t kTintedBit = 1;

std::int32_t EntryIcon(const std::uint8_t* pucEntry) {
    return static_cast<std::int16_t>(RecordWord(pucEntry, kEntryIcon));
}

std::int32_t EntryState(const std::uint8_t* pucEntry) { return RecordWord(pucEntry, kEntrySortValue); }

// Never 0 for a running effect: 0 means no end.
std::uint32_t EndTime(std::uint32_t uiNow, std::int32_t iLeft) {
    if (iLeft <= 0) return 0;
    const std::uint32_t uiEnd = uiNow + static_cast<std::uint32_t>(iLeft);
    return uiEnd == 0 ? 1 : uiEnd;
}

}  // namespace

EffectIconGrid::EffectIconGrid(InterfaceHost* pkHost) : m_pkHost(pkHost) {}

void EffectIconGrid::GetIconRect(int iIcon, int& iLeft, int& iTop) const {
    iLeft = m_iOriginX + (iIcon % kColumns) * kIconSize;
    iTop = m_iOriginY + (iIcon / kColumns) * kIconSize;
}

void EffectIconGrid::SetOrigin(int iX, int iY) {
    m_iOriginX = iX;
    m_iOriginY = iY;
    for (int iIcon = 0; iIcon < kIcons; ++iIcon) ApplyTooltip(iIcon);
}

void EffectIconGrid::ApplyTooltip(int iIcon) {
    Slot& kSlot = m_akSlots[static_cast<std::size_t>(iIcon)];
    kSlot.tooltipEnabled = kSlot.icon != kNoIcon;
    if (m_pkHost == nullptr) return;
    const int iId = kTooltipFirst + iIcon;
    if (!kSlot.tooltipEnabled) {
        m_pkHost->DisableTooltipRegion(iId);
        return;
    }
    int iLeft = 0, iTop = 0;
    GetIconRect(iIcon, iLeft, iTop);
    m_pkHost->AddTooltipRegion(iId, UIRect{iTop, iLeft, iTop + kIconSize, iLeft + kIconSize}, nullptr);
}

void EffectIconGrid::ApplyEntry(int iIcon, std::int32_t iIconId, std::int32_t iState, std::int32_t iLeft,
                                std::uint32_t uiNow) {
    Slot& kSlot = m_akSlots[static_cast<std::size_t>(iIcon)];
    if (iIconId != kSlot.icon || iState != kSlot.state) {
        kSlot.icon = iIconId;
        kSlot.state = iState;
        kSlot.tint = (iState & kTintedBit) != 0 ? kTinted : kWhite;
    }
    kSlot.endsAt = iIconId == kNoIcon ? 0 : EndTime(uiNow, iLeft);
    ApplyTooltip(iIcon);
}

void EffectIconGrid::SetEffects(const std::uint8_t* pucList, std::uint32_t uiNow) {
    if (pucList == nullptr) return;
    for (int iIcon = 0; iIcon < kIcons; ++iIcon) {
        const std::uint8_t* pucEntry = LineEntryAt(pucList, iIcon);
        ApplyEntry(iIcon, EntryIcon(pucEntry), EntryState(pucEntry), RecordInt(pucEntry, kEntryTimer), uiNow);
    }
}

void EffectIconGrid::SetEffects(const EffectsBar& kBar, std::uint32_t uiNow) {
    static_assert(kEffectsBarEntries == kIcons);
    for (int iIcon = 0; iIcon < kIcons; ++iIcon) {
        const BarEntry& kEntry = kBar.entries[iIcon];
        const std::int32_t iIconId = kEntry.name[0] != '\0' ? kEntry.icon : kNoIcon;
        ApplyEntry(iIcon, iIconId, kEntry.order & 0xFFFF, kEntry.duration, uiNow);
    }
}

bool EffectIconGrid::Expire(std::uint32_t uiNow) {
    bool bAny = false;
    for (int iIcon = 0; iIcon < kIcons; ++iIcon) {
        Slot& kSlot = m_akSlots[static_cast<std::size_t>(iIcon)];
        if (kSlot.endsAt == 0 || static_cast<std::int32_t>(uiNow - kSlot.endsAt) < 0) continue;
        kSlot = Slot{};
        ApplyTooltip(iIcon);
        bAny = true;
    }
    return bAny;
}
