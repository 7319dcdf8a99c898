#pragma once

// Name plates of objects, addressed by plate handle 1..349.

inline constexpr int kNamePlateHandles = 350;
// The kind of the special plate.
inline constexpr int kSpecialPlateKind = 8;

// Recomputes the height of the object's name plate from its size, seat,
// mount and death state.
void UpdateNamePlateHeight(int object);
// The kind word of a plate handle 1..349; 0 for any other handle.
int GetNamePlateKind(int plate);
// Sets the kind word of a plate handle 1..349; other handles are ignored.
void NamePlateSetKind(int kind, int plate);
// Applies the relation colour to the name plate of every object that has one.
void RefreshAllNamePlateColors();

// The plate-height updates the stand-in plate layer received and the action
// state the object had then, for its callers' tests.
struct PlateHeightCalls {
    int count = 0;
    int lastObject = 0;
    int lastPosture = 0;
};
PlateHeightCalls& RecordedPlateHeightCalls();
