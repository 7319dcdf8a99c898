#include "game/render/lights/outdoor_lighting.h"

namespace {

// provisional: what the outdoor lighting mode changes in the drawing is not named
bool gOutdoorLighting = false;

}  // namespace

void SetOutdoorLightingMode(bool on) { gOutdoorLighting = on; }

void ResetOutdoorLightingMode() { gOutdoorLighting = false; }

bool IsOutdoorLightingMode() { return gOutdoorLighting; }
