#pragma once

// Hands the chat window's paging, tab and filter operations to the
// interface's flat calls.
void ConnectChatPaneCalls();
