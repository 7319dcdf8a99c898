/*
 * Turns sphere, box, capsule, lozenge and half-space volumes into triangle shapes. Each public
 * function fills a local Mesh with points and 16-bit indices, then Build copies both into heap
 * arrays for a new shape. Faces refer to points by computed index, so the order of the Add calls
 * is part of each function's layout: changing a ring size or inserting a point shifts every index
 * after it. The helpers supply perpendicular axes, point sharing and bands between rings.
 */
#include "engine/collision/wireframe/ni_volume_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/collision/volume/ni_box_bv.h"
#include "engine/collision/volume/ni_capsule_bv.h"
#include "engine/collision/volume/ni_half_space_bv.h"
#include "engine/collision/volume/ni_lozenge_bv.h"
#include "engine/collision/volume/ni_sphere_bv.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/render/geometry/ni_tri_shape.h"

namespace {

// Applied to radii only: a capsule's half-length and a lozenge's rectangle take the caller's scale
// alone. Flat edges cut inside the curve, so on an eight-point ring an edge's midpoint lies at
// 1.05 * cos(22.5 degrees), about 0.97 of the true radius.
constexpr float ROUND_SCALE = 1.05f;
constexpr float PI = std::numbers::pi_v<float>;

struct Mesh {
    std::vector<NiVec3> kVertices;
    std::vector<uint16_t> kIndices;

    // The returned index is how later faces name the point. It has 16 bits, so a mesh may hold at
    // most 65536 points; the largest one built here has 66.
    uint16_t Add(const NiVec3& kPoint)
    {
        kVertices.push_back(kPoint);
        return static_cast<uint16_t>(kVertices.size() - 1);
    }
    void Triangle(uint16_t usA, uint16_t usB, uint16_t usC) { kIndices.insert(kIndices.end(), {usA, usB, usC}); }
    // The corners must follow the outline, not cross it. Both halves share the A-C diagonal and
    // keep the same turning sense.
    void Quad(uint16_t usA, uint16_t usB, uint16_t usC, uint16_t usD)
    {
        Triangle(usA, usB, usC);
        Triangle(usA, usC, usD);
    }

