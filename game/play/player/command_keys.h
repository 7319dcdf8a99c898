#pragma once

struct CommandInput;
struct PlayerState;

// The control step's command keys in the order the step looks at them, each
// countdown lowered by the frame's time just before the keys that read it:
// the torch, following, sprinting, the windows and panels, the weapon
// switches, the name plates, selling, the screenshot, sitting, the
// performance meter, the compass, crafting and information, the mount, the
// target keys, the quick bars, picking up, flying and auto-run, the chat
// line, the use type, the reply, the chat pages, the pointer capture and the
// interface.
void RunCommandKeys(const PlayerState& state, const CommandInput& input);
