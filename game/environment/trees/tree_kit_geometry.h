#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

// Geometry of one computed kit tree, as the game reads it: branches and
// fronds as triangle strips over one vertex array per kind, leaves as
// four-corner billboards per level of detail, and the table of billboard
// corner offsets the leaf programs turn to the camera. Kit space has z up
// from the foot of the trunk.

// Branches or fronds: strips per level, indices into the kind's vertices.
// Coarser levels come first in the arrays, so every level's strips use a
// prefix of them.
struct TreeKitStripGeometry {
    std::vector<NiVec3> m_kPositions;
    std::vector<NiVec3> m_kNormals;
    std::vector<NiRGBA> m_kColours;
    std::vector<NiPoint2> m_kTexCoords;
    std::vector<std::vector<std::vector<uint16_t>>> m_kLevelStrips;
};

// One leaf level: per leaf its centre and billboard byte (its angle index),
// per corner a texture coordinate and a normal, and six indices per leaf
// into the level's four-corner vertices.
struct TreeKitLeafLevel {
    std::vector<NiVec3> m_kCentres;
    std::vector<uint8_t> m_kBillboards;
    std::vector<NiPoint2> m_kTexCoords;
    std::vector<NiVec3> m_kNormals;
    std::vector<uint16_t> m_kIndices;
    float m_fLeafSize = 0.0f;
};

struct TreeKitGeometry {
    TreeKitStripGeometry m_kBranches;
    TreeKitStripGeometry m_kFronds;
    std::vector<TreeKitLeafLevel> m_kLeafLevels;
    // Four corner vectors (x, y, z, w) per entry, entries per level in turn.
    std::vector<float> m_kLeafBillboards;
    uint16_t m_usBillboardsPerLevel = 0;
    // Minimum x, y, z and maximum x, y, z.
    float m_afBounds[6] = {};
};
