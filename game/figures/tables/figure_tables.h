#pragma once

// The figure tables loaded at start-up and the figure options.

// Reads "animnode.dat".
void LoadAnimNodes(const char* path);
void WldLoadAnimations();
void LoadAnimationTables();
void LoadEmoteTable();
void WldLoadFigureSkins();
// Off clears the combine-body-parts flag; on sets it when the adapter allows
// it.
void SetCombineBodyParts(bool on);
