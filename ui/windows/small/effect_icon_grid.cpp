/*
 * Keeps a slot of icon, state, tint and end time for each effect and paints the slots into one
 * picture. SetEffects fills the slots from a record line and StartCountdown sets an end time
 * separately. Both take the clock time from the caller, and it must be the clock that Draw reads,
 * because Draw compares the stored end times with it. Changes to the icons only set a flag; the
 * picture is rebuilt at the next Draw, while tooltip regions follow at once.
 */
#include "ui/windows/small/effect_icon_grid.h"

#include <cstring>

#include "engine/render/image/ni_pixel_layout.h"
#include "platform/system/clock.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/core/ui_geometry.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/records/record_layouts.h"

namespace {

constexpr std::int32_t kTintedBit = 1;
constexpr int kRgbaBytes = 4;

// The signed 16-bit cast turns a stored 0xFFFF into -1, which is kNoIcon.
std::int32_t EntryIcon(const std::uint8_t* pucEntry) {
    return static_cast<std::int16_t>(RecordWord(pucEntry, kEntryIcon));
}

std::int32_t EntryState(const std::uint8_t* pucEntry) { return RecordWord(pucEntry, kEntrySortValue); }

// Never 0 for a running effect: 0 means no end.
std::uint32_t EndTime(std::uint32_t uiNow, std::int32_t iLeft) {
    // The sum may wrap with the 32-bit clock: 4294967290 plus 6 gives 0, which is stored as 1, so
    // that effect ends one millisecond late instead of never.
    const std::uint32_t uiEnd = uiNow + static_cast<std::uint32_t>(iLeft);
    return uiEnd == 0 ? 1 : uiEnd;
}

// The grid's clear picture, three rows of seven icons.
ObjectRef<UIImageElement> ClearPicture() {
    return new UIImageElement(NiPixelLayout::LAYOUT_RGBA, EffectIconGrid::kColumns * EffectIconGrid::kIconSize,
                              EffectIconGrid::kRows * EffectIconGrid::kIconSize);
}

}  // namespace

EffectIconGrid::EffectIconGrid(InterfaceHost* pkHost, const IconSheetSet* pkIcons)
    : ManagedEffectIcons(ClearPicture(), InterfaceManager::kDragKindIconBar), m_pkHost(pkHost), m_pkIcons(pkIcons) {}

void EffectIconGrid::GetIconRect(int iIcon, int& iLeft, int& iTop) const {
    iLeft = originX + (iIcon % kColumns) * kIconSize;
    iTop = originY + (iIcon / kColumns) * kIconSize;
}

void EffectIconGrid::SetOrigin(std::int32_t iX, std::int32_t iY) {
    ManagedEffectIcons::SetOrigin(iX, iY);
    // The regions are screen rectangles worked out from the origin, so they are registered again
    // after the base call.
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
    // UIRect takes top, left, bottom, right. Icon 9 is in column 2 of row 1, so its square starts
    // 64 right of and 32 below the origin.
    m_pkHost->AddTooltipRegion(iId, UIRect{iTop, iLeft, iTop + kIconSize, iLeft + kIconSize}, nullptr);
}

void EffectIconGrid::ApplyEntry(int iIcon, std::int32_t iIconId, std::int32_t iState, std::int32_t iLeft,
                                std::uint32_t uiNow) {
    Slot& kSlot = m_akSlots[static_cast<std::size_t>(iIcon)];
    if (iIconId != kSlot.icon || iState != kSlot.state) {
        kSlot.icon = iIconId;
        kSlot.state = iState;
        kSlot.tint = (iState & kTintedBit) != 0 ? kTinted : kWhite;
        kSlot.endsAt = 0;
        m_bComposeNeeded = true;
    }
    // For an unchanged icon and state, a time left of 0 leaves a running countdown alone,
    // including one begun by StartCountdown.
    if (iIconId == kNoIcon)
        kSlot.endsAt = 0;
    else if (iLeft > 0)
        kSlot.endsAt = EndTime(uiNow, iLeft);
    ApplyTooltip(iIcon);
}

void EffectIconGrid::SetEffects(const std::uint8_t* pucLine, std::uint32_t uiNow) {
    if (pucLine == nullptr) return;
    for (int iIcon = 0; iIcon < kIcons; ++iIcon) {
        const std::uint8_t* pucEntry = LineEntryAt(pucLine, iIcon);
        ApplyEntry(iIcon, EntryIcon(pucEntry), EntryState(pucEntry), RecordInt(pucEntry, kEntryTimer), uiNow);
    }
}

