#pragma once

// The interface calls of the slash commands.

void IFM_SetMacro(const char* name, const char* text);
void IFM_ToggleClock();
// Shows the trade skill window on the trade skill, or hides it when it shows
// that skill already.
void IFM_ToggleTradeSkillRecipe(int skill);
// Clears the one-time housing help flags.
void IFM_ResetHouseHelp();
void IFM_SetQuickbarEnabled(int quickbar, int on);
// Switches quickbar (0-2) to bank (0-9).
void IFM_CallWindowSlot(int quickbar, int bank);
// The current slot selection's index (-1 none) with its slot kind, the
// from-quickbar flag and the drop flag.
int IFM_GetSelectionInfo(int* slotKind, int* fromQuickbar, int* dropped);
// The object of a quick bar's slot (quickbar 0-2, bank 1-10 or 0 for the
// shown one, slot 0-9): its index, -1 for an empty slot, 0 without an
// interface; its slot kind in slotKind.
int IFM_GetQuickbarSlot(int* slotKind, int bank, int slot, int quickbar);
// Clears the selection of the window of a drag kind (a window index), or of
// the three quick bars for kAllQuickbarsDragKind.
inline constexpr int kAllQuickbarsDragKind = 99;
void IFM_ClearSelectionForDragKind(int kind);
// Clears the selections of the windows whose slots are of the slot kind.
void IFM_ClearSelectionForSlotKind(int slotKind);
// Forgets the interface's current selection: the selected slot and every
// window's pending one.
void IFM_ClearScreenSelection();
// Toggles the chat pane's scroll lock and says which way it went in the
// system buffer.
void IFM_ToggleChatScrolling();
class UIWindowBase;
// The chat window's scroll lock, handed over by the window's owner: toggles
// it and gives the new lock (true: chat scrolling is off).
struct ChatScrollCalls {
    bool (*toggleScrollLock)(UIWindowBase& kChat) = nullptr;
};
void SetChatScrollCalls(const ChatScrollCalls& kCalls);

// The interface's current selection, the window selection reported last;
// kind 5 is an inventory slot.
struct ScreenSelectionRecord {
    int kind = 0;
    int index = 0;
};
ScreenSelectionRecord& ScreenSelection();
