#pragma once

// Fills the chat configuration window before the chat window toggles it.

// The "Chat Channels" mode for the chat window's configuration tab.
void FillChatChannelConfig();
// The "System Channels" mode for the system pane.
void FillSystemChannelConfig();
