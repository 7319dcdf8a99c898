#pragma once

struct CommandInput;
struct PlayerState;
struct PlayerMotion;

// The horizontal half of the local player's movement, run by the control
// step once per frame: speed limits by movement mode, forward and sideways
// speed from the keys, turning and heading, camera pitch, and the position
// advanced in 8-unit steps tested against the zone edge, steep rises,
// shallow water and ground objects.

// Results of the cell test.
inline constexpr int kStepFree = 0;
inline constexpr int kStepBlocked = 1;
inline constexpr int kStepBlockedByObject = 100;  // plus the object's slot

void SelectSpeedsAndMode(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
bool UpdateForwardSpeed(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
bool UpdateStrafeSpeed(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
void MoveForward(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
void MoveSideways(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
// Returns the mouse heading change of the frame.
int UpdateTurnRate(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
// True when the mouse set the heading.
bool UpdateHeading(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
void UpdateCameraPitch(PlayerState& state, const CommandInput& input);

int TestStepX(const PlayerState& state, const PlayerMotion& motion, float newX, float dx);
int TestStepY(const PlayerState& state, const PlayerMotion& motion, float newY, float dy);
int TestCurrentCell(const PlayerMotion& motion);
// One axis of a step: the new coordinate is taken when the step test lets
// it through; a ground object in the way gets its last-bump clock stamped
// (at most once per second).
void TryMoveX(const PlayerState& state, PlayerMotion& motion, float newX, float dx);
void TryMoveY(const PlayerState& state, PlayerMotion& motion, float newY, float dy);
// Puts x and y back to the start of the step when the cell the player
// reached is blocked.
void RevertIfBlocked(PlayerMotion& motion, float startX, float startY);

// The frame's movement time: the frame duration, at most 0.5 s and the
// screenshot cap.
int MovementTime(const CommandInput& input);
// True while the player counts as running forward.
bool IsRunning(const PlayerMotion& motion, const CommandInput& input);
