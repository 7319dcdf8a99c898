#pragma once

// The newer figures' catalogue tables of "gamedata.mpk", read at start-up
// after the creature tables.

// The creature row of the player model of a race (0..20) and gender (0, 1),
// 0 when there is none; the pre-game catalogue hands its tables over at
// start-up. Until then no model id has a figure version.
using PlayerModelSource = int (*)(int race, int gender);
void SetPlayerModelSource(PlayerModelSource source);
// Walks fig3parts.csv: a partial model that a figure-map row of a newer
// figure names is loaded, one that only classic figures (or no row) name is
// unloaded. A row's model id takes the figure version of the race and gender
// whose player model has it as its alternate's model id; other rows count as
// newer figures. Then the hair morph maps are built again.
void LoadPartialFigureNifs();
// The figure map (fig3map.csv, only while the newer figures are used at
// all), then the partial models.
void LoadFig3MapAndParts();
// The face, colour, tint, decal and mesh-material tables, each file into its
// table in a fixed order; a file that cannot be opened leaves it and every
// later one unread. Returns the number of files read.
int LoadFig3Tables();
