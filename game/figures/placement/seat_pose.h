#pragma once

// The action a passenger plays on its vehicle seat: the seated action 110
// when the seat index exceeds the seats the vehicle's seat animations cover
// (none without seat animations, three, or four with the fourth seat
// animation), else the idle action 8. 8 without a vehicle.
inline constexpr int kCoveredSeatPose = 8;
inline constexpr int kUncoveredSeatPose = 110;
int GetSeatPose(int passenger);
