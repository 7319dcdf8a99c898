#pragma once

// The player's ground target (or a steered boat's destination): the point
// ahead of the player at the chosen distance, the marker that follows it
// while it is placed and fades out afterwards, and the marker that stays.

// Sends a chosen destination (world coordinates) to the service; the result
// is what SetVehicleDestination returns.
using GroundPointSender = int (*)(float x, float y, float z);
void SetGroundPointSender(GroundPointSender sender);

// Clears the ground target's state; 1.
int ResetGroundTarget();
// The per-frame marker step; 1.
int UpdateGroundTargetMarker();
// A destination in zone coordinates of the zone under the player (each at
// most 65000, a negative one on the zone's low edge); the sender's result.
int SetVehicleDestination(int xLoc, int yLoc);
// Places the ground target d ground units ahead of the player (at most about
// 4800); the result of showing the first marker.
int SetGroundTargetAhead(int d);
