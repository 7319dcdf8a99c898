#include "ui/manager/calls/ifm_dialogs.h"

#include <cstdio>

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
    // provisional: the full version empties the text menu's paragraphs
    ++gCalls.interactClears;
}

void IFM_AppendInteractText(const char* text) {
    // provisional: the full version appends a paragraph to the text menu
    ++gCalls.interactLines;
    Copy(gCalls.lastInteractLine, text);
}

InterfaceDialogCalls& RecordedInterfaceDialogCalls() { return gCalls; }
