#pragma once

#include "game/figures/animation/anim_node_list.h"

// The figure tables loaded at start-up and the figure options.

// The animation templates of "animnifs.csv" in the data folder's
// "gamedata.mpk".
void WldLoadAnimations();
// The action tables and the emote table of the data folder's "gamedata.mpk".
void LoadAnimationTables();
void LoadEmoteTable();
// The skin tables; without delayed loading every listed skin loads now.
void WldLoadFigureSkins(bool delayLoading);
// Whether fig3 body parts are merged pairwise into single meshes: asked for,
// and the adapter has vertex shaders 1.1, pixel shaders 1.4 and not quirk 1.
void SetCombineBodyParts(bool on);
bool CombineBodyParts();
