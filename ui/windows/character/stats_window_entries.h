#pragma once

// What the examine routines and the tooltips ask of the character stats
// window's lists.

// The list kind behind entry row of group and the entry's number: its line
// x 100 + its place (a spell), or its running number among the styles (a
// style, line 0); false without one.
bool StatsWindowEntry(int group, int row, int& listKind, int& index);
// The entry number of a position of the ability list.
int StatsWindowEntryNumberAt(int position);
