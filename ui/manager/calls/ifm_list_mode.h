#pragma once

// The "mini_info" window's layout mode (0-4) and its button flags.
void IFM_SetListMode(int mode, int flags);
