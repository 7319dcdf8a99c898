/*
 * Spreads the mount's data over its holders: the name and encumbrance texts go to the data store,
 * item records and slot refreshes to the manager, and the figure and saddlebag slots to the mount
 * window itself. The two saddlebag values are only kept as unplaced numbers.
 */
#include "ui/manager/calls/ifm_mount.h"

#include <cstdio>

#include "game/render/lights/scene_fog.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/call_watch.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/mount_display.h"
#include "ui/manager/core/window_factory.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"

namespace {

constexpr int kEncumbranceMaximum = 200;

}  // namespace

void IFM_SetMountName(const char* name) {
    InterfaceDataStore* store = CurrentDataStore();
    // A null name leaves the earlier one in place.
    if (name != nullptr && store != nullptr) SetStoreText(*store, "mount_name", name);
}

void IFM_SetSaddlebagValue1(int value) {
    // provisional: what the mount window makes of the first saddlebag value (a slot flag word, an
    // encumbrance) is named nowhere
    SetUnplacedNumber(kSaddlebagValue1Key, value);
}

void IFM_SetSaddlebagValue2(int value) {
    // provisional: what the mount window makes of the second saddlebag value is named nowhere
    SetUnplacedNumber(kSaddlebagValue2Key, value);
}

void IFM_SetMountFigure(int size, int figure, int animation) {
    InterfaceManager* manager = InterfaceManager::Current();
    UIWindowBase* mount = manager != nullptr ? manager->GetTemplateWindow(kWindowMount) : nullptr;
    // The hook takes the figure before the size, the reverse of this call's own order. The checks
    // run left to right, so the window is dereferenced only once it is known to exist.
    const bool shown = mount != nullptr && GetWindowFactory().mountFigure != nullptr &&
                       GetWindowFactory().mountFigure(*mount, figure, size, animation);
    // The fog colour is reapplied only after the hook reports success; the watch below records
    // failures too.
    if (shown) ReapplyFogColor();
    WatchCall("IFM_SetMountFigure", size, figure, animation, shown);
}

void IFM_SetMountItems(const std::uint8_t* records) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager != nullptr && records != nullptr) manager->SetMountItems(records);
}

void IFM_RefreshMountSlots(int page) {
    if (InterfaceManager* manager = InterfaceManager::Current()) manager->RefreshMountSlots(page);
}

void IFM_SetSaddlebagFlags(int flags) {
    InterfaceManager* manager = InterfaceManager::Current();
    auto* mount = manager != nullptr ? dynamic_cast<MountDisplay*>(manager->GetTemplateWindow(kWindowMount)) : nullptr;
    // Bit n decides slot n: flags of 5 (binary 101) show slots 0 and 2 and turn the others off. A
    // missing window ends the loop before its first pass.
    for (int slot = 0; mount != nullptr && slot < MountDisplay::kSaddlebagSlots; ++slot)
        mount->ShowSaddlebagSlot(slot, (flags >> slot & 1) != 0);
}

void IFM_SetMountEncumbrance(int value) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr) return;
    char text[32];
    // The maximum is only printed, not enforced: 75 gives "Enc. 75/200", and 230 gives "Enc.
    // 230/200".
    std::snprintf(text, sizeof text, "Enc. %d/%d", value, kEncumbranceMaximum);
    SetStoreText(*manager->GetDataStore(), "mount_encumbrance", text);
}
