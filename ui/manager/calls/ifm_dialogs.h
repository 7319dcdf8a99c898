#pragma once

// The interface manager's flat calls for the confirmation window's question
// and the text menu's paragraphs.

class GridPanel;

// Mode below 2: the message dialog (window id 38) takes the text as dialog 0,
// wrapped when asked, and the mode (1 a yes/no question), and is shown with
// the help topic window (94) hidden. Other modes: the help topic window loads
// the topic of that name under it as title and is shown, the dialog hidden.
void IFM_SetHelpText(const char* text, int mode, int wrap);

// The game windows' operations on the two code-drawn help windows, handed
// over at start-up; without them the texts are only recorded.
struct HelpPanelCalls {
    void (*setDialogText)(GridPanel& dialog, const char* text, int mode, bool wrap) = nullptr;
    void (*loadTopic)(GridPanel& topics, const char* topic) = nullptr;
};
void SetHelpPanelCalls(const HelpPanelCalls& calls);
void IFM_ClearInteractText();
void IFM_AppendInteractText(const char* text);
// The interact window's title (the name of the target it speaks for).
void IFM_SetInteractTitle(const char* title);
