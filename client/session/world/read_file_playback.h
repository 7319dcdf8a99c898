#pragma once

// The read file of the debug commands: a file of commands played back one
// line every third of a second of world time.

// Closes an open read file, then opens the file; false when it cannot be
// opened.
bool OpenPlaybackReadFile(const char* name);
void ClosePlaybackReadFile();
bool IsPlaybackReadFileOpen();
// The open read file's descriptor, for the debug line that reports it; 0
// when none is open.
int PlaybackReadFileNumber();
// Adds the milliseconds; past 332 sends the next line as a text command and
// echoes it into the chat output. Empty lines and lines that begin with ';'
// are skipped; "@@" ends a line early. At the end of the file the file is
// closed with a system line.
void PlaybackReadFile(int milliseconds);
