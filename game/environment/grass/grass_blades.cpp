/*
 * Turns one planted blade into vertices and triangles appended to shared arrays, and decides
 * whether steep ground leaves a blade out. A writer object remembers how many vertices the arrays
 * held when the blade began, so each shape can number its corners from 0. Vertices stay relative
 * to the cell centre in x and y, while ground heights are asked at scene points, so the centre is
 * added only for the query. Scene z falls with height: with the ground at -10, a blade 40 high has
 * its top at -50.
 */
#include "game/environment/grass/grass_blades.h"

#include <cmath>

#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "game/environment/grass/grass_meshes.h"
#include "game/environment/grass/grass_types.h"
#include "game/world/terrain/terrain_heights.h"
#include "platform/runtime/crt_rand.h"

namespace {

constexpr float kDegree = 0.01745328f;
constexpr float kQuarterTurn = 1.570795f;
constexpr float kHalfTurn = 3.14159f;
constexpr float kAlwaysSkipAbove = -0.35f;
constexpr float kNeverSkipBelow = -0.55f;
// Stretches the 0.2 wide band between the two limits to a chance of 0 to 100 percent.
constexpr float kSkipSlope = 500.0f;

// A normal of length zero cannot be scaled to 1, so it becomes straight up, (0, 0, -1), which
// SkipOnSlope keeps.
NiVec3 UnitNormal(float fX, float fY)
{
    const NiVec3 kNormal = WldGetTerrainNormal(fX, fY);
    const float fLength = kNormal.Length();
    return fLength > 0.0f ? kNormal * (1.0f / fLength) : NiVec3(0.0f, 0.0f, -1.0f);
}

class BladeWriter {
public:
    BladeWriter(GrassArrays& kOut, const GrassBladeSpot& kSpot, const NiRGBA& kColour, float fWidth, float fHeight)
        : m_kOut(kOut), m_kSpot(kSpot), m_kColour(kColour), m_uiFirst(uint32_t(kOut.kPositions.size())),
          m_fTexWidth(fWidth), m_fTexHeight(fHeight)
    {
    }

    float Ground(float fX, float fY) const
    {
        return WldGetTerrainHeight(m_kSpot.fCentreX + fX, m_kSpot.fCentreY + fY);
    }
    // Texture coordinates in texels of the grass texture.
    void Vertex(float fX, float fY, float fZ, float fU, float fV)
    {
        // Both texture sizes must be non-zero here; BuildGrassCell gives up on an empty texture
        // before it adds blades.
        MeshVertex(NiVec3(fX, fY, fZ), NiPoint2{fU / m_fTexWidth, fV / m_fTexHeight});
    }
    void MeshVertex(const NiVec3& kAt, const NiPoint2& kTexCoord)
    {
        m_kOut.kPositions.push_back(kAt);
        m_kOut.kTexCoords.push_back(kTexCoord);
        m_kOut.kColours.push_back(m_kColour);
    }
    void Triangles(std::initializer_list<uint16_t> kIndices)
    {
        for (uint16_t usIndex : kIndices)
            m_kOut.kTriangles.push_back(uint16_t(m_uiFirst + usIndex));
    }

private:
    GrassArrays& m_kOut;
    const GrassBladeSpot& m_kSpot;
    NiRGBA m_kColour;
    // Vertex count of the arrays when the writer was made, so the writer has to be constructed
    // before the blade's first vertex. Indices are 16 bits wide, which limits one set of arrays to
    // 65536 vertices.
    uint32_t m_uiFirst;
    float m_fTexWidth;
    float m_fTexHeight;
};

struct Point {
    float x;
    float y;
};

Point Around(const GrassBladeSpot& kSpot, float fAngle, float fRadius)
{
    return {kSpot.fX + fRadius * std::cos(fAngle), kSpot.fY + fRadius * std::sin(fAngle)};
}

// Copies a loaded mesh into the arrays as one blade. Only the turn is written back to the mesh;
// the tilt to the slope and the shift to the spot go into the copy, so they do not carry over to
// the next blade. A slot without usable mesh data adds nothing.
void AddMeshBlade(BladeWriter& kWriter, const GrassBladeSpot& kSpot, int iSlot, float fTurn)
{
    NiGeometry* pkMesh = GetGrassMesh(iSlot);
    auto* pkData = pkMesh ? NiDynamicCast<NiTriBasedGeomData>(pkMesh->GetModelData()) : nullptr;
    if (!pkData)
        return;
    // The turn goes into the mesh itself, so the turns of its blades add up.
    NiMat3x3 kTurn;
    kTurn.SetRotationZ(fTurn);
    NiVec3* pkVertices = pkData->GetVertices();
    const NiPoint2* pkTexCoords = pkData->GetTextures();
    const uint16_t usVertices = pkData->GetVertexCount();
    const NiMat3x3 kAlign = GroundAlignMatrix(kSpot.fCentreX + kSpot.fX, kSpot.fCentreY + kSpot.fY);
    const float fGround = kWriter.Ground(kSpot.fX, kSpot.fY);
    for (uint16_t v = 0; v < usVertices; ++v) {
        pkVertices[v] = kTurn.Apply(pkVertices[v]);
        const NiVec3 kAt = kAlign.Apply(pkVertices[v]) + NiVec3(kSpot.fX, kSpot.fY, fGround);
        kWriter.MeshVertex(kAt, pkTexCoords ? pkTexCoords[v] : NiPoint2{});
    }
    for (uint16_t t = 0; t < pkData->GetTriangleCount(); ++t) {
        uint16_t a = 0, b = 0, c = 0;
        pkData->GetTriangleIndices(t, a, b, c);
        kWriter.Triangles({a, b, c});
    }
}

}  // namespace

