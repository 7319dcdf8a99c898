#pragma once

// Mount and vehicle links that end when an object goes.

// Removes the rider's horse object and resets the rider.
void RemoveHorse(int rider);
// Sets down every passenger seated on the vehicle.
void DismountPassengers(int vehicle);
