#pragma once

struct PlayerState;
struct CommandInput;

// The player-control steps of a world frame.

// The player-control step of a frame.
void PlayerControl(PlayerState* player, CommandInput& input);
// The per-frame world and player update.
void UpdateWorldAndPlayer(PlayerState* player);
// The four player-interaction updates run every 250 ms of world time.
void UpdateFollowAndStick();
void UpdateFacing();
void UpdateMovementState();
void UpdatePlayerInteraction();
// Clears the player's mount or vehicle links, stops the mount sounds and
// resets the player's posture.
void LeaveMount();
// Applies the torch option to the player.
void ApplyTorchMode();
