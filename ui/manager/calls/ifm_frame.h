#pragma once

// The flat calls of the interface's timers, its timed marker and the
// attention flash of its elements.

// Restarts the countdown timer ("timer_time") for the seconds with the title
// and opens the timer window (kind 17).
void IFM_StartTimer(int seconds, const char* title);
// The same countdown titled "Product", without opening the timer window.
void IFM_StartProductTimer(int seconds);
// The timed marker: a value and the milliseconds that the manager's frame
// counts down to 0.
void IFM_SetTimedMarker(int value, int milliseconds);

// The elements that can flash for the player's attention.
enum FlashElement : int {
    kFlashCommandWindow = 0,
    kFlashCommandControlFirst = 1,  // 1-3: the command window's controls 18, 21 and 2
    kFlashStatsIndexWindow = 4,
    kFlashStatsIndexControlFirst = 5,  // 5-10: the stats index window's controls 1000-1005
    kFlashSummaryWindow = 11,
    kFlashChatEntry = 12,
    kFlashQuickbar = 13,
    kFlashQuickbarSlotFirst = 14,  // 14-23: slots 0-9 of the first quick bar
    kFlashCompassWindow = 24,
};
// Starts the flash of one element (codes 0-24, others do nothing); an
// element already flashing keeps its start time.
void IFM_FlashInterfaceElement(int code);
