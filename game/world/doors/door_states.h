#pragma once

// The door table: the states the service gives the zone's doors.

// Sets a door's state, value and opening speed; the door id is the region
// number times 1000000 plus the door number.
void WldSetDoorState(int doorId, int state, int value, float speed);

// The last door state set, for the callers' tests.
struct DoorStateCall {
    int calls = 0;
    int doorId = 0;
    int state = 0;
    int value = 0;
    float speed = 0.0f;
};
DoorStateCall& LastDoorStateCall();

// provisional: the full version adds the door nodes of the cell's placed fixtures to the door table
void AddFixtureCellDoors(int cellX, int cellY);
