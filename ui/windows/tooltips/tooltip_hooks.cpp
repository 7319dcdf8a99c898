/*
 * Builds, places and refreshes the tooltips by id. On enter, BuildTooltipOnEnter picks a routine
 * by id range; text generally comes before placement, since the popup's size is known only once
 * the text is laid out. On hover, the refresh routines change the "time" symbol when the whole
 * second or minute differs from the value in g_kRemembered, which spares the popup a new layout on
 * every frame. Slot texts come from BuildSlotTooltip, whose last result the quickbar refresh
 * reuses, and character values come through the installed sheet read.
 */
#include "ui/windows/tooltips/tooltip_hooks.h"

#include <string>

#include "game/play/input/input_state.h"
#include "game/play/input/key_bindings.h"
#include "ui/framework/core/interface_host.h"
#include "ui/framework/data/interface_data_store.h"
#include "platform/system/clock.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_effect_icons.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/tooltips/sheet_tooltips.h"
#include "ui/windows/tooltips/slot_tooltip.h"
#include "ui/windows/tooltips/tooltip_format.h"
#include "ui/windows/tooltips/tooltip_placement.h"
#include "ui/windows/tooltips/tooltip_popup.h"
#include "ui/windows/tooltips/tooltip_texts.h"
#include "util/text/number_text.h"

namespace {

constexpr int kBesideMode = 2;
// Effects and quickbar slots show a countdown only below 6000 seconds, which is 100 minutes.
constexpr int kTimerLimitSeconds = 6000;
constexpr int kKeyNameLength = 100;
constexpr int kAbilityListWindow = 98;
constexpr int kStyleListWindow = 99;
constexpr int kAbilitySource = 10;
constexpr int kStyleSource = 35;
constexpr int kInventorySource = 9;
constexpr int kEffectSource = 11;
constexpr int kEffectIcons = kTipEffectLast - kTipEffectFirst + 1;
constexpr int kEffectColumns = 7;
constexpr int kEffectIconSize = 32;
constexpr int kFadingSeconds = 10;
constexpr int kQuickbarSlots = 30;
constexpr int kSlotsPerBar = 10;
constexpr int kHiddenBar = 2;
constexpr int kBarIconSpan = 41;
constexpr int kBarSlotStep = 34;
constexpr int kBarSlotStart = 32;
// Indexes into the key bindings, in the order of the ids from kTipKeyFirst; id 20 takes the third,
// 40.
constexpr int kKeyActions[] = {30, 31, 40, 41, 28, 32};

// The times last put into the popup, one per effect icon and quickbar slot. A 0 in the seconds
// also stands for a tooltip without a countdown.
struct Remembered {
    int effectSeconds[kEffectIcons] = {};
    int quickbarSeconds[kQuickbarSlots] = {};
    int freeLevelMinutes = -1;
};
Remembered g_kRemembered;
bool (*g_pfnReadSheet)(TooltipSheet&) = nullptr;

bool ReadSheet(TooltipSheet& sheet) { return g_pfnReadSheet && g_pfnReadSheet(sheet); }

// The found flag tells a missing number from a stored 0; a missing host or store counts as missing
// too.
float StoreNumber(const char* key, bool& found)
{
    InterfaceHost* pkHost = GetInterfaceHost();
    InterfaceDataStore* pkStore = pkHost ? pkHost->GetDataStore() : nullptr;
    const ProgressValue* pkValue = pkStore ? pkStore->FindNumber(key) : nullptr;
    found = pkValue != nullptr;
    return pkValue ? pkValue->value : 0.0f;
}

std::string ChampionText()
{
    bool bLevel = false, bTotal = false;
    const int iLevel = WholeNumber(StoreNumber("summary_champ_level", bLevel));
    const int iTotal = WholeNumber(StoreNumber("summary_champ_exp_total", bTotal));
    return bLevel && bTotal ? ChampionTooltip(iLevel, iTotal) : std::string();
}

std::string RealmRankText()
{
    bool bFound = false;
    const int iRank = WholeNumber(StoreNumber("realm_rank", bFound));
    return bFound ? TipFormat(TipText("Realm Rank %d", 2271), iRank) : std::string();
}

// 125 seconds give "2:05".
std::string TimeText(int seconds) { return TipFormat("%d:%02d", seconds / 60, seconds % 60); }

void SetFreeLevelTime(const TooltipSheet& sheet)
{
    const int iMinutes = sheet.freeLevelMs / 60000;
    Tooltip_SetSymbol("time", FreeLevelTime(iMinutes).c_str());
    g_kRemembered.freeLevelMinutes = iMinutes;
}

std::string FileText(int id)
{
    std::string kText = TooltipFileText(id);
    if (id >= kTipKeyFirst && id <= kTipKeyLast) {
        const KeyBinding& kKey = Input().keyBindings[static_cast<size_t>(kKeyActions[id - kTipKeyFirst])];
        kText.append("\n").append(std::string(KeyComboName(kKey.key, kKey.mask)).substr(0, kKeyNameLength));
    }
    return kText;
}

// The text and place of the ids shown beside their control.
std::string ControlText(int id)
{
    TooltipSheet kSheet;
    if (id >= kTipAttributeFirst && id <= kTipAttributeLast)
        return ReadSheet(kSheet) ? AttributeTooltip(kSheet, id - kTipAttributeFirst) : std::string();
    if (id >= kTipResistFirst && id <= kTipResistLast)
        return ReadSheet(kSheet) ? ResistTooltip(kSheet, id - kTipResistFirst) : std::string();
    switch (id) {
    case kTipFreeLevel: return ReadSheet(kSheet) ? FreeLevelTooltip(kSheet.freeLevelState) : std::string();
    case kTipEmpty: return {};
    case kTipChampionLevel: return ChampionText();
    case kTipRealmRank: return RealmRankText();
    default: return FileText(id);
    }
}

// The effect icon of a tooltip id and its seconds left (0 for an effect
// without end); false without the icons or for an empty entry.
struct EffectIcon {
    const ManagedEffectIcons* icons = nullptr;
    int entry = 0;
    int milliseconds = 0;
    int seconds = 0;
};

bool FindEffectIcon(int id, EffectIcon& out)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    out.icons = pkManager ? pkManager->GetEffectIcons() : nullptr;
    out.entry = id - kTipEffectFirst;
    // -1 stands for missing icons. The result tests milliseconds, because -1 / 1000 is 0 and would
    // pass as an endless effect.
    out.milliseconds = out.icons ? out.icons->GetTimeLeft(out.entry, GetTickCount()) : -1;
    out.seconds = out.milliseconds / 1000;
    return out.milliseconds >= 0;
}

