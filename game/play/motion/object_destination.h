#pragma once

// True when the object lies within the radius of its destination point; a
// radius of 0 means a tenth of its speed, at least 16. z counts only for
// objects that move freely in height or keep to the terrain.
bool IsObjectAtDestination(int radius, int object);
