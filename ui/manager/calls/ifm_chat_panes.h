#pragma once

#include <cstdint>

// The flat calls that page the chat window's two text panes, choose its tab
// and read its tab value and filters.

class UIWindowBase;

inline constexpr int kChatFilterFlags = 16;

// The chat window's side of these calls, handed over by the window's owner.
// Pane 0 is the chat pane, pane 1 the system pane.
struct ChatPaneCalls {
    void (*pagePane)(UIWindowBase& kChat, int iPane, bool bForward) = nullptr;
    int (*currentTab)(const UIWindowBase& kChat) = nullptr;
    void (*selectTab)(UIWindowBase& kChat, int iTab) = nullptr;
    // The value of the current tab; 1 when no tab 0-4 is current.
    int (*currentTabValue)(const UIWindowBase& kChat) = nullptr;
    void (*filterFlags)(const UIWindowBase& kChat, int (&aiFlags)[kChatFilterFlags]) = nullptr;
};
void SetChatPaneCalls(const ChatPaneCalls& kCalls);

// One page back (up) or forward (down) in the first (chat) pane.
void IFM_ChatPageUp();
void IFM_ChatPageDown();
// The same in the second (system) pane.
void IFM_ChatPane2PageUp();
void IFM_ChatPane2PageDown();
// Makes tab 0-4 current; nothing for other tabs or the current one.
void IFM_SelectChatTab(int tab);
// The current tab's value; 0 without an interface.
int IFM_GetChatTabFlag();
// Writes 1 for each of the 16 filter flags that is clear and 0 for each that
// is set; 1, or 0 (nothing written) without an interface.
int IFM_GetChatFiltersOff(std::uint8_t (&off)[kChatFilterFlags]);
