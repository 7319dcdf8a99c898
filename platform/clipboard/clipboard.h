#pragma once

// The system clipboard, as plain text. Needs the video subsystem, which a
// window of the program has started.

// Replaces the clipboard's contents; false when the clipboard cannot be
// opened (no video subsystem or no display).
bool SetClipboardText(const char* text);
