#pragma once

// The chat entry control of the chat window.

// Empties the chat entry control.
void ClearChatEntryText();
