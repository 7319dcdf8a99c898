#pragma once

struct CommandInput;
struct PlayerState;
struct PlayerMotion;

// The vertical half of the local player's movement: flying up and down,
// climbing, diving, jumping, falling under gravity and landing on the
// terrain or water floor; and the copy of the player's motion into its own
// object at the end of the control step.

inline constexpr float kJumpSpeed = 200.0f;
inline constexpr float kTerminalFallSpeed = -4000.0f;

// True while the vertical speed is not 0.
bool UpdateVerticalMotion(PlayerState& state, PlayerMotion& motion, const CommandInput& input);
// The climb test: a climb surface (1) less than 32 units ahead along the
// heading moves the player to stand 18 units from it; 0 otherwise.
inline constexpr int kClimbSurface = 1;
inline constexpr int kClimbReach = 32;
inline constexpr int kClimbStandOff = 18;
int TryStartClimb(PlayerState& state, PlayerMotion& motion);
// A turn in place by more than 511 heading units plays action 3 (towards
// lower headings, to the left) or 4 on the player's figure; 0 below that.
inline constexpr int kTurnAnimationUnits = 511;
inline constexpr int kTurnLeftAction = 3;
inline constexpr int kTurnRightAction = 4;
int TurnInPlaceAction(int from, int to);
// Copies position, height and heading into the player's object, with the
// turn action when the player stands; false when it has none in use.
bool WritePlayerToObject(PlayerState& state, const PlayerMotion& motion);
bool IsPlayerGrounded(const PlayerState& state, const PlayerMotion& motion);
