#pragma once

// The mount window's saddlebag pages: four pages of four slots (inventory
// slots 80 + page x 4 + i), each page available or not, one selected.

inline constexpr int kMountBagPages = 4;
inline constexpr int kMountBagSlots = 4;
inline constexpr int kMountBagFirstSlot = 80;
inline constexpr int kNoBagPage = -1;

class MountBagPages {
public:
    // Pages -1..3; others are ignored.
    void Select(int page);
    // Pages 0..3: a page that becomes available is selected when none is;
    // when the selected page goes, every other available page is selected
    // in turn (the last one stays).
    void SetAvailable(int page, bool available);

    int GetSelected() const { return m_iSelected; }
    bool IsAvailable(int page) const { return page >= 0 && page < kMountBagPages && m_abAvailable[page]; }
    // The inventory slot of saddlebag slot i on the selected page, -1 with
    // no page.
    int SlotOf(int i) const;

private:
    int m_iSelected = kNoBagPage;
    bool m_abAvailable[kMountBagPages] = {};
};
