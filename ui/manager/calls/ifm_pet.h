#pragma once

#include <cstdint>

// The interface manager's flat calls for the pet window.

// Shows the pet's health percent.
void IFM_SetPetHealth(int percent);
// The pet's record (its name at byte 8 becomes the window's title), its
// combat mode 1-3 and movement mode 1-4.
void IFM_SetPetState(const std::uint8_t* record, int combatMode, int movementMode);
// Six effect records of 132 bytes: their 16-bit icons at byte 110.
void IFM_SetPetEffects(const std::uint8_t* records);
