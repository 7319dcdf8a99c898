#pragma once

// The debug text overlay. Nothing in the client creates it, so these find no
// overlay and return at once.
void DebugTextClear();
void DebugTextPrint(const char* text, int x, int y);
void DebugTextDestroy();
