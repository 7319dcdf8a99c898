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

void ClearActiveHeightGrid(int) {
    // provisional: the full version keeps ten active slots read by the height queries, only in a city
}

int SetActiveHeightGrid(int, int) {
    // provisional: the full version fills a free one of the ten active slots; 1 when one was free
    return 0;
}

float HeightGridSample(int, float, float, float) {
    // provisional: the full version samples the grid's height table at the point
    return 0.0f;
}
