#pragma once

struct CommandInput;

// The command keys that work the chat line: the caret of the focused text
// line, the recall of sent lines and the quick reply.

// The caret keys move the caret of the focused line by one character or to
// its start or end; while the chat line has the focus the history keys
// recall older and newer sent lines into it. At most once every 100 ms.
void ChatLineKeys(const CommandInput& input);
// Forgets which sent line was recalled last, so that the next recall of an
// older line brings the newest one; the chat sender calls it after a send.
void ForgetRecalledLine();
// Opens chat entry with a private message to the last sender; pressed again
// within a second, to the sender before, through the three kept.
void ReplyKey();
