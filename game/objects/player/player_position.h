#pragma once

// The local player's world position (height in z); false, and zeros, without
// a world session.
// provisional: the full version reads the player's motion record relative to the zone origin
bool GetPlayerPosition(float& x, float& y, float& z);
