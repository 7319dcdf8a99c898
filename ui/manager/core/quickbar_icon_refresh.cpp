#include <algorithm>
#include <initializer_list>

#include "ui/manager/core/entry_icons.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/manager_hooks.h"

namespace {

// The second drag kind of an inventory item; its slots show the item as the
// inventory's do.
constexpr int kDragKindListedItem = 22;

// Gives every quick-bar slot of the kinds the icon its entry has now; a slot
// whose entry is gone (icon -1) is cleared.
template <class IconOf>
void RefreshSlotIcons(InterfaceManager& kManager, std::initializer_list<int> kKinds, IconOf iconOf)
{
    for (int iBar = 0; iBar < kQuickbars; ++iBar) {
        ManagedQuickbar* pkBar = kManager.GetQuickbar(iBar);
        for (int iSlot = 0; pkBar != nullptr && iSlot < ManagedQuickbar::kSlots; ++iSlot) {
            const SelectionRecord kRecord = *pkBar->GetSlot(iSlot);
            if (std::find(kKinds.begin(), kKinds.end(), kRecord.kind) == kKinds.end())
                continue;
            const int iIcon = iconOf(kRecord);
            if (iIcon >= 0)
                pkBar->BindSlot(iSlot, kRecord.kind, kRecord.index, kRecord.value, iIcon, "");
            else
                pkBar->ClearSlot(iSlot);
        }
    }
}

}  // namespace

void InterfaceManager::RefreshQuickbarItemIcons()
{
    // Without the client's item look-up the slots keep what they show.
    const auto itemModel = GetManagerHooks().itemModel;
    if (!itemModel)
        return;
    RefreshSlotIcons(*this, {kDragKindItem, kDragKindListedItem}, [itemModel](const SelectionRecord& kRecord) {
        return kRecord.index >= 0 ? itemModel(kRecord.index % kItemIndexUnit) : -1;
    });
}

void InterfaceManager::RefreshQuickbarSpellIcons()
{
    RefreshSlotIcons(*this, {kDragKindSpell, kDragKindStyle},
                     [this](const SelectionRecord& kRecord) { return EntryIcon(*this, kRecord.kind, kRecord.index); });
}
