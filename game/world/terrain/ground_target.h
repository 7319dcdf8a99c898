#pragma once

// The ground-target markers (index 0 and 1): a helmet model over a square
// that lies on the ground where a ground-targeted action will land.
// Positions are world coordinates with z up; lift raises the helmet.

inline constexpr int kGroundTargets = 2;

// Creates the marker on first use (0 when "helm1.nif" cannot give it), shows
// it and places it aligned to the ground.
int WldShowGroundTarget(int index, float x, float y, float z, float lift);
// 0 when the marker does not exist.
int WldPlaceGroundTarget(int index, float x, float y, float z, float lift, bool alignToGround, float alpha);
int WldHideGroundTarget(int index);
// Releases both markers.
void FreeGroundTargets();
