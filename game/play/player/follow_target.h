#pragma once

#include <cstdint>

// The object the player follows, sticks to or faces.

enum FollowMode : std::int32_t {
    kFollowMode = 0,
    kStickMode = 1,
    kFaceMode = 2,
};

struct FollowState {
    std::int32_t object = 0;    // 0: not following
    std::int32_t distance = 0;  // 0: the default distance
    std::int32_t mode = kFollowMode;
};
FollowState& Following();

// The followed object's id; 0 when the player follows nothing.
int GetFollowTarget();
// Starts following, sticking to or facing the object when it is near enough
// and says so; 0 stops following. False when refused or too far.
bool StartFollow(int object, int distance, int mode);
// StartFollow on the current target; always true.
bool StartFollowTarget(int distance, int mode);
// Ends following, sticking or facing with the message of the mode.
void StopFollowTarget();
// Every 250 ms: ends following when the object is gone, no longer one to
// follow, or beyond twelve times the distance (3000 without one).
void CheckFollowRange();
