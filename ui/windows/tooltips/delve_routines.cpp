#include "ui/windows/tooltips/delve_routines.h"

#include "ui/framework/core/ui_events.h"
#include "ui/manager/calls/ifm_list_mode.h"
#include "ui/windows/character/stats_window_entries.h"
#include "ui/windows/tooltips/ability_lines.h"
#include "ui/windows/tooltips/slot_sources.h"

namespace {

constexpr int kLineListKind = 2;
constexpr int kSpellListMode = 4;

DelvedSlot g_kLastDelved;

int PlayerLevel()
{
    const SlotSources& kSources = GetSlotSources();
    return kSources.playerLevel ? kSources.playerLevel() : 0;
}

void FormatItemDelve(const DelveItem& item)
{
    DelveText kText;
    ComposeItemDelve(kText, item, PlayerLevel());
    ShowDelveText(kText, item.icon);
}

void FormatAbilityDelve(const ListedAbility& ability)
{
    const SlotSources& kSources = GetSlotSources();
    const char* pcRequired = ability.requirement > kRequirementStyleBase && kSources.styleName
                                 ? kSources.styleName(ability.requirement - kRequirementStyleBase)
                                 : nullptr;
    DelveText kText;
    ComposeAbilityLines(kText, ability, kDelveAbilityLayout, pcRequired);
    ShowDelveText(kText, ability.icon);
}

}  // namespace

DelvedSlot& LastDelvedSlot() { return g_kLastDelved; }

void DelveConcentrationEffect(const UIEvent& event)
{
    g_kLastDelved = {event.param1, kDelvedConcentration};
    ConcentrationEntry kEntry;
    if (!ReadSource(GetSlotSources().concentration, event.param1, kEntry))
        return;
    DelveText kText;
    ComposeConcentrationDelve(kText, kEntry.name, kEntry.points, kEntry.target);
    ShowDelveText(kText, kEntry.icon);
}

void DelveInventoryItem(const UIEvent& event)
{
    g_kLastDelved = {event.param2, kDelvedInventory};
    DelveItem kItem;
    if (!ReadSource(GetSlotSources().inventoryEntry, event.param2, kItem))
        return;
    kItem.condition = kItem.durability = kItem.quality = kItem.bonus = 0;
    FormatItemDelve(kItem);
}

void DelvePagedItem(const UIEvent& event)
{
    g_kLastDelved = {event.param2, kDelvedInventoryPage};
    const SlotSources& kSources = GetSlotSources();
    const int iBase = kSources.inventoryPageBase ? kSources.inventoryPageBase() : 0;
    DelveItem kItem;
    if (ReadSource(kSources.inventoryItem, iBase + event.param2, kItem))
        FormatItemDelve(kItem);
}

void DelveStatsEntry(const UIEvent& event)
{
    g_kLastDelved = {event.param2, kDelvedStatsEntry};
    int iListKind = 0, iIndex = 0;
    if (!StatsWindowEntry(event.param2 / 100, event.param2 % 100, iListKind, iIndex))
        return;
    const SlotSources& kSources = GetSlotSources();
    ListedAbility kEntry;
    DelveText kText;
    if (iListKind == kLineListKind) {
        if (!ReadSource(kSources.lineEntry, iListKind, iIndex, kEntry))
            return;
        ComposeLevelDelve(kText, kEntry.level, kEntry.name);
        ShowDelveText(kText, kEntry.icon);
        return;
    }
    if (!ReadSource(kSources.spell, iListKind, iIndex, kEntry))
        return;
    ComposeAbilityLines(kText, kEntry, kDelveSpellLayout, nullptr);
    IFM_SetListMode(kSpellListMode, 0);
    ShowDelveText(kText, kEntry.icon);
}

void DelveListedAbility(const UIEvent& event)
{
    g_kLastDelved = {event.param1, kDelvedStatsAbility};
    ListedAbility kEntry;
    if (ReadSource(GetSlotSources().statsAbility, event.param2, kEntry))
        FormatAbilityDelve(kEntry);
}

void DelveAbility(const UIEvent& event)
{
    g_kLastDelved = {event.param2, kDelvedAbilityList};
    ListedAbility kEntry;
    if (ReadSource(GetSlotSources().ability, event.param2, kEntry))
        FormatAbilityDelve(kEntry);
}