// "Fading" for the last seconds, else minutes and seconds.
void SetEffectTime(int seconds)
{
    // The TimeText temporary lives until the call has returned, so its c_str() is valid
    // throughout.
    Tooltip_SetSymbol("time", seconds < kFadingSeconds ? TipText("Fading", 2171) : TimeText(seconds).c_str());
}

// Copies the slot text, adds the countdown line and pins the popup under the icon. The symbol is
// set before the text, because Tooltip_SetText lays the text out with the symbols it finds.
void EnterEffectIcon(int id)
{
    EffectIcon kIcon;
    if (!FindEffectIcon(id, kIcon))
        return;
    std::string kText = BuildSlotTooltip(kEffectSource, kIcon.entry);
    if (kText.empty())
        return;
    int& iRemembered = g_kRemembered.effectSeconds[kIcon.entry];
    // Cleared first, so an endless effect, which reads 0 seconds, looks unchanged to
    // RefreshEffectIcon.
    iRemembered = 0;
    // The "Duration" line when the effect ends within 100 minutes.
    if (kIcon.milliseconds != 0 && kIcon.seconds < kTimerLimitSeconds) {
        kText += "\n";
        kText += kTipGrey;
        kText += TipText("Duration - %time%", 2170);
        SetEffectTime(kIcon.seconds);
        iRemembered = kIcon.seconds;
    }
    Tooltip_SetText(kText.c_str());
    int32_t iX = 0, iY = 0;
    kIcon.icons->GetPosition(iX, iY);
    // Entry 9 is column 2 of row 1: 64 to the right and 32 + 32 = 64 down, the lower edge of its
    // cell.
    PinTooltip({iX + kEffectIconSize * (kIcon.entry % kEffectColumns),
                iY + kEffectIconSize * (kIcon.entry / kEffectColumns) + kEffectIconSize});
}

// Changes only the symbol; Tooltip_SetSymbol marks the text as unbuilt, and the update that called
// this hook lays it out again.
void RefreshEffectIcon(int id)
{
    EffectIcon kIcon;
    if (!FindEffectIcon(id, kIcon) || kIcon.seconds >= kTimerLimitSeconds)
        return;
    int& iRemembered = g_kRemembered.effectSeconds[kIcon.entry];
    if (kIcon.seconds == iRemembered)
        return;
    SetEffectTime(kIcon.seconds);
    iRemembered = kIcon.seconds;
}

ManagedQuickbar* Quickbar(int bar)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? pkManager->GetQuickbar(bar) : nullptr;
}

