#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"

void InterfaceManager::RefreshQuickbarItemIcons()
{
    // provisional: the full version re-reads, on all three bars, the icon of every slot bound to an item (drag
    // kinds 9 and 22) from the item it names and clears a slot whose item is gone; the quick bars take no item
    // icons yet, so their item slots keep what they show
}

void InterfaceManager::RefreshQuickbarSpellIcons()
{
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        ManagedQuickbar* pkBar = GetQuickbar(iBar);
        for (int iSlot = 0; pkBar != nullptr && iSlot < ManagedQuickbar::kSlots; ++iSlot) {
            const SelectionRecord kRecord = *pkBar->GetSlot(iSlot);
            if (kRecord.kind != kDragKindSpell && kRecord.kind != kDragKindStyle)
                continue;
            const int iIcon = EntryIcon(*this, kRecord.kind, kRecord.index);
            if (iIcon >= 0)
                pkBar->BindSlot(iSlot, kRecord.kind, kRecord.index, kRecord.value, iIcon, "");
            else
                pkBar->ClearSlot(iSlot);
        }
    }
}
