#pragma once

// Single system lines of the chat output for the player-facing refusals and
// notices of the objects and the input. The client installs the chat
// output at start-up; until then lines are dropped.

using SystemLineSink = void (*)(const char* text);
void SetSystemLineSink(SystemLineSink sink);
// Formats like printf and hands the line to the sink.
void ShowSystemLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
