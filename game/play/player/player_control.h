#pragma once

struct PlayerState;
struct CommandInput;

// The player-control steps of a world frame.

// The player-control step of a frame: moves the local player by the frame's
// command cells, lands it, keeps the countdowns and copies the motion into
// its object.
void RunPlayerControlStep(PlayerState& state, CommandInput& input);
// The name the world session calls; nothing without a player state.
void PlayerControl(PlayerState* player, CommandInput& input);
// The fly toggle works only with the service's privilege or offline; the
// client installs the test at start-up, until then flying is refused.
bool FlyingAllowed();
void SetFlyingAllowed(bool (*allowed)());
// The per-frame update of every object by the time since the last frame.
void UpdateWorldAndPlayer(PlayerState* player);
// The four player-interaction updates run every 250 ms of world time: the
// follow, mount, pet and target checks, in that order.
void UpdateFollowAndStick();
void UpdateFacing();
void UpdateMovementState();
void UpdatePlayerInteraction();
// Applies the torch option to the player.
void ApplyTorchMode();
