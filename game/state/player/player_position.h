#pragma once

// The local player's world position (height in z); false, and zeros, without
// a world session.
bool GetPlayerPosition(float& x, float& y, float& z);
