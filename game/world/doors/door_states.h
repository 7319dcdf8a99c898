#pragma once

// The commands that move the zone's doors: server door messages and, in
// offline play, the player's click on a door.

// Command 1 opens, 0 closes, -1 toggles a door at rest; sound is the door
// sound row to play; fraction (0 to 1) opens or closes part of the way. An
// id without a door entry does nothing.
void WldSetDoorState(int doorId, int command, int sound, float fraction);

// The last command given, for the callers' tests.
struct DoorStateCall {
    int calls = 0;
    int doorId = 0;
    int state = 0;
    int value = 0;
    float speed = 0.0f;
};
DoorStateCall& LastDoorStateCall();

// The doors and animations of every fixture placed in the cell, each owned
// by its fixture slot.
void AddFixtureCellDoors(int cellX, int cellY);
