#include "game/objects/motion/steep_ground.h"

#include "game/objects/player/player_records.h"

int LimitSpeedOnSteepSlope(int speed, int) {
    // provisional: the full version lowers the speed by the slope of too-steep terrain in the marchfall regions
    ControlTimers().steep = 0;
    return speed;
}
