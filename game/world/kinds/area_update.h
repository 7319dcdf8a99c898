#pragma once

// The per-frame steps of the city, dungeon and sky-city worlds: the tile or room
// under the player, the doors and animations of the rooms in view, and the
// world's own update. lastArea is the tile or room of the previous frame
// (-1 at zone entry).

void UpdateCityArea(int& lastArea);
// The room under the player: on a change of room the collision groups of the
// new room, its water, the doors of the rooms near it and the effect root;
// every frame the sky and the camera's room. seconds is the frame time.
void UpdateDungeonArea(int& lastArea, float seconds);
void UpdateSkyCityArea(int& lastArea, float seconds);