void EffectIconGrid::StartCountdown(int iEntry, int iMilliseconds, std::uint32_t uiNow) {
    if (iEntry < 0 || iEntry >= kIcons) return;
    Slot& kSlot = m_akSlots[static_cast<std::size_t>(iEntry)];
    kSlot.endsAt = iMilliseconds > 0 && kSlot.icon != kNoIcon ? EndTime(uiNow, iMilliseconds) : 0;
}

// Gives -1 for a bad index or an empty slot, and 0 both for an effect without an end and for one
// that has run out but is not yet taken down.
int EffectIconGrid::GetTimeLeft(int iEntry, std::uint32_t uiNow) const {
    if (iEntry < 0 || iEntry >= kIcons) return -1;
    const Slot& kSlot = m_akSlots[static_cast<std::size_t>(iEntry)];
    if (kSlot.icon == kNoIcon) return -1;
    if (kSlot.endsAt == 0) return 0;
    // Reading the unsigned difference as signed keeps this right across a clock wrap: an end of 5
    // at time 4294967290 leaves 11 ms.
    const std::int32_t iLeft = static_cast<std::int32_t>(kSlot.endsAt - uiNow);
    return iLeft > 0 ? iLeft : 0;
}

bool EffectIconGrid::Expire(std::uint32_t uiNow) {
    bool bAny = false;
    for (int iIcon = 0; iIcon < kIcons; ++iIcon) {
        Slot& kSlot = m_akSlots[static_cast<std::size_t>(iIcon)];
        if (kSlot.endsAt == 0 || static_cast<std::int32_t>(uiNow - kSlot.endsAt) < 0) continue;
        // The slot must be reset before ApplyTooltip, which switches the region off because the
        // icon is now kNoIcon.
        kSlot = Slot{};
        ApplyTooltip(iIcon);
        bAny = true;
    }
    m_bComposeNeeded = m_bComposeNeeded || bAny;
    return bAny;
}

void EffectIconGrid::SetVisible(bool bVisible) {
    m_bVisible = bVisible;
    m_bComposeNeeded = true;
}

void EffectIconGrid::Compose() {
    UIImageElement& kPicture = *picture;
    // Clearing everything first removes old icons; when the grid is hidden or has no icon sheets,
    // the loop below is skipped and the picture stays clear.
    for (std::uint32_t y = 0; y < kPicture.GetHeight(); ++y)
        std::memset(kPicture.PixelAt(0, y), 0, kPicture.GetWidth() * kRgbaBytes);
    for (int iIcon = 0; iIcon < kIcons && m_bVisible && m_pkIcons != nullptr; ++iIcon) {
        const Slot& kSlot = m_akSlots[static_cast<std::size_t>(iIcon)];
        if (kSlot.icon == kNoIcon) continue;
        const int iX = (iIcon % kColumns) * kIconSize;
        const int iY = (iIcon / kColumns) * kIconSize;
        m_pkIcons->SetIcon(kPicture, kSlot.icon, iX, iY);
        // The tint scales the colour bytes in place and leaves alpha alone, so it has to follow
        // SetIcon. With kTinted, a green of 128 becomes 128 * 35 / 255 = 17.
        for (int y = iY; y < iY + kIconSize; ++y) {
            for (int x = iX; x < iX + kIconSize; ++x) {
                std::uint8_t* pucPixel = kPicture.PixelAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
                pucPixel[0] = static_cast<std::uint8_t>(pucPixel[0] * kSlot.tint.r / 255);
                pucPixel[1] = static_cast<std::uint8_t>(pucPixel[1] * kSlot.tint.g / 255);
                pucPixel[2] = static_cast<std::uint8_t>(pucPixel[2] * kSlot.tint.b / 255);
            }
        }
    }
    redraw = true;
    m_bComposeNeeded = false;
}

void EffectIconGrid::Draw() {
    // Expiring first lets an ended effect disappear in this same draw, since it sets the flag
    // tested next.
    Expire(GetTickCount());
    if (m_bComposeNeeded) Compose();
    ManagedEffectIcons::Draw();
}
