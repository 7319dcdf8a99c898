#pragma once

// The flat calls that reach a window by kind, step the summary window's
// display mode, scroll the interact window's text and reset the character
// window's state.

class GridPanel;
class UIWindowBase;

// The code-built window of kind 4, 13, 29 to 34, 38, 40 or 41, marked for
// redraw; kind 6 marks the first quick bar for redraw and gives none (the
// bar is reached through the manager's quick bars); none for other kinds.
GridPanel* IFM_GetWindow(int kind);

// The summary window's side of the mode call, handed over by its owner.
struct SummaryModeCalls {
    int (*mode)(const UIWindowBase& kSummary) = nullptr;
    void (*setMode)(UIWindowBase& kSummary, int iMode) = nullptr;
};
void SetSummaryModeCalls(const SummaryModeCalls& kCalls);
// The summary window's next display mode: 0 to 2, 2 to 1, any other to 0.
void IFM_CycleSummaryMode();
// The summary window's experience toggle: the same steps, except that mode
// 2 goes to 1 only while the interface's second experience flag is set,
// else back to 0.
void IFM_ToggleSummaryExperience();

// Scrolls the interact window's text to the line; -1 keeps its current line
// and lays the text out again.
void IFM_ScrollInteractText(int line);

void IFM_ClearCharacterWindowState();
