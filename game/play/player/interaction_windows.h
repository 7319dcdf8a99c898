#pragma once

// provisional: hides the shown trade, merchant, vendor, craft and housing
// windows (clearing their drags, telling the service of a closed merchant,
// putting a house's appearance back) unless, without force, the target is
// within 256 units and the player moves no faster than a walk; a pending
// answer of the confirmation window is sent first.
void CloseInteractionWindows(bool force);
