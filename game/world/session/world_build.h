#pragma once

// Building, updating and freeing the world of a region.

// Zeroes the world's six per-frame counters (the values "frame.txt" records).
void ResetWorldFrameStats();
// Builds the scenes of pending keeps, then advances the keeps' animations by
// the seconds.
void BuildPendingKeeps(float seconds, int forced);
// The keep list's builder of pending keeps (it advances the animations
// itself); the client hands it over at start-up. Until then only the
// animations advance.
using PendingKeepBuilder = void (*)(float seconds, int forced);
void SetPendingKeepBuilder(PendingKeepBuilder builder);
// The keep list's release of the keep scenes of a terrain cell the streaming
// pass let go (they become pending again); handed over with the builder.
using KeepCellUnloader = void (*)(int cellX, int cellY);
void SetKeepCellUnloader(KeepCellUnloader unloader);
void UnloadKeepsInCell(int cellX, int cellY);
// The keep list's release of every built keep's scene at zone exit (the
// keeps become pending again); handed over with the builder.
using KeepSceneReleaser = void (*)();
void SetKeepSceneReleaser(KeepSceneReleaser releaser);
void ReleaseKeepScenes();
// Switches the view under or above water: the player's underwater flag,
// the sky dome, sun and moon, the caustics, the dynamic shadows and the
// fixtures' height cut. Going under needs the zone arrival's permission.
void WldSetUnderwater(int on);
// The zone arrival's permission of the view under water.
void WldSetDivingViewsAllowed(bool allowed);
// When either instance value is non-zero, moves the current zone's origin to
// (a x 8192, b x 8192), except in a city zone.
void ApplyInstanceOrigin(int valueA, int valueB);
// Reads the housing tables when the housing data is present and then sets
// the housing-data-loaded flag; returns that flag.
bool LoadHousingData();
