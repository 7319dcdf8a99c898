#include "ui/manager/calls/ifm_dialogs.h"

#include <cstdio>

#include "ui/manager/calls/ifm_windows.h"

namespace {

InterfaceDialogCalls gCalls;

template <std::size_t N>
void Copy(char (&out)[N], const char* text) {
    std::snprintf(out, N, "%s", text != nullptr ? text : "");
}

}  // namespace

void IFM_SetHelpText(const char* text, int kind, int) {
    // provisional: the full version shows the text in the dialog window, a yes/no question for kind 1
    ++gCalls.helpTexts;
    gCalls.lastHelpKind = kind;
    Copy(gCalls.lastHelpText, text);
}

void IFM_ClearInteractText() {
    ++gCalls.interactClears;
    ClearInterfaceText("interact_text");
}

void IFM_AppendInteractText(const char* text) {
    ++gCalls.interactLines;
    Copy(gCalls.lastInteractLine, text);
    AppendInterfaceLine("interact_text", text, true);
}

void IFM_SetInteractTitle(const char* title) {
    // provisional: the full version sets the title label of the interact window
    Copy(gCalls.lastInteractTitle, title);
}

InterfaceDialogCalls& RecordedInterfaceDialogCalls() { return gCalls; }
