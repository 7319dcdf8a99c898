#pragma once

// The text the chat window shows for the entry line (the data store's
// "chat_entry" value).

// Prefix kinds: 4 "ALL:  ", 5 "/", 6 "]", 7 "cast ", anything else none.
void UpdateChatEntryDisplay(int prefixKind);
// Empties the shown entry line.
void ClearChatEntryText();
