#include "client/startup/selection_links.h"

#include <cstdio>

#include "client/messages/use_request_messages.h"
#include "client/state/records/ability_list_accessors.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/inventory_table.h"
#include "game/play/input/interface_hooks.h"
#include "ui/manager/calls/ifm_character_items.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_lists.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/quickbar/quickbar_use.h"
#include "ui/windows/trade/selection_lookups.h"

namespace {

constexpr int kSpellListKind = 2;
constexpr int kFirstInventoryPlace = 40;
constexpr int kInventoryPlaces = 40;

constexpr int kStyleListKind = 1;

// The list kind of an entry of the interface's spell-line table (line x 100
// + entry), with its line and place in the player's own tables; 0 without
// an interface.
int SpellLineEntry(int index, int* line, int* place) {
    int kind = 0;
    if (InterfaceManager::Current() != nullptr) IFM_GetLineEntryValues(index, &kind, line, place);
    return kind;
}

// A place of the interface's spell-line table (what a spell icon of the
// quick bars names): a spell of the player's spell lines, remembered for the
// spell-use request, or a style.
int SpellPlace(int index, char* name, int size) {
    int line = 0;
    int place = 0;
    const int kind = SpellLineEntry(index, &line, &place);
    if (kind == kStyleListKind) return kSpellPlaceAbility;
    const LineEntry* entry = kind == kSpellListKind ? GetLineSkillEntry(place, line) : nullptr;
    if (entry == nullptr) return kSpellPlaceEmpty;
    std::snprintf(name, static_cast<std::size_t>(size), "%s", entry->name);
    return kSpellPlaceSpell;
}

// A style of the spell-line table, by its place among the styles.
bool ReadiedStyle(int index) {
    int line = 0;
    int place = 0;
    return SpellLineEntry(index, &line, &place) == kStyleListKind && GetNthSkillKind34(place);
}

// The skills list (slot kind 2), the style list (12), the ability lines
// (13), the specialisations (14), a readied style (3).
bool ListEntry(int slotKind, int index) {
    switch (slotKind) {
    case kListSlotSkills: return GetNthSkillKind156(index);
    case kListSlotStyles: return GetNthSkillKind34(index);
    case kListSlotReadied: return ReadiedStyle(index);
    case kListSlotAbilityLines: return GetSkillKind2ForIndex(index);
    case kListSlotSpecialisations: return GetNthSkillEntry(index);
    default: return false;
    }
}

int FreeInventoryPlace() {
    for (int place = 0; place < kInventoryPlaces; ++place)
        if (Inventory().inventory[kFirstInventoryPlace + place].name[0] == '\0') return place;
    return -1;
}

}  // namespace

void ConnectSelectionLinks() {
    SelectionLookups& tables = SelectionTables();
    tables.spellPlace = SpellPlace;
    tables.listEntry = ListEntry;
    tables.sendSpellUse = [] { SendMsg125(Lists().chosenPosition, Lists().chosenKind); };
    tables.sendAbilityUse = [] { SendMsg187(Lists().chosenPosition, Lists().chosenKind); };
    tables.sendAbilityListUse = SendMsg237;
    tables.freeInventoryPlace = FreeInventoryPlace;

    InterfaceHooks& ui = Interface();
    ui.useQuickbarSlot = UseQuickbarKey;
    ui.showQuickbarBank = IFM_CallWindowSlot;
    ui.clearSelection = IFM_ClearScreenSelection;
}
