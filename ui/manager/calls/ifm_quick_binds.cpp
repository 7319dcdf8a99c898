/*
 * Copies the quick-bind table between the caller's entries and the manager's array, where an entry
 * is a row of six values. Both directions rely on the same order of key, mask, bank, slot,
 * quickbar and disabled, so a change to one needs the same change in the other.
 */
#include "ui/manager/calls/ifm_quick_binds.h"

#include <algorithm>

#include "game/play/input/quick_binds.h"
#include "ui/manager/core/interface_manager.h"

void IFM_SetQuickBinds(const QuickBindEntry* entries, int count) {
    InterfaceManager* manager = InterfaceManager::Current();
    if (!manager || !entries) return;
    // Table rows past the given count keep their earlier values.
    const int n = std::clamp(count, 0, InterfaceManager::kQuickBinds);
    for (int i = 0; i < n; ++i) {
        const QuickBindEntry& entry = entries[i];
        manager->quickBinds[static_cast<size_t>(i)] = {entry.key,  entry.mask,     entry.bank,
                                                       entry.slot, entry.quickbar, entry.disabled};
    }
}

bool IFM_GetQuickBinds(QuickBindEntry* entries, int count) {
    const int n = std::clamp(count, 0, InterfaceManager::kQuickBinds);
    // Done before the manager is looked up, so the caller's entries are defined even when the
    // result is false.
    std::fill_n(entries, n, QuickBindEntry{});
    const InterfaceManager* manager = InterfaceManager::Current();
    if (!manager) return false;
    for (int i = 0; i < n; ++i) {
        const auto& values = manager->quickBinds[static_cast<size_t>(i)];
        entries[i] = {values[0], values[1], values[2], values[3], values[4], static_cast<std::uint8_t>(values[5])};
    }
    return true;
}
