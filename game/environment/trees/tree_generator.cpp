/*
 * Grows tree geometry from a model and a seed, and separately turns the leaf quads towards the
 * viewer. TreeGrower first places the trunk and branches as plain tubes, then meshes them level by
 * level, adds fronds at the branch tips, scatters leaves and measures the bounds. Placement and
 * leaves draw from one random sequence, so an added or removed draw changes whatever is drawn
 * after it for the same seed. The levels of a kind share one placement, and a coarser level takes
 * a shorter first part of the same list. TurnLeafBillboards works on the finished geometry and
 * needs the table that BuildLeaves sized.
 */
#include "game/environment/trees/tree_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// In radians, about 137.5 degrees; successive branches turned by it do not line up above one
// another.
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kDegrees = kPi / 180.0f;
constexpr float kBranchReach = 0.95f;  // highest branch, as a fraction of the height
// A fraction of the frond size: a blade is 0.7 sizes wide and, from base to end, 1.1 sizes long.
constexpr float kFrondHalfWidth = 0.35f;
// One full rock back and forth takes 2 pi / 1.7, about 3.7 seconds.
constexpr float kRockRate = 1.7f;       // radians of wind phase per second
constexpr float kEntrySpread = 6.0f;    // degrees between the rest angles of two entries

// The kit's own generator, so that growing a tree leaves the game's random
// draws alone.
class TreeRandom {
public:
    explicit TreeRandom(uint32_t uiSeed) : m_uiState(uiSeed) {}
    // Gives 0 to 1 with both ends included, since the 15 bits reach 32767. Code that turns the
    // result into an index must therefore allow for exactly 1.
    float Unit()
    {
        m_uiState = m_uiState * 214013u + 2531011u;
        return float((m_uiState >> 16) & 0x7FFF) / 32767.0f;
    }
    float Range(float fLow, float fHigh) { return fLow + (fHigh - fLow) * Unit(); }

private:
    uint32_t m_uiState;
};

// A vector too short to have a direction becomes straight up, which avoids a division by zero.
NiVec3 Unit(const NiVec3& kVector)
{
    const float fLength = kVector.Length();
    return fLength > 1e-6f ? kVector * (1.0f / fLength) : NiVec3(0.0f, 0.0f, 1.0f);
}

// The cross product with z shrinks to nothing as the axis nears vertical, so from |z| = 0.9 on the
// x axis is used instead. The trunk, which leans at most 4 degrees, takes that second case.
NiVec3 Perpendicular(const NiVec3& kAxis)
{
    const NiVec3 kOther = std::fabs(kAxis.z) < 0.9f ? NiVec3(0.0f, 0.0f, 1.0f) : NiVec3(1.0f, 0.0f, 0.0f);
    return Unit(kAxis.Cross(kOther));
}

// One strip per level, sub-strips joined by degenerate triangles that keep
// every sub-strip's winding.
class StripLevel {
public:
    explicit StripLevel(std::vector<uint16_t>& kStrip) : m_kStrip(kStrip) {}
    void Append(const std::vector<uint16_t>& kPart)
    {
        // Fewer than three indices make no triangle.
        if (kPart.size() < 3)
            return;
        // Repeated indices make triangles without area that link the two parts. Winding alternates
        // along a strip, so a part must start on an even place to keep its facing. Joining 4 5 6 7
        // to 0 1 2 3 gives 0 1 2 3 3 4 4 5 6 7, with the part starting at place 6; after an odd
        // number of indices, one more repeat is needed.
        if (!m_kStrip.empty()) {
            // The part's first index must land on an even place.
            m_kStrip.push_back(m_kStrip.back());
            if (m_kStrip.size() % 2 == 0)
                m_kStrip.push_back(m_kStrip.back());
            m_kStrip.push_back(kPart.front());
        }
        m_kStrip.insert(m_kStrip.end(), kPart.begin(), kPart.end());
    }

private:
    std::vector<uint16_t>& m_kStrip;
};

