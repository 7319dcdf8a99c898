#pragma once

// The two switches that decide how trees appear: the player's trees choice
// (0 classic trees; copied at zone entry) and whether tree shaders draw them
// in this zone.
struct TreeSwitches {
    int iTreeFlag = 1;
    bool bShaderMode = false;
};

TreeSwitches& TreeModes();
