#pragma once

// The interface commands a quick bar slot can hold (object kind 63, indexes
// 1000..1022) and the slot kind that stands for a window button (102).

inline constexpr int kQuickbarCommandKind = 63;
inline constexpr int kQuickbarWindowButtonKind = 102;
inline constexpr int kQuickbarWindowButtonWindow = 29;

// The interface event a command index posts, -1 for none.
int QuickbarCommandEvent(int iIndex);

// Posts what using a slot of that kind and index means to the interface:
// a command's event, or a window button's event of window 29. False for
// objects the bar does not post itself.
bool PostQuickbarSlotUse(int iKind, int iIndex);
