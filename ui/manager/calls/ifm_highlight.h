#pragma once

// The interface manager's flat calls that point at interface elements,
// show windows and set the relic timer.

// Flashes interface element `element` (a slot 0-9 of the first quick bar's
// shown page, or 255 for the whole bar) until the player uses it.
void IFM_HighlightElement(int element);
// Flashes interface element `element` for `milliseconds`.
void IFM_HighlightElementFor(int element, int milliseconds);
// Shows (show 1) or hides (show 0) window `window`.
void IFM_ShowWindow(int window, int show);
// Shows or hides the relic window of kind 61.
void IFM_ShowMinoRelicWindow(int show);
// Hides every layer of window index `windowIndex`; nothing without an
// interface.
void IFM_HideWindowsById(int windowIndex);
// Shows the layers of window index `windowIndex` when they are hidden and
// hides them when they are shown; nothing without an interface.
void IFM_ToggleWindowsById(int windowIndex);
// The relic timer's value and maximum; 0 keeps the current one.
void IFM_SetRelicTimer(int value);
void IFM_SetRelicTimerMax(int maximum);
