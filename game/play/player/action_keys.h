#pragma once

struct CommandInput;
struct PlayerState;

// The command keys that act on the player's mount, target and group.

// Jump/Up while mounted asks to get off the creature or out of the vehicle,
// at most once a second.
void DismountKey(const CommandInput& input);
// Asks the service to consider the current target.
void ConsiderTarget();
// Targets the object that attacked the player last, while it is in range and
// in sight.
void TargetLastAttacker();
// Clears the target, leaves attack mode and closes the interaction windows.
void EscapeKey();
// The first group member key pressed targets that member; a dead player
// targets nobody.
void GroupMemberKeys(const PlayerState& state, const CommandInput& input);
