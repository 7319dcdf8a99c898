#include "ui/manager/calls/ifm_items.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "ui/framework/core/control_lookup.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/widgets/control_types.h"
#include "ui/framework/widgets/label.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_emblem.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/mouse/mouse_codes.h"

InterfaceItemCalls& RecordedInterfaceItemCalls() {
    static InterfaceItemCalls calls;
    return calls;
}

namespace {

void (*gPaintItemList)(ItemList) = nullptr;
int gHeldWeaponMode = 0;

void PaintItemList(ItemList list) {
    if (gPaintItemList != nullptr) gPaintItemList(list);
}

void CopyText(char (&out)[kItemLineNameSize], const char* text) {
    std::snprintf(out, sizeof out, "%s", text != nullptr ? text : "");
}

}  // namespace

int IFM_GetDraggedObject(int* kind) {
    InterfaceManager* manager = InterfaceManager::Current();
    // Without an interface the recorded drag stands in, for the callers' tests.
    if (manager == nullptr) {
        if (kind != nullptr) *kind = RecordedInterfaceItemCalls().dragKind;
        return RecordedInterfaceItemCalls().dragSlot;
    }
    const DragIcon* icon = manager->GetDragIcon();
    if (icon == nullptr || icon->selection.index == -1) {
        if (kind != nullptr) *kind = 0;
        return -1;
    }
    if (kind != nullptr) *kind = IFM_DragKindToSlotKind(icon->selection.kind);
    return icon->selection.index;
}

void IFM_SetModalFlag(int value) {
    RecordedInterfaceItemCalls().modalFlag = value;
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->modalFlag = value;
}

void IFM_CancelDrag() {
    InterfaceItemCalls& calls = RecordedInterfaceItemCalls();
    ++calls.dragCancels;
    calls.dragSlot = 0;
    calls.dragKind = -1;
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->CancelDrag(kSelectionDrag);
}

// The quick bars' item slots follow the two items to their new slots.
void IFM_SetSwappedSlots(int a, int b) {
    RecordedInterfaceItemCalls().swappedA = a;
    RecordedInterfaceItemCalls().swappedB = b;
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SwapQuickbarItemSlots(a, b);
}

void IFM_SetItemListPainter(void (*paint)(ItemList list)) { gPaintItemList = paint; }

void IFM_RefreshItemList(ItemList list) {
    ++RecordedInterfaceItemCalls().listRefreshes[static_cast<int>(list)];
    PaintItemList(list);
}

void IFM_RepaintInventoryLists() {
    PaintItemList(ItemList::Worn);
    PaintItemList(ItemList::Backpack);
}

void IFM_SetHeldWeaponMode(int mode) {
    const int previous = gHeldWeaponMode;
    RecordedInterfaceItemCalls().heldWeaponMode = mode;
    gHeldWeaponMode = mode;
    if (mode != previous) PaintItemList(ItemList::Worn);
}

int IFM_GetHeldWeaponMode() { return gHeldWeaponMode; }

void IFM_SetVaultWindowLabel(const char* title) {
    CopyText(RecordedInterfaceItemCalls().vaultTitle, title);
    InterfaceManager* manager = InterfaceManager::Current();
    const UIWindowBase* vault = manager != nullptr ? manager->GetTemplateWindow(kWindowVault) : nullptr;
    if (auto* label = vault != nullptr ? FindControlOfType<Label>(*vault, UI_CONTROL_TITLE_TEXT, CONTROL_TYPE_LABEL) : nullptr)
        label->SetText(-1, RecordedInterfaceItemCalls().vaultTitle);
}

// The name is the pet window's title.
void IFM_SetPetWindow(const char* name, int progress, int maximum, int kind) {
    if (InterfaceDataStore* store = CurrentDataStore()) SetStoreText(*store, "mini_pet_title", name != nullptr ? name : "");
    // provisional: the pet window names no control for its progress (progress of maximum) and its kind
    SetUnplacedNumber(kPetProgressKey, progress);
    SetUnplacedNumber(kPetProgressMaximumKey, maximum);
    SetUnplacedNumber(kPetKindKey, kind);
}

void IFM_RefreshPetItems() {
    // provisional: the full version rebuilds the pet window's item icons from the pet's item table; the
    // pet window has no item controls yet
    ++RecordedInterfaceItemCalls().petItemRefreshes;
}

// The timed-action window ("timer") shows its title through "timer_text".
void IFM_SetTimedActionTitle(const char* title) {
    InterfaceItemCalls& calls = RecordedInterfaceItemCalls();
    CopyText(calls.timedActionTitle, title);
    if (InterfaceManager* manager = InterfaceManager::Current())
        SetStoreText(*manager->GetDataStore(), "timer_text", calls.timedActionTitle);
}

int IFM_GetDragState() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr ? manager->amountSelection : 0;
}

void IFM_SetChooserValues(const int (&values)[4]) {
    std::copy(std::begin(values), std::end(values), RecordedInterfaceItemCalls().chooserValues);
    IFM_SetEmblemPickerValues(static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
                              static_cast<std::int16_t>(values[2]), static_cast<std::int16_t>(values[3]));
}

