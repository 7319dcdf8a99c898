#pragma once

// The interface manager's flat calls for the confirmation window's question
// and the text menu's paragraphs.

// Shows the text in the dialog window; kind 1 is a yes/no question in the
// confirmation window.
void IFM_SetHelpText(const char* text, int kind, int flag);
void IFM_ClearInteractText();
void IFM_AppendInteractText(const char* text);
// The interact window's title (the name of the target it speaks for).
void IFM_SetInteractTitle(const char* title);

// What the stand-in interface layer received, for its callers' tests.
struct InterfaceDialogCalls {
    int helpTexts = 0;
    int lastHelpKind = -1;
    char lastHelpText[512] = {};
    int interactClears = 0;
    int interactLines = 0;
    char lastInteractLine[512] = {};
    char lastInteractTitle[64] = {};
};
InterfaceDialogCalls& RecordedInterfaceDialogCalls();
