#pragma once

#include <string>

// The loading screen shown while a zone loads: the region's picture, its
// name, the loading bar and a tip.

// On first use: remembers the loading start and builds the screen for the
// region (0: none) and the realm chosen in the live owner of the pre-game
// screens; a second call while one exists, or a call while no owner lives,
// does nothing.
void Pregame_CreateLoadingScreen();
// Draws the bar at the progress value (percent).
void Pregame_UpdateLoadingScreen(int progress);
void Pregame_DestroyLoadingScreen();

// The region and realm the loading screen picks its picture by, set by the
// client before a zone loads.
void SetLoadingDestination(int region, int realm);

// What the loading screen shows, for the tests: the picture file ("" for
// none), the name text and the tip lines.
struct LoadingScreenTexts {
    std::string picture;
    std::string name;
    std::string tipLines[2];
    int tipLineCount = 0;
};
LoadingScreenTexts Pregame_GetLoadingScreenTexts();

// The tip cut to 160 characters in one line, or two when it has 80 or more,
// each line but the last ending at its last blank.
int SplitTip(const std::string& tip, std::string (&lines)[2]);
// The picture, name and instance flag of a region from the text of
// loading.dat; k picks the picture (1-based).
struct LoadingRegion {
    int screens = 0;
    std::string pictures[100];
    std::string name;
    int instance = 0;
};
bool ReadLoadingRegion(const std::string& loadingDat, int region, LoadingRegion& out);
