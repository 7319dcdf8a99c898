#pragma once

// Rebuilds the name plate of an object from its names, state and relation.
void RefreshNamePlate(int object);
