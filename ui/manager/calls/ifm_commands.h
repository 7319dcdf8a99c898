#pragma once

// The interface calls of the slash commands.

void IFM_SetMacro(const char* name, const char* text);
void IFM_ToggleClock();
// Crafting realm 1-3.
void IFM_SetCraftRealm(int realm);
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
// Toggles the chat pane's scroll lock and says which way it went in the
// system buffer.
void ToggleChatScrolling();
class UIWindowBase;
// The chat window's scroll lock, handed over by the window's owner: toggles
// it and gives the new lock (true: chat scrolling is off).
struct ChatScrollCalls {
    bool (*toggleScrollLock)(UIWindowBase& kChat) = nullptr;
};
void SetChatScrollCalls(const ChatScrollCalls& kCalls);

// The interface's current selection; kind 5 is an inventory slot.
struct ScreenSelectionRecord {
    int kind = 0;
    int index = 0;
};
ScreenSelectionRecord& ScreenSelection();

// What the stand-in calls received, for their callers' tests.
struct InterfaceCommandCalls {
    int macros = 0;
    char lastMacroName[64] = {};
    char lastMacroText[256] = {};
    int clockToggles = 0;
    int quickbarEnabled[3] = {1, 1, 1};
    int lastBankQuickbar = -1;
    int lastBank = -1;
    int scrollToggles = 0;
};
InterfaceCommandCalls& RecordedInterfaceCommandCalls();
