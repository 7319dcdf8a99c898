/*
 * Adapts the client's inventory, trade, ability, style and spell-line tables to the plain records
 * that tooltips and examine texts read. Item lookups end in ItemRecordToDelveItem, while list
 * lookups mostly pass through Listed, which rejects missing and unnamed entries. The lookups that
 * fill a record report success as a bool, and their output counts only when that is true.
 * ConnectSlotSources registers them all, with the character sheet going through a setter of its
 * own.
 */
#include "client/startup/slot_source_links.h"

#include <algorithm>
#include <cstdio>

#include "client/state/records/ability_list_accessors.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/inventory_table.h"
#include "client/state/records/item_accessors.h"
#include "game/state/player/own_object.h"
#include "game/state/records/record_accessors.h"
#include "game/world/tables/record_icons.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/windows/character/character_sheet.h"
#include "ui/windows/tooltips/sheet_tooltips.h"
#include "ui/windows/tooltips/slot_sources.h"
#include "ui/windows/tooltips/tooltip_hooks.h"

namespace {

// Slot kinds whose items the tooltips ask for.
constexpr int kKindInventory = 4;
constexpr int kKindInventoryAlt = 5;
constexpr int kKindPositionItem = 20;
constexpr int kKindVaultPage = 27;
constexpr int kPositionItemFirst = 40;
// List kinds of the spells page's entries.
constexpr int kStyleLineKind = 1;
constexpr int kSpellLineKind = 2;

// The interface's item slots name inventory slots with the worn range up to
// interface slot 27.
constexpr int kLastHeldSlot = 27;

int InventorySlotOf(int slot) { return InventorySlot(slot, kLastHeldSlot); }

// Takes a slot of the inventory table itself, already translated from interface numbering. An
// out-of-range slot or a record without a name gives false and leaves the output as it was.
bool InventoryDelveItem(int inventorySlot, DelveItem& out) {
    if (inventorySlot < 0 || inventorySlot >= kInventorySlots) return false;
    const ItemRecord& record = Inventory().inventory[inventorySlot];
    if (record.name[0] == '\0') return false;
    ItemRecordToDelveItem(record, out);
    return true;
}

bool InventoryItem(int slot, DelveItem& out) { return InventoryDelveItem(InventorySlotOf(slot), out); }

// The inventory list's entries carry no condition.
bool InventoryEntry(int slot, DelveItem& out) {
    // The conversion fills all four condition values from the record, so they can be cleared only
    // after it has run.
    if (!InventoryItem(slot, out)) return false;
    out.condition = out.durability = out.quality = out.bonus = 0;
    return true;
}

// Builds a temporary record so that trade items take the same conversion as inventory items. It
// always returns true, which lets KindItem chain it behind the lookup.
bool StatsDelveItem(const ItemStats& stats, DelveItem& out) {
    ItemRecord record;
    record.objectRow = stats.model;
    std::copy_n(stats.values, kItemStatValues, record.values);
    std::snprintf(record.name, sizeof record.name, "%s", stats.name);
    ItemRecordToDelveItem(record, out);
    // The conversion has just looked up an icon as if the model were an objects-table row. The
    // stats already hold the model itself, so it replaces that result.
    out.icon = stats.model;
    return true;
}

bool KindItem(int kind, int index, DelveItem& out) {
    switch (kind) {
    case kKindInventory:
    case kKindInventoryAlt: return InventoryItem(index, out);
    // Vault places count from the first slot of the page shown and skip the interface slot
    // translation: with a first slot of 200, index 3 reads inventory slot 203.
    case kKindVaultPage: return InventoryDelveItem(IFM_GetVaultFirstSlot() + index, out);
    // Trade positions start at 40, so index 2 asks for the stats of position 42.
    case kKindPositionItem: {
        ItemStats stats;
        return GetTradeItemStats(kPositionItemFirst + index, stats) && StatsDelveItem(stats, out);
    }
    default: return false;
    }
}

// The output is a reference to an array, so sizeof gives the full line size and not that of a
// pointer. Use 1 picks the first effect text and any other number the second.
bool ItemUseName(int slot, int use, char (&out)[kDelveLineSize]) {
    const int inventorySlot = InventorySlotOf(slot);
    if (inventorySlot < 0) return false;
    const ItemRecord& record = Inventory().inventory[inventorySlot];
    const char* name = use == 1 ? record.firstEffectText : record.secondEffectText;
    // An empty slot and an item without that effect both count as having no name to show.
    if (record.name[0] == '\0' || name[0] == '\0') return false;
    std::snprintf(out, sizeof out, "%s", name);
    return true;
}

bool Effect(int index, EffectEntry& out) {
    ListEntryInfo info;
    if (!GetAbilityEntry(index, info) || info.name[0] == '\0') return false;
    std::snprintf(out.name, sizeof out.name, "%s", info.name);
    out.icon = info.icon;
    out.kind = kEffectPlain;
    return true;
}

// The player's list entries as the descriptions read them: values 1 to 4
// are the level, the kind, the requirement and the opening code.
bool Listed(bool found, const ListEntryInfo& info, ListedAbility& out) {
    // The output is untouched on failure. On success it is reset first, so nothing of an earlier
    // entry remains.
    if (!found || info.name[0] == '\0') return false;
    out = ListedAbility{};
    std::snprintf(out.name, sizeof out.name, "%s", info.name);
    out.icon = info.icon;
    out.level = info.values[0];
    out.kind = info.values[1];
    out.requirement = info.values[2];
    out.opening = info.values[3];
    return true;
}

bool SkillListEntry(int index, ListedAbility& out) {
    ListEntryInfo info;
    // The info is passed by reference, so Listed reads it after the lookup has filled it, whatever
    // order the arguments are evaluated in.
    return Listed(GetNthSkillKind156Entry(index, info), info, out);
}

// The combat window's entries by their entry number: ability line x 100 +
// place.
bool StatsAbilityEntry(int index, ListedAbility& out) {
    ListEntryInfo info;
    return Listed(GetAbilityLineEntry(index, info), info, out);
}

bool StyleEntry(int index, ListedAbility& out) {
    ListEntryInfo info;
    return Listed(GetNthStyleEntry(index, info), info, out);
}

// The spells page's style entries by their running number over the styles.
bool SpellEntry(int listKind, int index, ListedAbility& out) {
    // Only the style kind is answered here; entries of the spell lines are found by key through
    // LineEntryOf.
    return listKind == kStyleLineKind && StyleEntry(index, out);
}

// An entry of the spell lines (list kind 2) or of the combat style lines,
// by its entry key: line index / 100, place index % 100.
bool LineEntryOf(int listKind, int index, ListedAbility& out) {
    // A negative key would give a negative place and line from the division below.
    if (index < 0) return false;
    if (listKind == kSpellLineKind) {
        const LineEntry* entry = GetLineSkillInfo(index % 100, index / 100);
        if (entry == nullptr) return false;
        out = ListedAbility{};
        std::snprintf(out.name, sizeof out.name, "%s", entry->name);
        out.icon = entry->icon;
        // Spell lines supply the level from the entry's order. They set no requirement or opening,
        // which keep their reset values.
        out.level = entry->order;
        out.kind = entry->listKind;
        return true;
    }
    // The other kinds pass the key on undivided, as the combat window's lookup does.
    ListEntryInfo info;
    return Listed(GetAbilityLineEntry(index, info), info, out);
}

// Styles are numbered from 1 here, so 1 reads entry 0. The text lives in a static record that
// later calls reuse, so a caller must copy it before asking for another name.
const char* StyleName(int n) {
    static ListEntryInfo s_info;
    return n >= 1 && GetNthStyleEntry(n - 1, s_info) ? s_info.name : nullptr;
}

bool ReadSheet(TooltipSheet& out) {
    const CharacterSheet& sheet = Sheet();
    for (int i = 0; i < kTooltipAttributes; ++i) {
        const SheetRow& row = sheet.attributes[i];
        out.attributes[i] = {row.total, row.buff, row.otherBonus, row.itemBonus, row.itemCap, row.extraBonus};
    }
    for (int i = 0; i < kTooltipResists; ++i) {
        const SheetRow& row = sheet.resists[i];
        // The braces fill fields by position, so their order must follow the tooltip's row.
        // Resists differ from attributes: the second value is a fixed 0 and the buff comes third.
        out.resists[i] = {row.total, 0, row.buff, row.itemBonus, row.itemCap};
    }
    return true;
}

}  // namespace