// The trunk and the branches are both described this way and meshed by AddTube, which multiplies
// the axis by the length and so relies on it being a unit vector.
struct Tube {
    NiVec3 kStart;
    NiVec3 kAxis;  // unit
    float fLength = 0.0f;
    float fStartRadius = 0.0f;
    float fEndRadius = 0.0f;
};

struct Branch {
    Tube kTube;
    float fRelativeHeight = 0.0f;
};

// Serves for one tree: Grow moves the geometry out at the end, so a second call would not start
// from a fresh state. The model is held by reference and must outlive the grower.
class TreeGrower {
public:
    TreeGrower(const TreeModel& kModel, uint32_t uiSeed) : m_kModel(kModel), m_kRandom(uiSeed) {}

    TreeKitGeometry Grow()
    {
        PlaceTrunkAndBranches();
        const uint8_t ucBranchLevels = m_kModel.ucBranchLevels;
        m_kGeometry.m_kBranches.m_kLevelStrips.resize(ucBranchLevels);
        // Runs from the coarsest level down to 0, because vertices are appended as each level is
        // built and the coarsest must come first in the shared list.
        for (int l = ucBranchLevels - 1; l >= 0; --l)
            BuildBranchLevel(uint32_t(l));
        m_kGeometry.m_kFronds.m_kLevelStrips.resize(m_kModel.usFronds ? m_kModel.ucFrondLevels : 0);
        for (int l = int(m_kGeometry.m_kFronds.m_kLevelStrips.size()) - 1; l >= 0; --l)
            BuildFrondLevel(uint32_t(l));
        BuildLeaves();
        ComputeBounds();
        return std::move(m_kGeometry);
    }

private:
    // The share of a list that a level shows, rounded up so that a list with entries never becomes
    // empty. With 10 branches and 3 levels, levels 0, 1 and 2 keep 10, 7 and 4. It is called from
    // loops over the levels, so the divisor is not zero.
    static uint32_t Kept(uint32_t uiCount, uint32_t uiLevel, uint32_t uiLevels)
    {
        return (uiCount * (uiLevels - uiLevel) + uiLevels - 1) / uiLevels;
    }

    void PlaceTrunkAndBranches()
    {
        const float fLean = m_kRandom.Range(0.0f, 4.0f) * kDegrees;
        const float fLeanTurn = m_kRandom.Range(0.0f, 2.0f * kPi);
        m_kTrunk.kAxis = NiVec3(std::sin(fLean) * std::cos(fLeanTurn), std::sin(fLean) * std::sin(fLeanTurn),
                                std::cos(fLean));
        m_kTrunk.fLength = m_kModel.fHeight;
        m_kTrunk.fStartRadius = m_kModel.fBaseRadius;
        m_kTrunk.fEndRadius = m_kModel.fTipRadius;
        const float fFirstTurn = m_kRandom.Range(0.0f, 2.0f * kPi);
        for (uint32_t b = 0; b < m_kModel.usBranches; ++b) {
            // Each branch has its own slice of the trunk and strays over at most half of it, so
            // the list runs upwards in order. Of 10 branches, number 3 gets a share between 0.30
            // and 0.35.
            const float fShare = (float(b) + m_kRandom.Range(0.0f, 0.5f)) / float(m_kModel.usBranches);
            const float fAt = m_kModel.fBranchStart + (kBranchReach - m_kModel.fBranchStart) * fShare;
            const float fTurn = fFirstTurn + float(b) * kGoldenAngle + m_kRandom.Range(-0.25f, 0.25f);
            const float fTilt = (m_kModel.fBranchAngle + m_kRandom.Range(-10.0f, 10.0f)) * kDegrees;
            Branch kBranch;
            kBranch.fRelativeHeight = fAt;
            const float fTrunkRadius = TrunkRadius(fAt);
            kBranch.kTube.kAxis =
                Unit(NiVec3(std::sin(fTilt) * std::cos(fTurn), std::sin(fTilt) * std::sin(fTurn), std::cos(fTilt)));
            // Starting half a trunk radius behind the trunk's axis buries the open end of the
            // branch inside the trunk.
            kBranch.kTube.kStart = m_kTrunk.kAxis * (fAt * m_kModel.fHeight) + kBranch.kTube.kAxis * (-0.5f * fTrunkRadius);
            // Higher branches are shorter. With a branch start of 0.3 the factor falls from 1.1
            // there to about 0.54 at 0.95. The lower limit on the divisor covers a branch start at
            // the very top.
            const float fTaper = 1.1f - 0.6f * (fAt - m_kModel.fBranchStart) / std::max(1e-3f, 1.0f - m_kModel.fBranchStart);
            kBranch.kTube.fLength = m_kModel.fBranchLength * m_kModel.fHeight * fTaper * m_kRandom.Range(0.8f, 1.2f);
            kBranch.kTube.fStartRadius = m_kModel.fBranchRadius * fTrunkRadius;
            kBranch.kTube.fEndRadius = 0.25f * kBranch.kTube.fStartRadius;
            m_kBranches.push_back(kBranch);
        }
    }

