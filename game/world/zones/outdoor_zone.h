#pragma once

// Builds the cells of the outdoor zone in a slot from its archives: the PCX
// maps, sector.dat, borders.csv and the grass maps. A zone archive that cannot
// be opened leaves the slot without cells.
void BuildOutdoorZone(int slotIndex);
