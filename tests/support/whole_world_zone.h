#pragma once

// Loads one zone slot (a city, so that no terrain cell is needed) that holds
// every point of the world, for tests of code that asks which zone a point
// lies in; ResetZoneWorld(0) takes it away again.
void PlaceWholeWorldZone();
