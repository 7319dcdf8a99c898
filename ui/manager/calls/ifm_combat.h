#pragma once

// The interface manager's flat call for the combat mode of its windows.

// Enters (1) or leaves (0) the interface's combat mode.
void IFM_SetCombatMode(int on);
