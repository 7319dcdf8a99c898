#pragma once

// Raises the player's position in the motion record to the floor under it
// when it lies below; 1 when it moved the player.
int KeepPlayerAboveFloor();
