#pragma once

// What the interface manager asks of the mount window ("mount"): the icons
// of the mount's items, the saddlebag display with its four slots on the
// selected bag page, and the mount's picture.
class MountDisplay {
public:
    static constexpr int kMountParts = 2;
    static constexpr int kSaddlebagSlots = 4;

    virtual ~MountDisplay() = default;

    // The first of the mount's shown items (0, the mount: item 7) or the
    // second (1, its barding: item 8) with the item's icon, or hidden for an
    // icon of -1.
    virtual void ShowMountPart(int iPart, int iIcon) = 0;
    // The saddlebag (item 9) with its icon, its page buttons and its slots,
    // or all of them hidden.
    virtual void ShowSaddlebag(bool bShown, int iIcon) = 0;
    virtual void ShowSaddlebagSlot(int iSlot, bool bShown) = 0;
    // The icon of the item in saddlebag slot 0-3; -1 clears the slot.
    virtual void ShowSaddlebagItem(int iSlot, int iIcon) = 0;
    // -1 (none) to 3; the page's button is marked, the others unmarked.
    virtual void SelectBagPage(int iPage) = 0;
    virtual int GetBagPage() const = 0;
    // Removes the mount's figure from the picture.
    virtual void ClearModel() = 0;
};
