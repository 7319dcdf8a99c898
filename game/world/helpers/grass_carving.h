#pragma once

struct FixturePlacement;

// Thins the grass of set 0 under the trees of a tree cluster placed as a
// fixture in the zone slot: around each tree of the cluster, turned, scaled
// and moved as the placement says, the density map loses 151 at the tree's
// entry, 58 at the four beside it and 10 at the four corners, never below
// 0 and never past the border of the tree's 8192-unit cell. Entries are 256
// units; a finer map loses the same at each of its samples of an entry.
// Nothing for a NIF file name that names no tree cluster.
void CarveGrassUnderFixture(int zoneSlot, const FixturePlacement& placement, const char* nifFileName);