// Beside quickbar q, at slot k of its page (k < 0: the bar's header).
void PlaceBesideQuickbar(const ManagedQuickbar& bar, int k)
{
    // The popup must already hold its new text, as its width and height decide the side. Without a
    // host a 1024 by 768 screen is assumed.
    InterfaceHost* pkHost = GetInterfaceHost();
    const int iScreenWidth = pkHost ? pkHost->GetScreenWidth() : 1024;
    const int iScreenHeight = pkHost ? pkHost->GetScreenHeight() : 768;
    int32_t iX = 0, iY = 0;
    bar.GetPosition(iX, iY);
    // Beside the bar's slot row: below (or above, at the screen's bottom) a
    // bar whose slots run across, right (or left) of one whose slots run
    // down.
    const bool bAcross = bar.GetOrientation() != ManagedQuickbar::kVertical;
    // Slot 3 starts 34 * 3 + 32 = 134 along the bar; the header sits at the bar's start.
    const int iStep = k < 0 ? 0 : kBarSlotStep * k + kBarSlotStart;
    TooltipPlace kPlace;
    if (!bAcross) {
        kPlace = {iX + kBarIconSpan, iY + iStep};
        if (kPlace.x + Tooltip_GetWidth() > iScreenWidth)
            kPlace.x = iX - Tooltip_GetWidth();
    } else {
        kPlace = {iX + iStep, iY + kBarIconSpan};
        if (kPlace.y + Tooltip_GetHeight() > iScreenHeight)
            kPlace.y = iY - Tooltip_GetHeight();
    }
    PinTooltip(kPlace);
}

struct ModifierText {
    int id;
    const char* english;
};
constexpr ModifierText kModifierTexts[] = {{2166, "Modifier - None"}, {2167, "Modifier - Alt"}, {2168, "Modifier - Ctrl"}};

void EnterQuickbarHeader(int id)
{
    const int n = id - kTipQuickbarFirst + 1;
    const std::string kText = TipFormat(TipText("%sQuickbar %d\n%s", 2169), kTipWhite, n, kTipGrey) +
                              TipText(kModifierTexts[n - 1].english, kModifierTexts[n - 1].id);
    Tooltip_SetText(kText.c_str());
    if (const ManagedQuickbar* pkBar = Quickbar(n - 1))
        PlaceBesideQuickbar(*pkBar, -1);
}

// The bar, its slot record and the slot's cooldown of a slot id; false when
// the bar or slot is missing, the slot is free or the bar is hidden.
struct BarSlot {
    ManagedQuickbar* bar = nullptr;
    const SelectionRecord* record = nullptr;
    int number = 0;
    int seconds = 0;
};

bool FindBarSlot(int id, BarSlot& out)
{
    // Id 10047 is 23 past the first: bar 2, number 3. On page 1 that is record 1 * 10 + 3 = 13.
    const int q = (id - kTipQuickbarSlotFirst) / kSlotsPerBar;
    out.number = (id - kTipQuickbarSlotFirst) % kSlotsPerBar;
    out.bar = Quickbar(q);
    if (!out.bar || out.bar->GetOrientation() == kHiddenBar)
        return false;
    const int iSlot = out.bar->GetPage() * kSlotsPerBar + out.number;
    out.record = out.bar->GetSlot(iSlot);
    if (!out.record || out.record->index < 0)
        return false;
    out.seconds = out.bar->GetSlotTimer(iSlot) / 1000;
    return true;
}

void EnterQuickbarSlot(int id)
{
    BarSlot kSlot;
    if (!FindBarSlot(id, kSlot))
        return;
    // A copy, so the line added below stays out of SlotTooltipText(), which RefreshQuickbarSlot
    // later reads as the plain text.
    std::string kText = BuildSlotTooltip(kSlot.record->kind, kSlot.record->index);
    int& iRemembered = g_kRemembered.quickbarSeconds[id - kTipQuickbarSlotFirst];
    iRemembered = 0;
    if (!kText.empty() && kSlot.seconds != 0 && kSlot.seconds < kTimerLimitSeconds) {
        kText += TipText("\nDisabled - %time%", 2172);
        Tooltip_SetSymbol("time", TimeText(kSlot.seconds).c_str());
        iRemembered = kSlot.seconds;
    }
    // An empty text is set as well: it replaces the previous tooltip and leaves the popup undrawn.
    Tooltip_SetText(kText.c_str());
    PlaceBesideQuickbar(*kSlot.bar, kSlot.number);
}

// Follows the slot's cooldown while the pointer rests on it. A remembered 0 means the "Disabled"
// line is not shown: going from 0 to 8 adds the line, 8 to 7 changes only the symbol, and 1 to 0
// restores the plain text. It relies on the last slot text built being this slot's.
void RefreshQuickbarSlot(int id)
{
    BarSlot kSlot;
    if (!FindBarSlot(id, kSlot) || kSlot.seconds >= kTimerLimitSeconds)
        return;
    int& iRemembered = g_kRemembered.quickbarSeconds[id - kTipQuickbarSlotFirst];
    if (kSlot.seconds == iRemembered)
        return;
    Tooltip_SetSymbol("time", TimeText(kSlot.seconds).c_str());
    if (kSlot.seconds == 0)
        Tooltip_SetText(SlotTooltipText().c_str());
    else if (iRemembered == 0)
        Tooltip_SetText((SlotTooltipText() + TipText("\nDisabled - %time%", 2172)).c_str());
    iRemembered = kSlot.seconds;
}

