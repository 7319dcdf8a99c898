#pragma once

// The values of the world state that start-up sets.
struct WorldStartValues {
    int terrainOptionSwitch = 0;
    unsigned char ashcrownContent = 0;  // set together with the installed-content flag
    int housingStartFlag = 0;
    int worldStartFlag = 0;
};
WorldStartValues& WorldStart();
