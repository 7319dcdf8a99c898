#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_vec3.h"

// Star positions and colours drawn from the C runtime generator (seeded by
// the caller) over the upper hemisphere, and how many of them show by the
// first celestial object's angle.

struct StarClass {
    NiRGBA colour{1.0f, 1.0f, 1.0f, 1.0f};
    int count = 0;
};

struct StarField {
    std::vector<NiVec3> positions;
    std::vector<NiRGBA> colours;
};

// n stars at distance D; class choices go round the classes, skipping those
// whose count the shared used counts have reached, also at the start of each
// field. usedCounts has one entry per class and carries over between the
// fields of a sky.
StarField LayOutStars(int n, float distance, const std::vector<StarClass>& classes, std::vector<int>& usedCounts);

// Active stars per field from the angle, maximum stars M and field count K.
int ActiveStarsPerField(float angle, std::uint16_t maximumStars, int fieldCount);
