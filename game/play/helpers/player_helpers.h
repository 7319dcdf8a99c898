#pragma once

// Small questions about the local player and the summoned pet.

// The player may climb walls: an ability whose name contains "Climb Walls"
// (localized), or the climbing flag of its effects.
bool CanClimbWalls();
// Dismisses the player's summoned pet ("summon 0").
void DismissSummon();
// False over a fixture that allows no mounts, under water, while climbing
// or inside a house.
bool CanSummonMount();
// The figure of the player's own object; 0 without one.
int GetPlayerFigure();
// True while the player is under water; false without a motion record.
bool GetPlayerMotionFlag();
