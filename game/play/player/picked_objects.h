#pragma once

// What a screen pick under the player's view or click stands for: the
// object of a picked figure or item model, the ground object bound to a
// door, the keep piece of a structure number, and the use of a door.

// Door numbers: zone doors from 900000000 (their second state from
// 910000000) carry the zone door's number in the low four digits.
inline constexpr int kZoneDoorBase = 900000000;
inline constexpr int kZoneDoorSecondState = 910000000;
inline constexpr int kZoneDoorNumbers = 10000;
// How far from the player a door's ground object may stand.
inline constexpr int kDoorObjectRange = 10000;
// Structure numbers 30000..39999 are keep pieces: keep record times 100
// plus the piece.
inline constexpr int kFirstKeepPieceNumber = 30000;
inline constexpr int kLastKeepPieceNumber = 39999;
inline constexpr int kKeepPieceNumbers = 100;

// What a screen pick found: the pick kind, its number and the picked point
// (world coordinates).
struct WorldPick {
    int kind = 0;
    int number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The object in use whose figure handle is the number and that can be
// selected (shown, targetable, not hidden unless the player is
// privileged); 0 when none.
int ObjectOfPickedFigure(int figure);
// The ground object in use whose model handle is the number; 0 when none.
int ObjectOfPickedModel(int model);
// The object of a picked figure or item model; 0 for other picks.
int PickedObject(const WorldPick& pick);
// The nearest ground object bound to the door, within kDoorObjectRange of
// the player; 0 when none.
int GroundObjectOfDoor(int door);
// Zone doors are the service's to pass: true when the door was one and the
// service was asked.
bool PassZoneDoor(int door);
// Uses a door: online the service moves it, offline it toggles here.
void OpenDoor(int door);
bool IsKeepPiece(const WorldPick& pick);
// The keep record and the piece a keep-piece number names.
int KeepOfPick(const WorldPick& pick);
int PieceOfPick(const WorldPick& pick);
