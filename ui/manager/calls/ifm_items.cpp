/*
 * Serves the inventory, vault, pet and timed-action windows, mostly by passing values to the
 * interface manager or its data store. Item lists are not built here: a painter installed through
 * IFM_SetItemListPainter does that, and the refresh calls only tell it which list to paint. The
 * painter and the held-weapon mode are kept in this file rather than in the manager, so they do
 * not depend on an interface being present.
 */
#include "ui/manager/calls/ifm_items.h"

#include <cstdio>

#include "ui/framework/core/control_lookup.h"
#include "ui/framework/core/control_types.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/drag_icon.h"
#include "ui/framework/widgets/label.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_emblem.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/mouse/mouse_codes.h"

namespace {

// Null until a painter is installed, and installing nullptr removes it; painting requests are then
// dropped, not queued for later.
void (*gPaintItemList)(ItemList) = nullptr;
int gHeldWeaponMode = 0;

void PaintItemList(ItemList list) {
    if (gPaintItemList != nullptr) gPaintItemList(list);
}

// The text cut to a line of the item windows.
struct ItemLineText {
    // Null becomes an empty line, and longer text is cut to 127 characters plus the terminator.
    explicit ItemLineText(const char* text) { std::snprintf(line, sizeof line, "%s", text != nullptr ? text : ""); }
    const char* Text() const { return line; }
    char line[kItemLineNameSize];
};

}  // namespace

// The two empty cases differ. With a manager but no drag, the slot is -1 and the kind 0; without a
// manager, the values handed to WatchedAnswer are slot 0 and kind -1. The kind pointer may be null
// when the caller wants only the slot.
int IFM_GetDraggedObject(int* kind) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) {
        if (kind != nullptr) *kind = WatchedAnswer(-1, "IFM_GetDraggedObject.kind");
        return WatchedAnswer(0, "IFM_GetDraggedObject");
    }
    const DragIcon* icon = manager->GetDragIcon();
    if (icon == nullptr || icon->selection.index == -1) {
        if (kind != nullptr) *kind = 0;
        return -1;
    }
    // The drag icon uses its own kind numbers, so they are translated to slot kinds for the
    // caller.
    if (kind != nullptr) *kind = IFM_DragKindToSlotKind(icon->selection.kind);
    return icon->selection.index;
}

void IFM_SetModalFlag(int value) {
    WatchCall("IFM_SetModalFlag", value);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->modalFlag = value;
}

void IFM_CancelDrag() {
    WatchCall("IFM_CancelDrag");
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->CancelDrag(kSelectionDrag);
}

// The quick bars' item slots follow the two items to their new slots.
void IFM_SetSwappedSlots(int a, int b) {
    WatchCall("IFM_SetSwappedSlots", a, b);
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->SwapQuickbarItemSlots(a, b);
}

void IFM_SetItemListPainter(void (*paint)(ItemList list)) { gPaintItemList = paint; }

void IFM_RefreshItemList(ItemList list) {
    WatchCall("IFM_RefreshItemList", list);
    PaintItemList(list);
}

// Both lists go straight to the painter, so this call leaves no IFM_RefreshItemList entries in the
// call watch.
void IFM_RepaintInventoryLists() {
    PaintItemList(ItemList::Worn);
    PaintItemList(ItemList::Backpack);
}

void IFM_SetHeldWeaponMode(int mode) {
    const int previous = gHeldWeaponMode;
    WatchCall("IFM_SetHeldWeaponMode", mode);
    // Stored before the repaint because the painter receives only the list; one that asks
    // IFM_GetHeldWeaponMode while painting must get the new mode.
    gHeldWeaponMode = mode;
    // Setting the same mode again paints nothing. Going from 1 to 3 repaints the worn list once,
    // and the backpack is left alone.
    if (mode != previous) PaintItemList(ItemList::Worn);
}

int IFM_GetHeldWeaponMode() { return gHeldWeaponMode; }

void IFM_SetVaultWindowLabel(const char* title) {
    const ItemLineText label(title);
    WatchCall("IFM_SetVaultWindowLabel", label.Text());
    InterfaceManager* manager = InterfaceManager::Current();
    const UIWindowBase* vault = manager != nullptr ? manager->GetTemplateWindow(kWindowVault) : nullptr;
    // The label is looked up by both id and type, so without the vault window or a matching label
    // the title is dropped and has to be set again later.
    if (auto* control = vault != nullptr ? FindControlOfType<Label>(*vault, UI_CONTROL_TITLE_TEXT, CONTROL_TYPE_LABEL) : nullptr)
        control->SetText(-1, label.Text());
}

// The name is the pet window's title.
void IFM_SetPetWindow(const char* name, int progress, int maximum, int kind) {
    // A null name clears the title instead of leaving the previous pet's name in place.
    if (InterfaceDataStore* store = CurrentDataStore()) SetStoreText(*store, "mini_pet_title", name != nullptr ? name : "");
    // provisional: the pet window names no control for its progress (progress of maximum) and its kind
    SetUnplacedNumber(kPetProgressKey, progress);
    SetUnplacedNumber(kPetProgressMaximumKey, maximum);
    SetUnplacedNumber(kPetKindKey, kind);
}

void IFM_RefreshPetItems() {
    // provisional: the pet window names no controls for the icons of the pet's item table
    WatchCall("IFM_RefreshPetItems");
}

// The timed-action window ("timer") shows its title through "timer_text".
void IFM_SetTimedActionTitle(const char* title) {
    // The cut copy is what both the watch and the data store receive, so a null title shows as an
    // empty line.
    const ItemLineText text(title);
    WatchCall("IFM_SetTimedActionTitle", text.Text());
    if (InterfaceManager* manager = InterfaceManager::Current())
        SetStoreText(*manager->GetDataStore(), "timer_text", text.Text());
}

int IFM_GetDragState() {
    InterfaceManager* manager = InterfaceManager::Current();
    return manager != nullptr ? manager->amountSelection : 0;
}

void IFM_SetChooserValues(const int (&values)[4]) {
    // The four values are narrowed to 16 bits in their given order. Anything outside -32768 to
    // 32767 changes on the way: 70000 would arrive as 4464.
    WatchCall("IFM_SetChooserValues", values);
    IFM_SetEmblemPickerValues(static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
                              static_cast<std::int16_t>(values[2]), static_cast<std::int16_t>(values[3]));
}

