#pragma once

// Refreshes the player name (with " [DEAD]"), the target name and the
// target's level band.
void RefreshPlayerTargetDisplay();
