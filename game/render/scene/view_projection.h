#pragma once

// The renderer's view-projection matrix as of the last copy, sixteen floats
// in row order.
// provisional: the full version is filled once per frame by the world frame update's copy of the renderer's matrix
extern float gViewProjection[16];
