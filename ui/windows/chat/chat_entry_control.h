#pragma once

// The text the chat window shows for the entry line (the data store's
// "chat_entry" value).

// Prefix kinds: 4 "ALL:  ", 5 "/", 6 "]", 7 "cast ", anything else none.
// The input method's composition shows at the caret, its clauses marked
// while the candidate list is open.
void UpdateChatEntryDisplay(int prefixKind);
// Shows the line again behind the prefix it was last shown with (the
// composition changed).
void RedrawChatEntryDisplay();
// Empties the shown entry line.
void ClearChatEntryText();
