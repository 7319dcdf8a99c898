#pragma once

struct CommandInput;
struct PlayerState;

// The control step's command keys for following, sprinting, the command
// window, the weapon switches, the name plates, the side panels, the map
// window and cycling the target.
void RunCommandKeys(const PlayerState& state, const CommandInput& input);
