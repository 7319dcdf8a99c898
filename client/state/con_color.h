#pragma once

// The relation colour class of an object to the player, shown by its name
// plate: 0 the player or nothing special, 1..7 the level band of a creature,
// 8 the special plate or a dead object, 10 the player's affiliation,
// 11 a friendly creature, 12 an enemy, 13 a group member.
int GetConColor(int object);