// The text comes first, because the placement beside the window needs the popup's width. The drag
// hint is added only to a slot that has a name.
void EnterListSlot(int source, int index, int windowId)
{
    std::string kText = BuildSlotTooltip(source, index);
    if (!kText.empty())
        kText += TipText("\nClick to drag to the quickbar.", 2302);
    Tooltip_SetText(kText.c_str());
    InterfaceManager* pkManager = InterfaceManager::Current();
    PinTooltip(PlaceTooltipBesideWindow(pkManager ? pkManager->FindWindowById(windowId) : nullptr));
}

// The inventory slot a doll position of the character panel shows: the
// item's tooltip beside the panel (left, or right where the left has no
// room), level with the position's cell.
void EnterStatsSlot(int id)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    auto* pkStats = pkManager ? dynamic_cast<StatsWindow*>(pkManager->GetWindowByIndex(kWindowStats)) : nullptr;
    if (!pkStats)
        return;
    const int iPosition = id - kStatsTooltipFirst;
    const int iSlot = pkStats->DollSlotAt(iPosition);
    // A position without an item gets an empty text, which the popup does not draw.
    Tooltip_SetText(iSlot >= 0 ? BuildSlotTooltip(kInventorySource, iSlot).c_str() : "");
    int32_t iX = 0, iY = 0;
    pkStats->GetPosition(iX, iY);
    TooltipPlace kPlace{iX - Tooltip_GetWidth(), iY + StatsTooltipRegion(iPosition).top};
    if (kPlace.x < 0)
        kPlace.x = iX + pkStats->width;
    PinTooltip(kPlace);
}

}  // namespace

void SetTooltipSheetSource(bool (*read)(TooltipSheet& out)) { g_pfnReadSheet = read; }

// Ids outside the ranges tested here are treated as tooltips of a control or region.
// Tooltip_SetActive calls this before it records the new id, so Tooltip_GetHover still gives the
// old one.
void BuildTooltipOnEnter(int id, void* context)
{
    if (!InterfaceManager::Current())
        return;
    if (id >= kTipEffectFirst && id <= kTipEffectLast)
        return EnterEffectIcon(id);
    if (id >= kTipQuickbarFirst && id <= kTipQuickbarLast)
        return EnterQuickbarHeader(id);
    if (id >= kTipQuickbarSlotFirst && id <= kTipQuickbarSlotLast)
        return EnterQuickbarSlot(id);
    if (id >= kStatsTooltipFirst && id <= kStatsTooltipLast)
        return EnterStatsSlot(id);
    if (id >= kTipAbilityListFirst && id <= kTipAbilityListLast)
        return EnterListSlot(kAbilitySource, id - kTipAbilityListFirst, kAbilityListWindow);
    if (id >= kTipStyleListFirst && id <= kTipStyleListLast)
        return EnterListSlot(kStyleSource, id - kTipStyleListFirst, kStyleListWindow);
    Tooltip_SetText(ControlText(id).c_str());
    TooltipSheet kSheet;
    // The symbol comes after the text here; it marks the text unbuilt, so the popup's next update
    // lays it out with the time.
    if (id == kTipFreeLevel && ReadSheet(kSheet) && (kSheet.freeLevelState == 3 || kSheet.freeLevelState == 4))
        SetFreeLevelTime(kSheet);
    // The context must be a UIControl or null. Regions found by Tooltip_HitTest pass null, and the
    // popup then follows the pointer.
    PinTooltip(PlaceTooltipBesideControl(static_cast<const UIControl*>(context), kBesideMode));
}

void RefreshTooltipOnHover(int id, void*)
{
    if (!InterfaceManager::Current())
        return;
    if (id >= kTipEffectFirst && id <= kTipEffectLast)
        return RefreshEffectIcon(id);
    if (id >= kTipQuickbarSlotFirst && id <= kTipQuickbarSlotLast)
        return RefreshQuickbarSlot(id);
    TooltipSheet kSheet;
    // Compared in whole minutes, so 125000 ms and 121000 ms, both 2, cause no new layout.
    if (id == kTipFreeLevel && ReadSheet(kSheet) && (kSheet.freeLevelState == 3 || kSheet.freeLevelState == 4) &&
        kSheet.freeLevelMs / 60000 != g_kRemembered.freeLevelMinutes)
        SetFreeLevelTime(kSheet);
}

// The popup calls this when the pointer passes from one tooltip to another, before the new one is
// built, so a "time" value does not carry over into it.
void ClearTooltipOnLeave(int, void*)
{
    if (InterfaceManager::Current())
        Tooltip_ClearSymbols();
}
