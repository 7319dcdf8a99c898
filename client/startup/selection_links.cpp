#include "client/startup/selection_links.h"

#include <cstdio>

#include "client/messages/use_request_messages.h"
#include "client/state/records/ability_list_accessors.h"
#include "client/state/records/ability_lists.h"
#include "client/state/records/inventory_table.h"
#include "game/play/input/interface_hooks.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/windows/quickbar/quickbar_use.h"
#include "ui/windows/trade/selection_actions.h"
#include "ui/windows/trade/selection_lookups.h"

namespace {

constexpr int kSpellListKind = 2;
constexpr int kFirstInventoryPlace = 40;
constexpr int kInventoryPlaces = 40;

// A spell-line place (line index / 100, place index % 100); a spell is
// remembered for the spell-use request.
int SpellPlace(int index, char* name, int size) {
    if (index < 0) return kSpellPlaceEmpty;
    const LineEntry* entry = GetLineSkillInfo(index % 100, index / 100);
    if (entry == nullptr) return kSpellPlaceEmpty;
    if (entry->listKind != kSpellListKind) return kSpellPlaceAbility;
    GetLineSkillEntry(index % 100, index / 100);
    std::snprintf(name, static_cast<std::size_t>(size), "%s", entry->name);
    return kSpellPlaceSpell;
}

// The skills list (slot kind 2), the style list (12), the ability lines
// (13 and the readied icons' abilities), the specialisations (14).
bool ListEntry(int slotKind, int index) {
    switch (slotKind) {
    case kSlotSpells: return GetNthSkillKind156(index);
    case kSlotSpellLines: return GetNthSkillKind34(index);
    case kSlotReadied:
    case kSlotStyleLines: return GetSkillKind2ForIndex(index);
    case kSlotAbilities: return GetNthSkillEntry(index);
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
