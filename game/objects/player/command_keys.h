#pragma once

struct CommandInput;

// The control step's command keys for following, sprinting, the command
// window, the weapon switches and the side panels.
void RunCommandKeys(const CommandInput& input);
