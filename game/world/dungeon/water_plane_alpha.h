#pragma once

class NiTriShape;

// Every vertex colour of a dungeon water plane becomes white with alpha 0.5
// while the view is under water and 0.85 otherwise.
void SetWaterPlaneAlpha(NiTriShape* surface);
