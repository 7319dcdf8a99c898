#pragma once

#include <cstdint>

struct GameObject;

// How far figures are kept, dropped and built again around the player.

// Figures are never kept beyond this distance.
inline constexpr int kMostFigureViewDistance = 8000;
// A dropped figure is asked for again only this much inside its view distance.
inline constexpr int kFigureRebuildMargin = 250;

// The figure clip distance of the option choice: 0..3 4000, 4..7 5500, 8 7000.
int FigureClipDistance(int choice);
// The view distance D of an object: the clip distance, 2000 more for a large
// object, at most 8000.
int FigureViewDistance(const GameObject& object, int clipDistance);
// The distance a figure-less object counts at when it asks for its figure:
// 10000 when it swims while the player does not (or the other way round) and
// their heights differ by more than 400.
int FigureRequestDistance(const GameObject& object, int distance, bool playerUnderWater, float playerZ);
// The height at which a corpse is drawn: during its first second it drops
// from its hover height (timer 20000 to 19000); then the hover height is
// cleared and the corpse lies at its z.
float CorpseDrawHeight(GameObject& corpse);