    float TrunkRadius(float fAt) const
    {
        return m_kModel.fBaseRadius + (m_kModel.fTipRadius - m_kModel.fBaseRadius) * fAt;
    }

    // Rings of radial + 1 vertices (the seam twice, for the texture), one
    // sub-strip per band between two rings.
    void AddTube(const Tube& kTube, uint32_t uiSections, uint32_t uiRadial, StripLevel& kLevel)
    {
        TreeKitStripGeometry& kOut = m_kGeometry.m_kBranches;
        const NiVec3 kSide = Perpendicular(kTube.kAxis);
        const NiVec3 kOtherSide = kTube.kAxis.Cross(kSide);
        // Indices count from the start of the vertex list shared by all tubes and levels, so the
        // tube's own first vertex must be added to each.
        const size_t uiFirst = kOut.m_kPositions.size();
        for (uint32_t k = 0; k <= uiSections; ++k) {
            const float fAlong = float(k) / float(uiSections);
            const NiVec3 kCentre = kTube.kStart + kTube.kAxis * (kTube.fLength * fAlong);
            const float fRadius = kTube.fStartRadius + (kTube.fEndRadius - kTube.fStartRadius) * fAlong;
            // Bark is darker towards the ground: 0.55 at the foot, 0.775 at half height and 1 at
            // the top.
            const float fShade = 0.55f + 0.45f * std::clamp(kCentre.z / m_kModel.fHeight, 0.0f, 1.0f);
            for (uint32_t j = 0; j <= uiRadial; ++j) {
                const float fAngle = 2.0f * kPi * float(j) / float(uiRadial);
                const NiVec3 kNormal = kSide * std::cos(fAngle) + kOtherSide * std::sin(fAngle);
                kOut.m_kPositions.push_back(kCentre + kNormal * fRadius);
                kOut.m_kNormals.push_back(kNormal);
                kOut.m_kColours.push_back(NiRGBA{fShade, fShade, fShade, 1.0f});
                kOut.m_kTexCoords.push_back(
                    NiPoint2{float(j) / float(uiRadial), m_kModel.fBarkRepeat * kCentre.z / m_kModel.fHeight});
            }
        }
        // With 3 sides a ring has 4 vertices, so the first band of a first tube is 4 0 5 1 6 2 7
        // 3, alternating between the upper and the lower ring.
        for (uint32_t k = 0; k < uiSections; ++k) {
            std::vector<uint16_t> kBand;
            for (uint32_t j = 0; j <= uiRadial; ++j) {
                kBand.push_back(uint16_t(uiFirst + (k + 1) * (uiRadial + 1) + j));
                kBand.push_back(uint16_t(uiFirst + k * (uiRadial + 1) + j));
            }
            kLevel.Append(kBand);
        }
    }