    // Hands the arrays to a new shape, which owns them.
    NiTriShape* Build() const
    {
        // The vectors free their storage when the Mesh goes out of scope, so the shape needs
        // separate arrays. The list length is divided by 3 because the shape is given a triangle
        // count.
        auto* pkVertex = new NiVec3[kVertices.size()];
        std::copy(kVertices.begin(), kVertices.end(), pkVertex);
        auto* pusList = new uint16_t[kIndices.size()];
        std::copy(kIndices.begin(), kIndices.end(), pusList);
        return new NiTriShape(static_cast<uint16_t>(kVertices.size()), pkVertex, nullptr, nullptr, nullptr, 0, 0,
                              static_cast<uint16_t>(kIndices.size() / 3), pusList);
    }
};

// Two unit axes perpendicular to the unit direction and to each other: the
// first swaps the direction's two largest components, one negated.
void InPlaneAxes(const NiVec3& kDir, NiVec3& kU, NiVec3& kV)
{
    // Zeroing the smallest component keeps kU from vanishing: for a unit direction at least 2/3 of
    // the squared length remains. For (0, 0, 1) the first branch gives kU = (0, -1, 0) and kV =
    // (1, 0, 0).
    const float afAbs[3] = {std::fabs(kDir.x), std::fabs(kDir.y), std::fabs(kDir.z)};
    if (afAbs[0] <= afAbs[1] && afAbs[0] <= afAbs[2])
        kU = NiVec3(0.0f, -kDir.z, kDir.y);
    else if (afAbs[1] <= afAbs[2])
        kU = NiVec3(-kDir.z, 0.0f, kDir.x);
    else
        kU = NiVec3(-kDir.y, kDir.x, 0.0f);
    kU.Unitize();
    // No second Unitize is needed, since the cross product of two perpendicular unit vectors is
    // already a unit vector.
    kV = kDir.Cross(kU);
}

// Index of the point, added when not yet present.
uint16_t Shared(Mesh& kMesh, const NiVec3& kPoint)
{
    // The limit is a squared distance, so points within about 0.00001 count as one. That absorbs
    // rounding when two faces compute the same midpoint, yet is far below the spacing of the
    // points on the unit sphere.
    for (size_t i = 0; i < kMesh.kVertices.size(); ++i) {
        if ((kMesh.kVertices[i] - kPoint).SqrLength() < 1e-10f)
            return static_cast<uint16_t>(i);
    }
    return kMesh.Add(kPoint);
}

// The unit icosahedron's 20 faces, each split into four at its edge midpoints.
Mesh UnitIcosphere()
{
    // With the golden ratio, the four sign pairs times three coordinate rotations give 12 corners
    // with edges of length 2. The adjacency test compares squared lengths with 4; the next larger
    // one is about 10.47, so its tolerance cannot confuse the two.
    const float fPhi = 1.618034f;
    std::vector<NiVec3> kCorners;
    for (float fA : {-1.0f, 1.0f}) {
        for (float fB : {-fPhi, fPhi}) {
            kCorners.emplace_back(0.0f, fA, fB);
            kCorners.emplace_back(fA, fB, 0.0f);
            kCorners.emplace_back(fB, 0.0f, fA);
        }
    }
    // Corners two apart share an edge; three pairwise adjacent make a face.
    auto Adjacent = [&](size_t i, size_t j) { return std::fabs((kCorners[i] - kCorners[j]).SqrLength() - 4.0f) < 1e-3f; };
    auto Unit = [](NiVec3 kPoint) {
        kPoint.Unitize();
        return kPoint;
    };
    Mesh kMesh;
    for (size_t i = 0; i < kCorners.size(); ++i) {
        for (size_t j = i + 1; j < kCorners.size(); ++j) {
            for (size_t k = j + 1; k < kCorners.size(); ++k) {
                // Because i < j < k, each face is met once, and 20 of the 220 triples pass.
                if (!Adjacent(i, j) || !Adjacent(j, k) || !Adjacent(i, k))
                    continue;
                NiVec3 kA = kCorners[i], kB = kCorners[j], kC = kCorners[k];
                // A normal pointing against the corner's own position faces inward; swapping two
                // corners makes the face turn counter-clockwise seen from outside.
                if ((kB - kA).Cross(kC - kA).Dot(kA) < 0.0f)
                    std::swap(kB, kC);
                const uint16_t usA = Shared(kMesh, Unit(kA)), usB = Shared(kMesh, Unit(kB)),
                               usC = Shared(kMesh, Unit(kC));
                // The sum need not be halved, as Unitize discards its length and pushes the
                // midpoint out onto the sphere. The neighbouring face finds the same point through
                // Shared, which leaves 12 corners and 30 midpoints.
                const uint16_t usAB = Shared(kMesh, Unit(kA + kB)), usBC = Shared(kMesh, Unit(kB + kC)),
                               usCA = Shared(kMesh, Unit(kC + kA));
                kMesh.Triangle(usA, usAB, usCA);
                kMesh.Triangle(usAB, usB, usBC);
                kMesh.Triangle(usCA, usBC, usC);
                kMesh.Triangle(usAB, usBC, usCA);
            }
        }
    }
    return kMesh;
}

// Joins two rings of equal size, index by index, as a closed band.
void Band(Mesh& kMesh, uint16_t usFirst, uint16_t usSecond, uint16_t usSize)
{
    for (uint16_t i = 0; i < usSize; ++i) {
        // The modulo closes the band: in a ring of 8, point 7 is joined to point 0.
        const uint16_t usNext = static_cast<uint16_t>((i + 1) % usSize);
        kMesh.Quad(usFirst + i, usFirst + usNext, usSecond + usNext, usSecond + i);
    }
}

}  // namespace

