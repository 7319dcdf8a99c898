#pragma once

// The world kinds; 0 while no world exists.
enum WorldKindValue : int {
    kNoWorld = 0,
    kTerrainWorld = 1,
    kCityWorld = 2,
    kDungeonWorld = 3,
    kSkyCityWorld = 4,
};
int& WorldKind();
