#pragma once

// The interface manager's flat calls for input and its start-up options.

// Passes a wheel movement at a client point to the interface.
void IFM_ScrollAtPoint(int x, int y, int steps);
// The interface-manager flag that the crash record carries.
int IFM_CrashRecordFlag();
