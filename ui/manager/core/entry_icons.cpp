/*
 * Finds the icon a quick-bar slot shows when it holds something from the player's own tables.
 * EntryIcon picks the source by drag kind: the trade list in the data store, the window factory's
 * recipe callback, or the records of the character sheet. Each lookup answers -1 when it finds
 * nothing. RefreshEntryIcons runs this over the quick bars and rebinds the slots that got an icon,
 * so it can be repeated after the tables change.
 */
#include "ui/manager/core/entry_icons.h"

#include <cstdint>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/manager/records/sheet_tables.h"
#include "util/text_table/list_model.h"

namespace {

// The index must not be negative, which EntryIcon ensures; the lambdas below test the upper bounds
// alone.
int SheetEntryIcon(const SheetTables& kSheet, int iKind, int iIndex)
{
    const auto listIcon = [iIndex](const auto& kRecords, int iCount) {
        if (iIndex >= iCount)
            return -1;
        const std::uint8_t* pucRecord = kRecords.data() + iIndex * kListRecordSize;
        return HasName(pucRecord) ? RecordInt(pucRecord, kListRecordIcon) : -1;
    };
    const auto lineIcon = [iIndex](const auto& kLines, int iCount) {
        const int iLine = iIndex / 100;
        const int iEntry = iIndex % 100;
        if (iLine >= iCount || iEntry >= kEntriesPerLine)
            return -1;
        const std::uint8_t* pucRecord = LineEntryAt(kLines.data() + iLine * kLineSize, iEntry);
        // The mask keeps the stored 16 bits as a value from 0 to 65535, so a high icon number
        // cannot come out negative and pass for a missing entry.
        return HasName(pucRecord) ? static_cast<int>(RecordShort(pucRecord, kEntryIcon) & 0xFFFF) : -1;
    };
    switch (iKind) {
    case InterfaceManager::kDragKindAbility:
        return listIcon(kSheet.abilities, kAbilityRecords);
    case InterfaceManager::kDragKindSpecialization:
        return listIcon(kSheet.specializations, kSpecializationRecords);
    case InterfaceManager::kDragKindSpell:
        return lineIcon(kSheet.spellLines, kSpellLines);
    case InterfaceManager::kDragKindStyle:
        return lineIcon(kSheet.combatStyles, kCombatStyleLines);
    default:
        return -1;
    }
}

int TradeSkillIcon(InterfaceManager& kManager, int iSkill)
{
    InterfaceDataStore* pkStore = kManager.GetDataStore();
    ListModel* pkTrades = pkStore ? pkStore->FindList("stats_trades") : nullptr;
    ListCellData kCell;
    // Without a data store or list the loop does not start and the answer is -1. The cell is
    // reused from row to row, so its fields count only after GetCell has succeeded.
    for (int iRow = 0; pkTrades && iRow < pkTrades->RowCount(); ++iRow)
        if (pkTrades->GetCell(kCell, iRow, 0) && kCell.iconId >= 0 && kCell.value == iSkill)
            return kCell.iconId;
    return -1;
}

// The recipe item a recipe number names: its icon and the object index its
// quick-bar slot is used with; false without such an item.
bool RecipeEntry(int iRecipe, int& iIcon, int& iObjectIndex)
{
    // The window factory may leave this callback unset; recipes then have no icon.
    const auto recipeEntry = GetWindowFactory().recipeEntry;
    return recipeEntry && recipeEntry(iRecipe, iIcon, iObjectIndex);
}

}  // namespace

int EntryIcon(InterfaceManager& kManager, int iKind, int iValue)
{
    if (iValue < 0)
        return -1;
    if (iKind == kDragKindTradeSkill)
        return TradeSkillIcon(kManager, iValue);
    if (iKind == kDragKindRecipe) {
        int iIcon = -1;
        int iObjectIndex = 0;
        return RecipeEntry(iValue, iIcon, iObjectIndex) ? iIcon : -1;
    }
    return SheetEntryIcon(kManager.Sheet(), iKind, iValue);
}

void RefreshEntryIcons(InterfaceManager& kManager)
{
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        ManagedQuickbar* pkBar = kManager.GetQuickbar(iBar);
        for (int iSlot = 0; pkBar && iSlot < ManagedQuickbar::kSlots; ++iSlot) {
            // Taken as a copy, so the values passed to BindSlot do not depend on the slot being
            // rebound.
            const SelectionRecord kRecord = *pkBar->GetSlot(iSlot);
            const int iIcon = EntryIcon(kManager, kRecord.kind, kRecord.index);
            if (iIcon >= 0)
                pkBar->BindSlot(iSlot, kRecord.kind, kRecord.index, kRecord.value, iIcon, "");
        }
    }
}

int QuickbarUseIndex(int iKind, int iIndex)
{
    if (iKind != kDragKindRecipe)
        return iIndex;
    int iIcon = -1;
    int iObjectIndex = 0;
    return RecipeEntry(iIndex, iIcon, iObjectIndex) ? iObjectIndex : 0;
}
