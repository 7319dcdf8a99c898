#pragma once

struct CommandInput;
struct PlayerState;

// The control step's command keys, in the order the step looks at them:
// following, sprinting, the windows and panels, the weapon switches, the name
// plates, the screenshot, sitting, the compass, the mount, the target keys,
// the quick bars, picking up, the pointer capture and the interface.
void RunCommandKeys(const PlayerState& state, const CommandInput& input);
