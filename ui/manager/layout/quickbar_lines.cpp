/*
 * Writes a quick bar's section of the layout file, cleaning each label so that its commas cannot
 * shift the extra value behind it.
 */
#include "ui/manager/layout/quickbar_lines.h"

#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/manager_hooks.h"

namespace {

constexpr int kItemUseUnit = 1000;

int ExtraValue(const SelectionRecord& kSlot)
{
    const ManagerHooks& kHooks = GetManagerHooks();
    if (kSlot.kind != InterfaceManager::kDragKindItem || kSlot.value < kItemUseUnit || !kHooks.itemModel)
        return -1;
    // The value 3007 asks for item 7, the remainder after whole thousands.
    return kHooks.itemModel(kSlot.value % kItemUseUnit);
}

}  // namespace

std::string LayoutFieldText(const std::string& kText)
{
    std::string kField = kText;
    for (char& c : kField)
        if (c == ',' || c == '\n' || c == '\r')
            c = ' ';
    return kField;
}

void WriteQuickbarHotkeys(std::FILE* pkFile, const char* pcSection, ManagedQuickbar& kBar)
{
    // The reader takes 10 as the full slot numbering, not the 64 slots of an eight-wide bar.
    std::fprintf(pkFile, "[%s]\nGroupSize=10\n", pcSection);
    for (int iSlot = 0; iSlot < ManagedQuickbar::kSlots; ++iSlot) {
        const SelectionRecord* pkSlot = kBar.GetSlot(iSlot);
        if (!pkSlot || pkSlot->kind == -1 || pkSlot->index == -1)
            continue;
        std::fprintf(pkFile, "Hotkey_%d=%d,%d,%s,%d\n", iSlot, pkSlot->kind, pkSlot->value,
                     LayoutFieldText(kBar.GetSlotDisplayName(iSlot)).c_str(), ExtraValue(*pkSlot));
    }
}
