#pragma once

#include <map>
#include <string>

#include "ui/windows/chat/chat_window.h"

// The chat window's lines of the layout file's [Chat] section: the system
// pane's flags ("System"), each tab's flags and output channel ("Channel1"
// to "Channel5") and the scroll setting ("IgnoreChatScrolling").

// Gives the values (absent keys take their defaults) to the chat window; a
// window of another class is left alone.
void ApplyChatLayout(UIWindow& kChat, const std::map<std::string, std::string>& kValues);
// Writes the chat window's current settings back into the values.
void StoreChatLayout(const UIWindow& kChat, std::map<std::string, std::string>& kValues);
// One "ChannelN" line: a name (not used: the channel names the tab), the 16
// kind flags and the output channel, which stays as it was when the line
// ends before it.
void ReadChatChannelLine(const char* pcLine, ChatWindow::KindFlags& kFlags, int& iChannel);
// Hands the interface manager the chat window's scroll-lock toggle.
void ConnectChatScrollCalls();
