#include "game/objects/player/player_control.h"

#include "game/objects/player/player_records.h"

void PlayerControl(PlayerState*, CommandInput&) {
    // provisional: the full version moves, turns and acts for the player by the frame's input record
}

void UpdateWorldAndPlayer(PlayerState*) {
    // provisional: the full version moves every object, the player and the cameras by the frame time
}

void UpdateFollowAndStick() {
    // provisional: the full version keeps the player following or sticking to its target
}

void UpdateFacing() {
    // provisional: the full version turns the player towards the target it faces
}

void UpdateMovementState() {
    // provisional: the full version updates the player's movement state from its speed and ground
}

void UpdatePlayerInteraction() {
    // provisional: the full version updates the player's interaction with doors, seats and objects in reach
}

void LeaveMount() {
    // provisional: the full version clears the mount links on both objects, stops mount sounds and resets posture
}

void ApplyTorchMode() {
    // provisional: the full version lights the torch of the player's figure; until then only the torch word
    if (PlayerControlRecord* control = Player().control) {
        control->torch = 1;
    }
}