    void BuildBranchLevel(uint32_t uiLevel)
    {
        auto& kStrips = m_kGeometry.m_kBranches.m_kLevelStrips[uiLevel];
        kStrips.assign(1, {});
        StripLevel kLevel(kStrips[0]);
        // Each level halves rings and sides, but a tube needs at least one section and three
        // sides. From 8 and 8, level 2 gets 2 sections, and its 2 sides are raised to 3.
        const uint32_t uiSections = std::max<uint32_t>(1, m_kModel.usTrunkSections >> uiLevel);
        const uint32_t uiRadial = std::max<uint32_t>(3, uint32_t(m_kModel.ucRadialSegments) >> uiLevel);
        AddTube(m_kTrunk, uiSections, uiRadial, kLevel);
        // Branches are stored from the lowest up, so a coarser level loses the highest ones first.
        const uint32_t uiKept = Kept(uint32_t(m_kBranches.size()), uiLevel, m_kModel.ucBranchLevels);
        for (uint32_t b = 0; b < uiKept; ++b)
            AddTube(m_kBranches[b].kTube, std::max<uint32_t>(1, uiSections / 2), std::max<uint32_t>(3, uiRadial / 2),
                    kLevel);
    }

    // Two crossed blades per frond, each a strip of four corners.
    void BuildFrondLevel(uint32_t uiLevel)
    {
        TreeKitStripGeometry& kOut = m_kGeometry.m_kFronds;
        auto& kStrips = kOut.m_kLevelStrips[uiLevel];
        kStrips.assign(1, {});
        StripLevel kLevel(kStrips[0]);
        // Restarted with the same seed for each level, so a frond keeps its direction from level
        // to level. It also leaves the main sequence alone, so the leaves do not depend on the
        // fronds.
        TreeRandom kFrondRandom(uint32_t(m_kBranches.size()) * 7919u + 17u);
        const uint32_t uiKept = Kept(uint32_t(m_kBranches.size()), uiLevel, m_kModel.ucFrondLevels);
        const float* pfRect = m_kModel.afFrondRect;
        const NiPoint2 akCorners[4] = {
            {pfRect[0], pfRect[3]}, {pfRect[2], pfRect[3]}, {pfRect[0], pfRect[1]}, {pfRect[2], pfRect[1]}};
        for (uint32_t b = 0; b < uiKept; ++b) {
            const Tube& kTube = m_kBranches[b].kTube;
            const NiVec3 kTip = kTube.kStart + kTube.kAxis * kTube.fLength;
            for (uint32_t f = 0; f < m_kModel.usFronds; ++f) {
                // Each frond stays in its own sector: of 4 fronds, number 1 points somewhere
                // between 90 and 180 degrees.
                const float fTurn = (float(f) + kFrondRandom.Unit()) * 2.0f * kPi / float(m_kModel.usFronds);
                const NiVec3 kAlong = Unit(kTube.kAxis + NiVec3(std::cos(fTurn), std::sin(fTurn), -0.3f) * 0.6f);
                const NiVec3 kSideA = Perpendicular(kAlong);
                for (const NiVec3& kSide : {kSideA, kAlong.Cross(kSideA)}) {
                    // The blade begins a little behind the tip so that it overlaps the end of the
                    // branch.
                    const NiVec3 kBase = kTip - kAlong * (0.1f * m_kModel.fFrondSize);
                    const NiVec3 kEnd = kTip + kAlong * m_kModel.fFrondSize;
                    const NiVec3 kHalf = kSide * (kFrondHalfWidth * m_kModel.fFrondSize);
                    const NiVec3 kNormal = kAlong.Cross(kSide);
                    const NiVec3 akPoints[4] = {kBase - kHalf, kBase + kHalf, kEnd - kHalf, kEnd + kHalf};
                    std::vector<uint16_t> kQuad;
                    for (int c = 0; c < 4; ++c) {
                        kQuad.push_back(uint16_t(kOut.m_kPositions.size()));
                        kOut.m_kPositions.push_back(akPoints[c]);
                        kOut.m_kNormals.push_back(kNormal);
                        kOut.m_kColours.push_back(NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
                        kOut.m_kTexCoords.push_back(akCorners[c]);
                    }
                    kLevel.Append(kQuad);
                }
            }
        }
    }

    // Leaves hang around the outer halves of the branches (or the trunk's
    // top without branches); level l shows the first leaves of the list,
    // fewer and larger the coarser it is.
    void BuildLeaves()
    {
        const uint32_t uiLeaves = m_kModel.usLeaves;
        const uint32_t uiLevels = m_kModel.ucLeafLevels;
        m_kGeometry.m_usBillboardsPerLevel = m_kModel.ucRockAngles;
        // 16 floats per entry: four corners of four floats each.
        m_kGeometry.m_kLeafBillboards.assign(size_t(uiLevels) * m_kModel.ucRockAngles * 16, 0.0f);
        std::vector<NiVec3> kCentres;
        std::vector<uint8_t> kAngles;
        const NiVec3 kCrown = m_kTrunk.kAxis * (0.75f * m_kModel.fHeight);
        // Leaves are drawn once for all levels, so those kept at a coarser level stay where they
        // were.
        for (uint32_t s = 0; s < uiLeaves; ++s) {
            NiVec3 kAnchor = m_kTrunk.kAxis * m_kModel.fHeight;
            if (!m_kBranches.empty()) {
                // Rounding to the nearest index maps a draw of exactly 1 to the last branch and
                // not past it.
                const Tube& kTube = m_kBranches[uint32_t(m_kRandom.Unit() * float(m_kBranches.size() - 1) + 0.5f)].kTube;
                kAnchor = kTube.kStart + kTube.kAxis * (kTube.fLength * m_kRandom.Range(0.5f, 1.0f));
            }
            const NiVec3 kOffset(m_kRandom.Range(-1.0f, 1.0f), m_kRandom.Range(-1.0f, 1.0f), m_kRandom.Range(-0.6f, 1.0f));
            kCentres.push_back(kAnchor + kOffset * (0.5f * m_kModel.fCrownRadius));
            // The cap matters for a draw of exactly 1: with 4 rock angles that would give 8, and
            // it becomes 7.
            kAngles.push_back(uint8_t(std::min<uint32_t>(uint32_t(m_kRandom.Unit() * 2.0f * m_kModel.ucRockAngles),
                                                         2u * m_kModel.ucRockAngles - 1u)));
        }
        const float* pfRect = m_kModel.afLeafRect;
        const NiPoint2 akCorners[4] = {
            {pfRect[0], pfRect[1]}, {pfRect[2], pfRect[1]}, {pfRect[0], pfRect[3]}, {pfRect[2], pfRect[3]}};
        m_kGeometry.m_kLeafLevels.resize(uiLeaves ? uiLevels : 0);
        for (uint32_t l = 0; l < m_kGeometry.m_kLeafLevels.size(); ++l) {
            TreeKitLeafLevel& kLevel = m_kGeometry.m_kLeafLevels[l];
            const uint32_t uiKept = std::max<uint32_t>(1, Kept(uiLeaves, l, uiLevels));
            // Size grows by the root of the thinning, which keeps the total leaf area about equal.
            // With 400 leaves and 4 levels, level 3 keeps 100 at twice the size.
            kLevel.m_fLeafSize = m_kModel.fLeafSize * std::sqrt(float(uiLeaves) / float(uiKept));
            for (uint32_t s = 0; s < uiKept; ++s) {
                kLevel.m_kCentres.push_back(kCentres[s]);
                kLevel.m_kBillboards.push_back(kAngles[s]);
                // Normals point away from a centre at three quarters of the height, so the crown
                // is lit as one rounded mass and not leaf by leaf.
                const NiVec3 kNormal = Unit(kCentres[s] - kCrown);
                for (const NiPoint2& kCorner : akCorners) {
                    kLevel.m_kTexCoords.push_back(kCorner);
                    kLevel.m_kNormals.push_back(kNormal);
                }
                const uint16_t usBase = uint16_t(4 * s);
                for (uint16_t usCorner : {0, 2, 1, 1, 2, 3})
                    kLevel.m_kIndices.push_back(uint16_t(usBase + usCorner));
            }
        }
    }

    // The first three values are the minima, the last three the maxima. The origin is taken first,
    // so the foot of the tree is inside the box. Leaf level 0 holds all leaf centres, each widened
    // by half a leaf on every axis.
    void ComputeBounds()
    {
        float* pfBounds = m_kGeometry.m_afBounds;
        const auto Take = [&](const NiVec3& kPoint, float fReach) {
            const float afPoint[3] = {kPoint.x, kPoint.y, kPoint.z};
            for (int i = 0; i < 3; ++i) {
                pfBounds[i] = std::min(pfBounds[i], afPoint[i] - fReach);
                pfBounds[3 + i] = std::max(pfBounds[3 + i], afPoint[i] + fReach);
            }
        };
        Take(NiVec3(0.0f, 0.0f, 0.0f), 0.0f);
        for (const NiVec3& kPoint : m_kGeometry.m_kBranches.m_kPositions)
            Take(kPoint, 0.0f);
        for (const NiVec3& kPoint : m_kGeometry.m_kFronds.m_kPositions)
            Take(kPoint, 0.0f);
        if (!m_kGeometry.m_kLeafLevels.empty())
            for (const NiVec3& kPoint : m_kGeometry.m_kLeafLevels[0].m_kCentres)
                Take(kPoint, 0.5f * m_kGeometry.m_kLeafLevels[0].m_fLeafSize);
    }

    const TreeModel& m_kModel;
    TreeRandom m_kRandom;
    Tube m_kTrunk;
    std::vector<Branch> m_kBranches;
    TreeKitGeometry m_kGeometry;
};

}  // namespace

