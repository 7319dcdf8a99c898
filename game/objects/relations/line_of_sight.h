#pragma once

// True when nothing blocks the sight between the two objects' eyes (four
// fifths of each one's plate height, or 64 when that is 0); true when either
// object has no figure.
bool HasLineOfSight(int a, int b);
