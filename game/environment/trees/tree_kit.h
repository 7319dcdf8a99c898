#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_vec3.h"

// Geometry of one computed kit tree, as the game reads it: branches and
// fronds as triangle strips over one vertex array per kind, leaves as
// four-corner billboards per level of detail, and the table of billboard
// corner offsets the leaf programs turn to the camera.

// Branches or fronds: strips per level, indices into the kind's vertices.
struct TreeKitStripGeometry {
    std::vector<NiVec3> m_kPositions;
    std::vector<NiVec3> m_kNormals;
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
};

struct TreeKitGeometry {
    TreeKitStripGeometry m_kBranches;
    TreeKitStripGeometry m_kFronds;
    std::vector<TreeKitLeafLevel> m_kLeafLevels;
    // Four corner vectors (x, y, z, w) per entry, entries per level in turn.
    std::vector<float> m_kLeafBillboards;
    uint16_t m_usBillboardsPerLevel = 0;
};

// The tree kit's tree.
// provisional: the full version loads a model file and computes this geometry from the model and a seed in Compute
class CSpeedTreeRT {
public:
    void SetGeometry(TreeKitGeometry kGeometry) { m_kGeometry = std::move(kGeometry); }

    uint16_t GetNumBranchLodLevels() const { return LevelCount(m_kGeometry.m_kBranches.m_kLevelStrips.size()); }
    uint16_t GetNumFrondLodLevels() const { return LevelCount(m_kGeometry.m_kFronds.m_kLevelStrips.size()); }
    uint16_t GetNumLeafLodLevels() const { return LevelCount(m_kGeometry.m_kLeafLevels.size()); }

    const TreeKitStripGeometry& GetBranchGeometry() const { return m_kGeometry.m_kBranches; }
    const TreeKitStripGeometry& GetFrondGeometry() const { return m_kGeometry.m_kFronds; }
    // Null past the leaf levels.
    const TreeKitLeafLevel* GetLeafDiscreteLod(uint16_t usLevel) const
    {
        return usLevel < m_kGeometry.m_kLeafLevels.size() ? &m_kGeometry.m_kLeafLevels[usLevel] : nullptr;
    }
    // The corner table and its length in floats; null when empty.
    const float* GetLeafBillboardTable(uint32_t& uiFloats) const
    {
        uiFloats = uint32_t(m_kGeometry.m_kLeafBillboards.size());
        return uiFloats ? m_kGeometry.m_kLeafBillboards.data() : nullptr;
    }
    uint16_t GetLeafBillboardsPerLevel() const { return m_kGeometry.m_usBillboardsPerLevel; }

private:
    static uint16_t LevelCount(std::size_t uiLevels) { return uint16_t(uiLevels < 0xFFFF ? uiLevels : 0xFFFF); }

    TreeKitGeometry m_kGeometry;
};