void ItemRecordToDelveItem(const ItemRecord& record, DelveItem& out) {
    // Starting from a fresh item keeps values of a previously shown one out of the fields not set
    // below.
    out = DelveItem{};
    std::snprintf(out.name, sizeof out.name, "%s", record.name);
    out.icon = GetObjectModel(record.objectRow);
    out.level = record.values[0];
    out.b = record.values[1];
    out.e = record.values[2];
    out.flags = record.values[3];
    out.typeByte = record.values[4];
    out.weight = record.values[5];
    // The indexes here count from 0, and values[6] is not carried over, hence the step from 5 to
    // 7.
    out.durability = record.values[7];
    out.condition = record.values[8];
    out.quality = record.values[9];
    out.bonus = record.values[10];
}

void ConnectSlotSources() {
    SlotSources sources;
    sources.playerLevel = PlayerLevel;
    sources.inventoryPageBase = IFM_GetVaultFirstSlot;
    sources.inventoryEntry = InventoryEntry;
    sources.inventoryItem = InventoryItem;
    sources.kindItem = KindItem;
    sources.itemUseName = ItemUseName;
    sources.effect = Effect;
    sources.ability = SkillListEntry;
    sources.statsAbility = StatsAbilityEntry;
    sources.style = StyleEntry;
    sources.spell = SpellEntry;
    sources.lineEntry = LineEntryOf;
    sources.styleName = StyleName;
    sources.spellIcon = SpellRowIcon;
    // A missing macro becomes an empty text, so the tooltips never receive null from this source.
    sources.macroText = [](int index) -> const char* {
        const char* text = IFM_GetMacroText(index);
        return text != nullptr ? text : "";
    };
    SetSlotSources(sources);
    SetTooltipSheetSource(ReadSheet);
}
