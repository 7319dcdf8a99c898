#pragma once

// Objects seated on vehicles and siege engines.

// Seats the rider on the vehicle's seat.
void GameObjectMount(int rider, int vehicle, int seat);
// Takes the rider off the vehicle it sits on. The player's own object also
// leaves its mount, keeps the camera within the range on foot and takes the
// markers off the vehicle's seat points.
void GameObjectDismount(int rider);
// Each frame: a passenger with a figure (or a ground object with a model) on
// an in-use vehicle sits on its seat; on a vehicle without a model it takes
// the vehicle's point 5 units higher and its heading. The player is thrown
// out of a checked seat it cannot see from its eyes, and otherwise carries
// the seat's point into its motion record.
void SeatPassenger(int passenger, int vehicle);
