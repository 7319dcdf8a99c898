#pragma once

// What a click on the quiver window does, from the drag under way.

inline constexpr int kQuiverSlots = 4;
inline constexpr int kQuiverSlotEventFirst = 170;
inline constexpr int kQuiverDropEventFirst = 175;
inline constexpr int kInventoryItemDrag = 9;
inline constexpr int kQuiverItemDrag = 102;
inline constexpr int kQuiverDragIcon = 3;
// Drop events 175..178 less this give the inventory slots 14..17.
inline constexpr int kQuiverDragSlotBase = 161;

struct QuiverClick {
    enum class Action { None, Post, Drag };
    Action action = Action::None;
    int event = 0;
    int secondParameter = 0;
    // A drag: kind, index and icon; the label "Q%d" with the slot for a
    // shift-click drag.
    int dragKind = 0;
    int dragIndex = -1;
    int dragIcon = -1;
    int labelSlot = -1;
};

// A click with the control's event: 170..173 the slots, 175..178 their drop
// targets. dragKind and dragIndex describe the drag under way (index -1
// for none); slotIcon is the icon the slot shows (-1 none).
QuiverClick QuiverClickAction(int event, int dragKind, int dragIndex, int slotIcon);
// A shift-click starts a drag of the slot as a quick-bar entry.
QuiverClick QuiverShiftClickAction(int event);