TreeKitGeometry GrowTree(const TreeModel& kModel, uint32_t uiSeed) { return TreeGrower(kModel, uiSeed).Grow(); }

void TurnLeafBillboards(TreeKitGeometry& kGeometry, const NiVec3& kViewDirection, float fSeconds, float fRockDegrees)
{
    const NiVec3 kView = Unit(kViewDirection);
    NiVec3 kRight = kView.Cross(NiVec3(0.0f, 0.0f, 1.0f));
    // Looking straight up or down leaves no sideways direction, so the x axis stands in.
    kRight = kRight.Length() > 1e-4f ? Unit(kRight) : NiVec3(1.0f, 0.0f, 0.0f);
    NiVec3 kUp = Unit(kRight.Cross(kView));
    if (kUp.z < 0.0f)
        kUp = kUp * -1.0f;
    const uint32_t uiEntries = kGeometry.m_usBillboardsPerLevel;
    float* pfOut = kGeometry.m_kLeafBillboards.data();
    const size_t uiNeeded = kGeometry.m_kLeafLevels.size() * uiEntries * 16;
    // Without a table large enough for all levels nothing is written, since the loop below
    // advances through it unchecked.
    if (kGeometry.m_kLeafBillboards.size() < uiNeeded)
        return;
    for (const TreeKitLeafLevel& kLevel : kGeometry.m_kLeafLevels) {
        const float fHalf = 0.5f * kLevel.m_fLeafSize;
        for (uint32_t a = 0; a < uiEntries; ++a) {
            const float fPhase = 2.0f * kPi * float(a) / float(uiEntries);
            // The entry's rest angle plus its swing. With 4 entries the rest angles are -9, -3, 3
            // and 9 degrees, and the phases lie a quarter wave apart, so the leaves do not rock in
            // step.
            const float fAngle = (fRockDegrees * std::sin(fSeconds * kRockRate + fPhase) +
                                  kEntrySpread * (float(a) - 0.5f * float(uiEntries - 1))) * kDegrees;
            // Turns right and up together within the plane facing the viewer, already scaled to
            // half a leaf.
            const NiVec3 kR = (kRight * std::cos(fAngle) + kUp * std::sin(fAngle)) * fHalf;
            const NiVec3 kU = (kUp * std::cos(fAngle) - kRight * std::sin(fAngle)) * fHalf;
            // Top left, top right, bottom right, bottom left.
            for (const NiVec3& kCorner : {kU - kR, kU + kR, kR - kU, (kR + kU) * -1.0f}) {
                *pfOut++ = kCorner.x;
                *pfOut++ = kCorner.y;
                *pfOut++ = kCorner.z;
                *pfOut++ = 0.0f;
            }
        }
    }
}