void GrassArrays::Reserve(uint32_t uiVertices, uint32_t uiTriangles)
{
    kPositions.reserve(uiVertices);
    kTexCoords.reserve(uiVertices);
    kColours.reserve(uiVertices);
    kTriangles.reserve(3 * size_t(uiTriangles));
}

void AddGrassBlade(GrassArrays& kOut, const GrassType& kType, const GrassBladeSpot& kSpot, float fHeight,
                   float fWidth, float fDepth, const NiRGBA& kColour, float fTextureWidth, float fTextureHeight)
{
    const int iShape = GrassShape(kType);
    const bool bMesh = iShape >= kGrassFirstMeshShape && iShape <= kGrassLastMeshShape;
    // Checked before the turn is drawn, so a shape that makes no blade also leaves the random
    // sequence where it was.
    if ((iShape < kGrassCrossedQuads || iShape > kGrassDroopingBlade) && !bMesh)
        return;
    const float fTurn = float(CrtRand() % 360) * kDegree;
    BladeWriter kWriter(kOut, kSpot, kColour, fTextureWidth, fTextureHeight);
    const float l = GrassLeft(kType);
    const float rt = GrassRight(kType);
    const float t = GrassTip(kType);
    const float b = GrassBase(kType);
    const float fCentreGround = kWriter.Ground(kSpot.fX, kSpot.fY);
    switch (iShape) {
    case kGrassCrossedQuads: {
        const Point A = Around(kSpot, fTurn, fWidth / 2), B = Around(kSpot, fTurn + kQuarterTurn, fWidth / 2);
        const Point E = Around(kSpot, fTurn + kHalfTurn, fWidth / 2), F = Around(kSpot, fTurn - kQuarterTurn, fWidth / 2);
        // Two upright quads cross at the spot, each fWidth wide because its ends lie half a width
        // away on opposite sides. Every end stands on its own ground height, so the quads follow
        // the slope. The vertices go foot, foot, top, top, as the indices below expect.
        for (const auto& [P, Q] : {std::pair{A, E}, std::pair{B, F}}) {
            const float gP = kWriter.Ground(P.x, P.y), gQ = kWriter.Ground(Q.x, Q.y);
            kWriter.Vertex(P.x, P.y, gP, l, b);
            kWriter.Vertex(Q.x, Q.y, gQ, rt, b);
            kWriter.Vertex(P.x, P.y, gP - fHeight, l, t);
            kWriter.Vertex(Q.x, Q.y, gQ - fHeight, rt, t);
        }
        kWriter.Triangles({0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7});
        break;
    }
    case kGrassOpenFan:
    case kGrassTuft: {
        // The fan has its centre on the ground and four rim points level at full height, opening
        // upwards. The tuft is the reverse: its centre is the peak and the rim points sit one unit
        // above their own ground. Vertex 0 is the centre in both, and 1 to 4 follow the turn by
        // quarters.
        const bool bFan = iShape == kGrassOpenFan;
        if (bFan)
            kWriter.Vertex(kSpot.fX, kSpot.fY, fCentreGround, (l + rt) / 2, b);
        else
            kWriter.Vertex(kSpot.fX, kSpot.fY, fCentreGround - fHeight, (l + rt) / 2, (b + t) / 2);
        const float afTurns[4] = {fTurn, fTurn + kQuarterTurn, fTurn + kHalfTurn, fTurn - kQuarterTurn};
        const float afFanTex[4][2] = {{l, t}, {rt, t}, {l, t}, {rt, t}};
        const float afTuftTex[4][2] = {{l, t}, {rt, t}, {rt, b}, {l, b}};
        for (int k = 0; k < 4; ++k) {
            const Point P = Around(kSpot, afTurns[k], fWidth / 2);
            const float* pfTex = bFan ? afFanTex[k] : afTuftTex[k];
            kWriter.Vertex(P.x, P.y, bFan ? fCentreGround - fHeight : kWriter.Ground(P.x, P.y) - 1.0f, pfTex[0],
                           pfTex[1]);
        }
        if (bFan)
            kWriter.Triangles({0, 1, 2, 0, 2, 3, 0, 1, 4, 0, 4, 3});
        else
            kWriter.Triangles({0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
        break;
    }
    case kGrassBentBlade:
    case kGrassDroopingBlade: {
        // A strip of three vertex pairs running fWidth from the spot, not centred on it. The bent
        // blade pushes its middle pair sideways by fDepth at half height and brings the tip back
        // above the foot. The drooping blade rises straight to full height, then its tip hangs out
        // sideways at half height.
        const Point E = Around(kSpot, fTurn, fWidth);
        const float fSideX = std::cos(fTurn + kQuarterTurn) * fDepth;
        const float fSideY = std::sin(fTurn + kQuarterTurn) * fDepth;
        const float gC = fCentreGround, gE = kWriter.Ground(E.x, E.y);
        const float m = (b + t) / 2;
        kWriter.Vertex(kSpot.fX, kSpot.fY, gC, l, b);
        kWriter.Vertex(E.x, E.y, gE, rt, b);
        if (iShape == kGrassBentBlade) {
            kWriter.Vertex(kSpot.fX + fSideX, kSpot.fY + fSideY, gC - fHeight / 2, l, m);
            kWriter.Vertex(E.x + fSideX, E.y + fSideY, gE - fHeight / 2, rt, m);
            kWriter.Vertex(kSpot.fX, kSpot.fY, gC - fHeight, l, t);
            kWriter.Vertex(E.x, E.y, gE - fHeight, rt, t);
        } else {
            kWriter.Vertex(kSpot.fX, kSpot.fY, gC - fHeight, l, m);
            kWriter.Vertex(E.x, E.y, gE - fHeight, rt, m);
            kWriter.Vertex(kSpot.fX + fSideX, kSpot.fY + fSideY, gC - fHeight / 2, l, t);
            kWriter.Vertex(E.x + fSideX, E.y + fSideY, gE - fHeight / 2, rt, t);
        }
        kWriter.Triangles({0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4});
        break;
    }
    default:
        // Mesh slots count from the first mesh shape, the same way MakeLayerNode fills them from
        // slot 0.
        AddMeshBlade(kWriter, kSpot, iShape - kGrassFirstMeshShape, fTurn);
        break;
    }
}

NiMat3x3 GroundAlignMatrix(float fX, float fY)
{
    const NiVec3 n = UnitNormal(fX, fY);
    // The scene x axis with its part along the normal removed, so q lies in the ground plane.
    // Where the normal points along x nothing is left, and the x axis itself is used. On flat
    // ground, n = (0, 0, -1), the columns come out as (0, -1, 0), (1, 0, 0) and (0, 0, 1).
    NiVec3 q = NiVec3(1.0f, 0.0f, 0.0f) - n * n.x;
    const float fLength = q.Length();
    q = fLength > 0.0f ? q * (1.0f / fLength) : NiVec3(1.0f, 0.0f, 0.0f);
    const NiVec3 kDown = n * -1.0f;
    const NiVec3 kFirst = q.Cross(kDown);
    NiMat3x3 kMatrix;
    for (int r = 0; r < 3; ++r) {
        const float afRow[3] = {r == 0 ? kFirst.x : r == 1 ? kFirst.y : kFirst.z, r == 0 ? q.x : r == 1 ? q.y : q.z,
                                r == 0 ? kDown.x : r == 1 ? kDown.y : kDown.z};
        for (int c = 0; c < 3; ++c)
            kMatrix.SetEntry(r, c, afRow[c]);
    }
    return kMatrix;
}

// Draws a random number only between the two limits, so flat and very steep ground leave the
// random sequence alone. At n.z = -0.45 the chance of leaving the blade out is about 50 percent.
bool SkipOnSlope(float fX, float fY)
{
    const float fZ = UnitNormal(fX, fY).z;
    if (fZ >= kAlwaysSkipAbove)
        return true;
    if (fZ < kNeverSkipBelow)
        return false;
    return CrtRand() % 100 < int(std::trunc((fZ + 0.55f) * kSkipSlope));
}
