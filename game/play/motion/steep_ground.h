#pragma once

// The speed limit of steep ground: in the regions where steep terrain slows
// the player, a speed in a direction is lowered by the slope and the steep
// flag of the control timers raised; elsewhere the speed is kept and the
// flag cleared.
int LimitSpeedOnSteepSlope(int speed, int heading);
