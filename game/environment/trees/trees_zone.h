#pragma once

// Zone entry and exit of all tree state, the per-frame tree step and the
// move of every tree when the world origin shifts.

// Reads the tree map and the cluster table afresh, decides shader mode
// (allowed and a pixel-shader version other than 0) and makes the id
// allocators of classic trees and placements.
void TreesZoneEnter(bool bAllowShaders);
// Frees every instance, type, texture, cluster and placement at once.
void TreesZoneExit();
// Wind clock, kit camera, type and instance levels (a third of the
// instances per frame in shader mode), leaf data and the clusters.
void UpdateTrees(float fFrameSeconds);
void ShiftTreeOrigin(float fDx, float fDy);