namespace NiVolumeMeshes {

NiTriShape* Sphere(const NiSphereBV& kVolume, float fScale)
{
    Mesh kMesh = UnitIcosphere();
    // Only the radius is scaled, not the centre, so the mesh grows in place.
    const float fRadius = kVolume.GetRadius() * fScale * ROUND_SCALE;
    for (NiVec3& kPoint : kMesh.kVertices)
        kPoint = kVolume.GetCenter() + fRadius * kPoint;
    return kMesh.Build();
}

NiTriShape* Box(const NiBoxBV& kVolume, float fScale)
{
    const NiBoxShape& kBox = kVolume.GetBox();
    Mesh kMesh;
    // Corner i takes the plus side of axis k when bit k of i is set.
    for (int i = 0; i < 8; ++i) {
        // The extents are measured from the centre, so a side is twice its extent. Corner 5,
        // binary 101, lies on the plus side of axes 0 and 2 and the minus side of axis 1.
        NiVec3 kCorner = kBox.m_kCenter;
        for (int k = 0; k < 3; ++k)
            kCorner += ((i >> k & 1) ? fScale : -fScale) * kBox.m_afExtent[k] * kBox.m_akAxis[k];
        kMesh.Add(kCorner);
    }
    // Opposite faces come in pairs for axes 2, 1 and 0, minus side first. Successive corners of a
    // face differ in one bit, which keeps the quad's outline uncrossed.
    kMesh.Quad(0, 2, 3, 1);
    kMesh.Quad(4, 5, 7, 6);
    kMesh.Quad(0, 1, 5, 4);
    kMesh.Quad(2, 6, 7, 3);
    kMesh.Quad(0, 4, 6, 2);
    kMesh.Quad(1, 3, 7, 5);
    return kMesh.Build();
}

NiTriShape* Capsule(const NiCapsuleBV& kVolume, float fScale)
{
    constexpr uint16_t RING = 8;
    NiVec3 kAxis = kVolume.GetAxis(), kU, kV;
    // InPlaneAxes expects a unit direction, so this has to come first.
    kAxis.Unitize();
    InPlaneAxes(kAxis, kU, kV);
    const float fRadius = kVolume.GetRadius() * fScale * ROUND_SCALE;
    // The extent reaches from the centre to the tip, so the radius is taken off to find the cap
    // centres. Extent 5 and radius 2 at scale 1 put them 3 from the middle; with equal extent and
    // radius they coincide and the shape is a sphere.
    const float fHalf = (kVolume.GetExtent() - kVolume.GetRadius()) * fScale;
    const NiVec3 kTop = kVolume.GetCenter() + fHalf * kAxis, kBottom = kVolume.GetCenter() - fHalf * kAxis;

    Mesh kMesh;
    const uint16_t usTopPole = kMesh.Add(kTop + fRadius * kAxis);
    // Four rings down each cap, the last of each on the cylinder's rim.
    for (int iRing = 0; iRing < 8; ++iRing) {
        // Rings 0 to 3 lie at 22.5, 45, 67.5 and 90 degrees from the axis, rings 4 to 7 at 90,
        // 112.5, 135 and 157.5. The 90 degree ring occurs twice, once around each cap centre, and
        // the band between the two is the cylinder's side.
        const float fPolar = PI / 8.0f * static_cast<float>(iRing < 4 ? iRing + 1 : iRing);
        const NiVec3& kCapCenter = iRing < 4 ? kTop : kBottom;
        for (uint16_t i = 0; i < RING; ++i) {
            const float fAzimuth = 2.0f * PI * i / RING;
            const NiVec3 kRadial = std::cos(fAzimuth) * kU + std::sin(fAzimuth) * kV;
            kMesh.Add(kCapCenter + fRadius * (std::cos(fPolar) * kAxis + std::sin(fPolar) * kRadial));
        }
    }
    const uint16_t usBottomPole = kMesh.Add(kBottom - fRadius * kAxis);
    // The top pole is point 0, ring r starts at 1 + 8 * r and the bottom pole is point 65, so the
    // last ring starts at 57.
    for (uint16_t i = 0; i < RING; ++i) {
        const uint16_t usNext = (i + 1) % RING;
        kMesh.Triangle(usTopPole, 1 + usNext, 1 + i);
        kMesh.Triangle(usBottomPole, 1 + 7 * RING + i, 1 + 7 * RING + usNext);
    }
    for (uint16_t usRing = 0; usRing < 7; ++usRing)
        Band(kMesh, 1 + usRing * RING, 1 + (usRing + 1) * RING, RING);
    return kMesh.Build();
}

NiTriShape* Lozenge(const NiLozengeBV& kVolume, float fScale)
{
    constexpr uint16_t RING = 12;
    const NiVec3 kAxis0 = kVolume.GetAxis0(), kAxis1 = kVolume.GetAxis1();
    // The two axes are used as they come, without Unitize, so the rounding is circular only if
    // they are perpendicular unit vectors.
    const NiVec3 kNormal = kAxis0.UnitCross(kAxis1);
    const float fRadius = kVolume.GetRadius() * fScale * ROUND_SCALE;
    // The corners go round by quadrant, so corner c faces the angles from 90 * c to 90 * c + 90
    // degrees. The arc angles below rely on this order.
    const float afSign[4][2] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    NiVec3 akCorner[4];
    for (int c = 0; c < 4; ++c) {
        akCorner[c] = kVolume.GetCenter() + (afSign[c][0] * kVolume.GetExtent0() * fScale) * kAxis0 +
                      (afSign[c][1] * kVolume.GetExtent1() * fScale) * kAxis1;
    }

    Mesh kMesh;
    // Flat top, rings at 45, 0 and -45 degrees of latitude (three arc points
    // per rectangle corner), flat bottom.
    for (const NiVec3& kCorner : akCorner)
        kMesh.Add(kCorner + fRadius * kNormal);
    for (float fLatitude : {PI / 4.0f, 0.0f, -PI / 4.0f}) {
        for (int c = 0; c < 4; ++c) {
            for (int j = 0; j < 3; ++j) {
                // Corner 1 gets 90, 135 and 180 degrees. Its first direction equals corner 0's
                // last, but the centres differ, so a straight side runs between them.
                const float fAngle = PI / 2.0f * static_cast<float>(c) + PI / 4.0f * static_cast<float>(j);
                const NiVec3 kOut = std::cos(fAngle) * kAxis0 + std::sin(fAngle) * kAxis1;
                kMesh.Add(akCorner[c] + fRadius * (std::cos(fLatitude) * kOut + std::sin(fLatitude) * kNormal));
            }
        }
    }
    for (const NiVec3& kCorner : akCorner)
        kMesh.Add(kCorner - fRadius * kNormal);

    // Points 0 to 3 are the flat top, 4 to 15, 16 to 27 and 28 to 39 the three rings, and 40 to 43
    // the flat bottom.
    constexpr uint16_t UPPER = 4, LOWER = 4 + 2 * RING, BOTTOM = 4 + 3 * RING;
    kMesh.Quad(0, 1, 2, 3);
    kMesh.Quad(BOTTOM, BOTTOM + 3, BOTTOM + 2, BOTTOM + 1);
    Band(kMesh, UPPER, UPPER + RING, RING);
    Band(kMesh, UPPER + RING, LOWER, RING);
    for (uint16_t c = 0; c < 4; ++c) {
        // After corner 3 comes corner 0 again, which closes the last side.
        const uint16_t usNext = (c + 1) % 4;
        const uint16_t usArc = 3 * c, usNextArc = 3 * usNext;
        // Fans over each corner's arc, then the straight side to the next.
        kMesh.Triangle(c, UPPER + usArc, UPPER + usArc + 1);
        kMesh.Triangle(c, UPPER + usArc + 1, UPPER + usArc + 2);
        kMesh.Quad(c, UPPER + usArc + 2, UPPER + usNextArc, usNext);
        kMesh.Triangle(BOTTOM + c, LOWER + usArc + 1, LOWER + usArc);
        kMesh.Triangle(BOTTOM + c, LOWER + usArc + 2, LOWER + usArc + 1);
        kMesh.Quad(BOTTOM + c, BOTTOM + usNext, LOWER + usNextArc, LOWER + usArc + 2);
    }
    return kMesh.Build();
}

NiTriShape* HalfSpace(const NiHalfSpaceBV& kVolume, const NiAVObject& kSizing)
{
    const NiVec3& kNormal = kVolume.GetPlane().m_kNormal;
    NiVec3 kU, kV;
    InPlaneAxes(kNormal, kU, kV);
    const float fSize = kSizing.m_kWorldBound.m_fRadius;
    // A sizing radius of 100 gives a patch 200 across and strips 5 wide and 5 high. A radius of
    // zero collapses every point onto the anchor.
    const float fMarker = 0.05f * fSize;
    const NiVec3& kAnchor = kVolume.GetCenter();

    Mesh kMesh;
    kMesh.Add(kAnchor + fSize * (kU + kV));
    kMesh.Add(kAnchor + fSize * (kV - kU));
    kMesh.Add(kAnchor - fSize * (kU + kV));
    kMesh.Add(kAnchor + fSize * (kU - kV));
    kMesh.Quad(0, 1, 2, 3);
    // Two crossed strips standing on the anchor, as long as they are wide.
    for (const NiVec3& kSide : {kU, kV}) {
        const NiVec3 kHalf = (0.5f * fMarker) * kSide;
        // Each strip adds four points of its own, so its quad counts from the index returned here:
        // 4 for the first strip, 8 for the second.
        const uint16_t usFirst = kMesh.Add(kAnchor - kHalf);
        kMesh.Add(kAnchor + kHalf);
        kMesh.Add(kAnchor + kHalf + fMarker * kNormal);
        kMesh.Add(kAnchor - kHalf + fMarker * kNormal);
        kMesh.Quad(usFirst, usFirst + 1, usFirst + 2, usFirst + 3);
    }
    return kMesh.Build();
}

}  // namespace NiVolumeMeshes
