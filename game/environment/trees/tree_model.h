#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The description of a tree species in our tree model file: the trunk, its
// branches with fronds at their tips, the leaf crown, and how many levels of
// detail and billboard rocking angles the kit computes. A seed given to the
// kit's Compute places the branches and leaves of one variant.
//
// File layout (little-endian): "NTRE", version 1 (16-bit), then the fields
// below in order, 32-bit floats and the integer widths shown.
struct TreeModel {
    float fHeight = 400.0f;          // trunk height, world units
    float fBaseRadius = 20.0f;       // trunk radius at the ground
    float fTipRadius = 4.0f;         // trunk radius at the top
    uint16_t usTrunkSections = 8;    // rings up the trunk at level 0
    uint16_t usBranches = 8;         // branches off the trunk
    float fBranchStart = 0.35f;      // fraction of the height where branches begin
    float fBranchLength = 0.45f;     // branch length as a fraction of the height
    float fBranchAngle = 55.0f;      // degrees from the trunk's axis
    float fBranchRadius = 0.45f;     // branch radius as a fraction of the trunk's there
    uint16_t usFronds = 2;           // frond blades at each branch tip
    float fFrondSize = 90.0f;        // frond blade length
    uint16_t usLeaves = 300;         // leaves of level 0
    float fLeafSize = 40.0f;         // leaf billboard width and height at level 0
    float fCrownRadius = 120.0f;     // spread of the leaves around the branch ends
    uint8_t ucRadialSegments = 8;    // sides of the trunk at level 0
    uint8_t ucBranchLevels = 3;
    uint8_t ucFrondLevels = 2;
    uint8_t ucLeafLevels = 3;
    uint8_t ucRockAngles = 4;        // billboard entries per leaf level
    float fRockAmplitude = 12.0f;    // degrees a leaf rocks at wind strength 1
    float fBarkRepeat = 3.0f;        // bark texture repeats up the trunk
    float afLeafRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};   // u0 v0 u1 v1 of a leaf
    float afFrondRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};  // u0 v0 u1 v1 of a frond
};

// Limits the reader holds a model to, so that every level fits 16-bit
// indices and the leaf programs' corner table.
inline constexpr uint16_t kTreeMaxSections = 32;
inline constexpr uint16_t kTreeMaxBranches = 48;
inline constexpr uint16_t kTreeMaxFronds = 8;
inline constexpr uint16_t kTreeMaxLeaves = 4000;
inline constexpr uint8_t kTreeMaxRadialSegments = 24;
inline constexpr uint8_t kTreeMaxLevels = 6;
// Leaf levels × rock angles × 4 corner vectors must fit the 67 vectors the
// leaf program keeps for the table.
inline constexpr uint32_t kTreeMaxCornerVectors = 64;

inline constexpr size_t kTreeModelFileSize = 99;

std::vector<uint8_t> WriteTreeModel(const TreeModel& kModel);
// False for a file of another size, magic or version, and for values the
// limits above refuse (or that are not finite).
bool ReadTreeModel(const uint8_t* pucData, size_t uiSize, TreeModel& kModel);
