#pragma once

// The interface manager's flat calls for the siege window.

// "siege_title".
void IFM_SetSiegeTitle(const char* text);
// The engine's timers (milliseconds) and state: 0 ready (or moving), 1
// aiming, 2 arming, 3 loading, 5 helping another engine.
void IFM_SetSiegeState(int milliseconds, int state);
// The engine's mode value and kind label its action buttons.
void IFM_SetSiegeEngine(int value, int engineType);
// The move button ("STOP" while moving, else "MOVE") and "siege_hits".
void IFM_SetSiegeMoving(int moving, int hits);
