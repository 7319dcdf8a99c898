#pragma once

struct TooltipSheet;

// What the tooltip popup says for each tooltip id and where it stands: the
// three hooks the interface installs in the popup. Each returns at once
// without an interface.
void BuildTooltipOnEnter(int id, void* context);
void RefreshTooltipOnHover(int id, void* context);
void ClearTooltipOnLeave(int id, void* context);

// The character values of the attribute, resist and free-level tooltips,
// installed by their owner; none leaves those tooltips empty.
void SetTooltipSheetSource(bool (*read)(TooltipSheet& out));

// Tooltip ids.
enum TooltipId : int {
    kTipAttributeFirst = 1,
    kTipAttributeLast = 8,
    kTipResistFirst = 9,
    kTipResistLast = 17,
    kTipKeyFirst = 18,
    kTipKeyLast = 23,
    kTipFreeLevel = 32,
    kTipEmpty = 33,
    kTipChampionLevel = 36,
    kTipRealmRank = 37,
    kTipEffectFirst = 10000,
    kTipEffectLast = 10020,
    kTipQuickbarFirst = 10021,
    kTipQuickbarLast = 10023,
    kTipQuickbarSlotFirst = 10024,
    kTipQuickbarSlotLast = 10053,
    kTipAbilityListFirst = 10183,
    kTipAbilityListLast = 11682,
    kTipStyleListFirst = 11684,
    kTipStyleListLast = 12183,
};
