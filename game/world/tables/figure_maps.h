#pragma once

// The newer figures' catalogue tables of "gamedata.mpk", read at start-up
// after the creature tables.

// The figure map (fig3map.csv, only while the newer figures are used at
// all) and the partial models its rows name.
void LoadFig3MapAndParts();
// The face, colour, tint, decal and mesh-material tables, each file into its
// table in a fixed order; a file that cannot be opened leaves it and every
// later one unread. Returns the number of files read.
int LoadFig3Tables();
