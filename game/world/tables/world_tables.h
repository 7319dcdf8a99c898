#pragma once

// The game-data tables of the world and the installed world content.

// True when the housing data exists ("zirodova/zirodova.mpk", or
// "zirodova/ph_houses.csv" when the flag is set); tested once, the result is
// kept.
bool IsHousingDataPresent(bool flag);
// True when "marchfall/marchfall.mpk" exists; tested once, the result is kept.
bool IsMarchfallInstalled();

// Frees the zone data of the current region.
void FreeZoneData();
