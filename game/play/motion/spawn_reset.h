#pragma once

// Puts every in-use ground object within radius (2-D) of (x, y) back on the
// spawn point its creation message gave it, on the floor unless it already
// stands above it, with its model node moved along. Keep pieces, the
// client's own environment objects, vehicles and objects without a spawn
// point stay where they are.
void ResetObjectsToSpawn(float x, float y, int radius);
