#pragma once

// The pose of a passenger on its vehicle seat: 110 when the vehicle's seat
// animations do not cover the passenger's seat, else 8.
inline constexpr int kCoveredSeatPose = 8;
inline constexpr int kUncoveredSeatPose = 110;
int GetSeatPose(int passenger);
