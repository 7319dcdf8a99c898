#pragma once

// Creates the creature object of a rider's horse (named "horse") at the
// rider's position: horse kind and the four horse appearance values.
// Returns the horse's object id, 0 when no slot is free.
int CreateRiderHorse(int rider, int kind, int a, int b, int c, int d);
// Each frame: the horse takes its rider's point (the local player's from its
// motion record) and heading while both are in use and the rider has a figure.
void HorseFollowsRider(int horse);
