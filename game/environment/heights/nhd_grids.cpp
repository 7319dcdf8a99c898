#include "game/environment/heights/nhd_grids.h"

int LoadNhdGrid(const char*) {
    // provisional: the full version reads the NHD file into the environment's grid table
    return -1;
}

float GetNhdGridRadius(int) {
    // provisional: the full version gives the loaded grid's largest corner distance
    return 0.0f;
}

void ReleaseNhdGrid(int) {
    // provisional: the full version frees the grid's slot
}
