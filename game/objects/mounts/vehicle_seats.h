#pragma once

// Objects seated on vehicles and siege engines.

// Seats the rider on the vehicle's seat.
void GameObjectMount(int rider, int vehicle, int seat);
// Takes the rider off the vehicle it sits on.
void GameObjectDismount(int rider);
// Boards the player onto a seat of the vehicle it is next to.
void BoardSeat(int seat);
// The player sits in a vehicle whose seat check is clear; false without one.
bool IsPlayerVehicleSeatUnchecked();
