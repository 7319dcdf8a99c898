#pragma once

#include <cstdint>

// The interface manager's flat calls for the mount window.

// Sets "mount_name" when the text is not null.
void IFM_SetMountName(const char* name);
void IFM_SetSaddlebagValue1(int value);
void IFM_SetSaddlebagValue2(int value);
// Shows the ridden mount's figure at its size with the animation in the
// mount window's picture; nothing when the figure has no loaded template.
void IFM_SetMountFigure(int size, int figure, int animation);
// The mount's three item records (mount, barding, saddlebag; 252 bytes
// each) into the character sheet and the mount window's item slots.
void IFM_SetMountItems(const std::uint8_t* records);
// Selects the saddlebag page -1 (none) to 3 and shows its four items.
void IFM_RefreshMountSlots(int page);
// Bits 0 to 3 switch the four saddlebag slots on or off.
void IFM_SetSaddlebagFlags(int flags);
// "mount_encumbrance": "Enc. %d/200".
void IFM_SetMountEncumbrance(int value);
