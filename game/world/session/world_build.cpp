#include "game/world/session/world_build.h"

#include "game/render/setup/frame_render.h"

namespace {

bool gWorldLoaded = false;

}  // namespace

bool WldLoadZone(int) {
    // provisional: the full version loads the region's zones, terrain, scenery and sky and places the camera
    gWorldLoaded = true;
    return true;
}

void WldDestroyWorld() {
    // provisional: the full version frees the scenes, terrain and tables the zone build made
    gWorldLoaded = false;
}

bool WldIsWorldLoaded() {
    return gWorldLoaded;
}

void WldWorldFrameUpdate() {
    // provisional: the full version updates the zones, the level of detail, the sky and the water each frame,
    // and clears the frame with the player's under-water flag
    ClearFrame(0);
}

void ResetWorldFrameStats() {
    // provisional: the full version zeroes the world's per-frame counters
}

void BuildPendingKeeps(float, int) {
    // provisional: the full version builds the scenes of the keeps that are still pending
}

void WldSetUnderwater(int) {
    // provisional: the full version switches fog, colours and sounds to the under-water view
}

void ApplyInstanceOrigin(int, int) {
    // provisional: the full version moves the origin of the current (non-city) zone to the instance's place
}

bool LoadHousingData() {
    // provisional: the full version reads "ph_houses.csv" and "ph_textures.csv" when the housing data is present
    return false;
}
