#include "game/world/session/world_build.h"

#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"

void ResetWorldFrameStats() {
    // provisional: the full version zeroes the world's per-frame counters
}

void BuildPendingKeeps(float, int) {
    // provisional: the full version builds the scenes of the keeps that are still pending
}

void WldSetUnderwater(int) {
    // provisional: the full version switches fog, colours and sounds to the under-water view
}

void ApplyInstanceOrigin(int valueA, int valueB) {
    if (valueA != 0 || valueB != 0) {
        WldSetCurrentZoneOrigin(valueA * kCellUnits, valueB * kCellUnits);
    }
}

bool LoadHousingData() {
    // provisional: the full version reads "ph_houses.csv" and "ph_textures.csv" when the housing data is present
    return false;
}
