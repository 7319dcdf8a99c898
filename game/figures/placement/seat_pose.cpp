#include "game/figures/placement/seat_pose.h"

int GetSeatPose(int) {
    // provisional: the full version answers 110 when the vehicle's seat animations do not cover the passenger's seat
    return kCoveredSeatPose;
}
