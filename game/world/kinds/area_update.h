#pragma once

// The per-frame steps of the city, dungeon and sky-city worlds: the tile or room
// under the player, the doors and animations of the rooms in view, and the
// world's own update. lastArea is the tile or room of the previous frame
// (-1 at zone entry).

void UpdateCityArea(int& lastArea);
// The room under the player: on a change of room the collision groups of the
// new room and its water.
void UpdateDungeonArea(int& lastArea);
void UpdateSkyCityArea(int& lastArea, float seconds);
