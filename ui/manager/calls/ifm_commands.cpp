#include "ui/manager/calls/ifm_commands.h"

#include <cstdio>

#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/core/window_factory.h"

InterfaceCommandCalls& RecordedInterfaceCommandCalls() {
    static InterfaceCommandCalls calls;
    return calls;
}

ScreenSelectionRecord& ScreenSelection() {
    // provisional: the full version is the selection the interface manager's windows report
    static ScreenSelectionRecord selection;
    return selection;
}

void IFM_SetMacro(const char* name, const char* text) {
    // provisional: the full version stores the macro in the manager's macro table
    InterfaceCommandCalls& calls = RecordedInterfaceCommandCalls();
    ++calls.macros;
    std::snprintf(calls.lastMacroName, sizeof calls.lastMacroName, "%s", name != nullptr ? name : "");
    std::snprintf(calls.lastMacroText, sizeof calls.lastMacroText, "%s", text != nullptr ? text : "");
}

void IFM_ToggleClock() {
    // provisional: the full version shows or hides the clock window
    ++RecordedInterfaceCommandCalls().clockToggles;
}

void IFM_SetCraftRealm(int realm) {
    if (const auto craftRealm = GetWindowFactory().craftRealm) craftRealm(realm);
}

void IFM_ResetHouseHelp() { IFM_ForgetShownHousingHelp(); }

void IFM_SetQuickbarEnabled(int quickbar, int on) {
    // provisional: the full version shows or hides the quickbar and keeps the setting
    if (quickbar >= 0 && quickbar < 3) RecordedInterfaceCommandCalls().quickbarEnabled[quickbar] = on;
}

void IFM_CallWindowSlot(int quickbar, int bank) {
    // provisional: the full version switches the quickbar window to the bank
    RecordedInterfaceCommandCalls().lastBankQuickbar = quickbar;
    RecordedInterfaceCommandCalls().lastBank = bank;
}

int IFM_GetSelectionInfo(int* slotKind, int* fromQuickbar, int* dropped) {
    // provisional: the full version reads the windows' state records in their fixed order
    if (slotKind != nullptr) *slotKind = 0;
    if (fromQuickbar != nullptr) *fromQuickbar = 0;
    if (dropped != nullptr) *dropped = 0;
    return -1;
}

void ToggleChatScrolling() {
    // provisional: the full version toggles the chat pane's scroll lock and reports it in the system buffer
    ++RecordedInterfaceCommandCalls().scrollToggles;
}
