#pragma once

// The interface log "ui.log" in the user's documents folder. Every line opens
// and closes the file, so the log survives a crash.

// Empties the log and writes its first line.
void UILog_Start();
// Appends one printf-style line of at most 255 characters; nothing when the
// file cannot be opened.
void UILog(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
void UILog_End();
