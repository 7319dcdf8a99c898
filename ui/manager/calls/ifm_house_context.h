#pragma once

// The interface manager's flat calls of the house context its house
// windows share: the house they work on, the interior lock and the object
// the rotate window turns.

// The house index the house windows work on; 0 without an interface.
int IFM_GetCurrentHouse();
void IFM_SetCurrentHouse(int iHouse);
// Stores the interior lock; a change adds "House interior is now locked."
// or "House interior is no longer locked." to the system buffer.
void IFM_SetHouseLocked(bool bLocked);
// The stored lock; false without an interface.
bool IFM_IsHouseLocked();
// Opens the rotate window (kind 34) for a choice's value (0-999) and
// remembers them with the flag.
void IFM_OpenRotateObject(int iChoice, int iValue, int iFlag);
// The remembered choice, value and flag (0 or 1); returns the flag. All 0
// without an interface.
int IFM_GetRotateObject(int& iChoice, int& iValue, int& iFlag);
