/*
 * Keeps the selected saddlebag page and the available ones, and turns a slot of the selected page
 * into an inventory slot.
 */
#include "ui/windows/small/mount_bag_pages.h"

void MountBagPages::Select(int page) {
    if (page < kNoBagPage || page >= kMountBagPages) return;
    m_iSelected = page;
}

void MountBagPages::SetAvailable(int page, bool available) {
    if (page < 0 || page >= kMountBagPages) return;
    m_abAvailable[page] = available;
    if (available) {
        if (m_iSelected == kNoBagPage) Select(page);
        return;
    }
    if (m_iSelected != page) return;
    // Clearing first leaves -1 when no other page is available.
    Select(kNoBagPage);
    for (int other = 0; other < kMountBagPages; ++other)
        if (other != page && m_abAvailable[other]) Select(other);
}

int MountBagPages::SlotOf(int i) const {
    if (m_iSelected == kNoBagPage || i < 0 || i >= kMountBagSlots) return -1;
    // Page 2, slot 3 gives 80 + 2 x 4 + 3 = 91.
    return kMountBagFirstSlot + m_iSelected * kMountBagSlots + i;
}
