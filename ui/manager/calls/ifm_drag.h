#pragma once

// The flat calls of drag and drop, the macros and the mouse.

// The slot kind game code uses for a drag kind; other values unchanged.
int IFM_DragKindToSlotKind(int dragKind);
// The same for a quick-bar slot, which keeps the kinds 11, 15, 43, 90 to 94,
// 149 and 150.
int IFM_QuickbarSlotKind(int dragKind);
// The slot kind of the selections a window (by window index) reports; other
// values unchanged.
int IFM_WindowSlotKind(int windowIndex);
// The target kind and index of the cell under a screen point (kind 0, index
// -1 when none); 1, or 0 without an interface.
int IFM_IdentifyDropTarget(int x, int y, int* index, int* kind);
int IFM_SetDragActive(int active);
// Stores a macro in the first free entry and starts dragging it; the entry,
// or -1 when all 100 are used.
int IFM_CreateMacro(const char* name, const char* command, int x, int y);
// The macro's command text; the empty text outside 0..99; none without an
// interface.
const char* IFM_GetMacroText(int entry);
// 1 when the cursor is not the arrow.
int IFM_IsCursorNotDefault();
// Where the selection under way comes from: the first quick bar with a
// selection (its kind mapped for the quick bars, from-quick-bar 1), else the
// first of the fixed list of windows with one (the window's slot kind). The
// record's index, with its value; -1 (outputs 0) when none or without an
// interface.
int IFM_GetCurrentDragSource(int* value, int* slotKind, int* fromQuickbar);
