#pragma once

#include <string>

// Turns the display's events into window messages: a pump poller that the
// video system adds while it runs.
void PollDisplayEvents();

// The input-method composition (WM_IME_COMPOSITION): the text being composed
// (GCS_COMPSTR) or the last result (GCS_RESULTSTR), in code page 1252.
std::string GetImeCompositionString(long which);
// Ends a composition without a result: the text being composed is dropped.
void ClearImeComposition();
