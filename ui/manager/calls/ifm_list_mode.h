#pragma once

// Switches the list window's mode.
void IFM_SetListMode(int mode, int value);
