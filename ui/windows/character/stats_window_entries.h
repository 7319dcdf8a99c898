#pragma once

// What the examine routines and the tooltips ask of the character stats
// window's lists.

// The list kind and index behind entry row of group; false without one.
bool StatsWindowEntry(int group, int row, int& listKind, int& index);
// The entry number of a position of the ability list.
int StatsWindowEntryNumberAt(int position);
