#pragma once

class NiNode;
class NiTriShape;

// Weapon trails: a ribbon of base and tip points sampled from the figure's
// "TRAILBASE" and "TRAILTIP" nodes as the weapon swings.

inline constexpr int kTrailVertexCapacity = 66;
inline constexpr int kTrailTriangleCapacity = 128;

// Hangs a trail of the colour (0..255 each), textured by the style texture of
// its trail number, under the node, hidden until its first step; none when
// the figure lacks "TRAILBASE" or "TRAILTIP" under its right hand.
NiTriShape* TrailCreate(NiNode* node, int figureIndex, int trailNumber, int red, int green, int blue);
// Advances the trail to `now` seconds; returns the time up to which it has
// advanced (elapsed when no pair was added). A trail whose elapsed time has
// reached the duration is finished: its data no longer changes.
float TrailUpdate(NiTriShape* trail, int figureIndex, float elapsed, float now, float duration);
bool TrailIsFinished(const NiTriShape* trail);
