#pragma once

#include "engine/core/math/ni_vec3.h"

// The world's ray queries besides the ground pick: ceilings, climb faces and
// line of sight. Positions are world coordinates (z up).

// The zone's three pickers: clicks, the ground, and lines of sight.
void CreatePickers();
void DestroyPickers();

// The height above z of the nearest ceiling over (x, y), cast upward from 64
// above zRef; 0 when none. fixture receives a structure's number, or 0.
int PickCeiling(float x, float y, float z, float zRef, float* height, int* fixture);
// A horizontal ray from 8 above from's feet towards to: 1 for a climb face,
// 2 for a wall-climb face, in kind; the result is its distance + 1, or 0.
int ClimbPick(const NiVec3& from, const NiVec3& to, int* kind);
// True when nothing that blocks sight lies between a and b (within the
// length plus tolerance).
bool LineOfSightClear(const NiVec3& a, const NiVec3& b, float tolerance);
// The name of the nearest world node a downward pick from the world point
// (x, y, -negatedZ) meets in the terrain world, the start lifted a little so
// that the floor the point stands on counts; null when it meets none.
const char* WldGetNameAtPoint(float x, float y, float negatedZ);
// The world position of the last accepted pick.
void GetPickPoint(float* x, float* y, float* z);

// Where a pick under the screen found its answer.
enum ScreenPickSource : int {
    kWorldPickSource = 0,
    kNearPickSource = 1,
};
// What lies under the pixel (x, y) of the render target (-1 for either: the
// centre): the classified kind and its number (PickKind, pick_classify.h),
// from the triangle pick of the world or the bound pick of nearby figures.
// The figure handles worldSkip1/2 and nearSkip1/2 are left out of the two
// picks; water lets water surfaces answer. 0 without a world or camera.
int PickAtScreen(int x, int y, int worldSkip1, int nearSkip1, int* kind, int* source, int worldSkip2,
                 int nearSkip2, bool water);
// Probes down from value above z to the bounds of the ground and rivers under
// it: 1 with a hit, value then the height of the hit's bound-sphere top above
// the probe's start (at most 0). The city, dungeon and sky-city worlds answer
// with their ground query (value then how far the ground lies below z).
int PickRiverDepth(float x, float y, float z, float* value);
