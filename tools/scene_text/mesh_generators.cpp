/*
 * Builds indexed triangle meshes, either by computing shapes from sizes and counts or by reading
 * OBJ text. Vertices are appended so that positions, normals and texture coordinates stay
 * parallel, one of each per vertex, while the colour array stays empty. Triangles refer to them by
 * 16-bit index, so a part's first index is taken before its vertices are added and its triangles
 * are numbered from there. The shapes wind their triangles counter-clockwise as seen from the side
 * the normals point to. Only the OBJ reader reports bad input, by throwing; the shapes rely on
 * usable arguments.
 */
#include "tools/scene_text/mesh_generators.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/core/math/ni_math_constants.h"
#include "tools/scene_text/scene_lexer.h"

namespace {

// The corners must be given in order around the quad: it is split along the diagonal a-c, and both
// halves keep the winding of the four.
void AddQuad(MeshArrays& kMesh, uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    kMesh.m_kTriangles.insert(kMesh.m_kTriangles.end(), {a, b, c, a, c, d});
}

void AddVertex(MeshArrays& kMesh, const NiVec3& kPosition, const NiVec3& kNormal, float fU, float fV)
{
    kMesh.m_kPositions.push_back(kPosition);
    kMesh.m_kNormals.push_back(kNormal);
    kMesh.m_kUVs.push_back({fU, fV});
}

// The index the next added vertex will get, so it has to be read before that vertex is appended.
// The 16-bit result holds only while the mesh stays within kMaxMeshVertices.
uint16_t Next(const MeshArrays& kMesh) { return static_cast<uint16_t>(kMesh.m_kPositions.size()); }

// Adds a columns by rows grid; the position of each sample comes from the
// callback (its column and row), the normals are filled in later.
template <class Position>
void AddGrid(MeshArrays& kMesh, uint32_t uiColumns, uint32_t uiRows, Position kPosition)
{
    // Both counts are samples, not quads, and must be at least 2, as the texture coordinates
    // divide by the count less one.
    const uint16_t usFirst = Next(kMesh);
    for (uint32_t r = 0; r < uiRows; ++r) {
        for (uint32_t c = 0; c < uiColumns; ++c) {
            AddVertex(kMesh, kPosition(c, r), NiVec3(0, 0, 1), static_cast<float>(c) / static_cast<float>(uiColumns - 1),
                      static_cast<float>(r) / static_cast<float>(uiRows - 1));
        }
    }
    // Samples lie row by row, so the one above is uiColumns further on. With 3 columns and 2 rows
    // the first quad is 0, 1, 4, 3. This faces +Z when X grows with the column and Y with the row.
    for (uint32_t r = 0; r + 1 < uiRows; ++r) {
        for (uint32_t c = 0; c + 1 < uiColumns; ++c) {
            const auto at = [&](uint32_t cc, uint32_t rr) { return static_cast<uint16_t>(usFirst + rr * uiColumns + cc); };
            AddQuad(kMesh, at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
        }
    }
}

}  // namespace

MeshArrays MakeBox(float fSizeX, float fSizeY, float fSizeZ)
{
    const NiVec3 kHalf(fSizeX * 0.5f, fSizeY * 0.5f, fSizeZ * 0.5f);
    // Each face: its normal and two edge directions whose cross product is
    // the normal, so that the corners run counter-clockwise seen from outside.
    const NiVec3 akFaces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // Each direction is a unit axis, so scaling keeps just that axis's half size. For a 2 by 4 by
    // 6 box the +X face has centre (1, 0, 0) and edges (0, 2, 0) and (0, 0, 3); its first corner
    // is (1, -2, -3).
    const auto scaled = [&](const NiVec3& kDir) { return NiVec3(kDir.x * kHalf.x, kDir.y * kHalf.y, kDir.z * kHalf.z); };
    MeshArrays kMesh;
    for (const auto& akFace : akFaces) {
        const NiVec3 kCentre = scaled(akFace[0]);
        const NiVec3 kU = scaled(akFace[1]);
        const NiVec3 kV = scaled(akFace[2]);
        const uint16_t usFirst = Next(kMesh);
        AddVertex(kMesh, kCentre - kU - kV, akFace[0], 0, 1);
        AddVertex(kMesh, kCentre + kU - kV, akFace[0], 1, 1);
        AddVertex(kMesh, kCentre + kU + kV, akFace[0], 1, 0);
        AddVertex(kMesh, kCentre - kU + kV, akFace[0], 0, 0);
        AddQuad(kMesh, usFirst, static_cast<uint16_t>(usFirst + 1), static_cast<uint16_t>(usFirst + 2),
                static_cast<uint16_t>(usFirst + 3));
    }
    return kMesh;
}

MeshArrays MakePlane(float fSizeX, float fSizeY, uint32_t uiColumns, uint32_t uiRows)
{
    MeshArrays kMesh;
    // One more sample than quads each way: size 4 with 2 columns puts samples at x = -2, 0 and 2.
    // The grid's provisional +Z normals are already right for a flat plane. Both counts must be at
    // least 1.
    AddGrid(kMesh, uiColumns + 1, uiRows + 1, [&](uint32_t c, uint32_t r) {
        return NiVec3(fSizeX * (static_cast<float>(c) / static_cast<float>(uiColumns) - 0.5f),
                      fSizeY * (static_cast<float>(r) / static_cast<float>(uiRows) - 0.5f), 0.0f);
    });
    return kMesh;
}

MeshArrays MakeCylinder(float fRadius, float fHeight, uint32_t uiSegments)
{
    MeshArrays kMesh;
    const auto ring = [&](uint32_t s) {
        // The modulo brings the closing sample back to exactly angle 0, so the seam has no gap
        // from rounding.
        const float fAngle = NI_TWO_PI * static_cast<float>(s % uiSegments) / static_cast<float>(uiSegments);
        return NiVec3(std::cos(fAngle), std::sin(fAngle), 0.0f);
    };
    const uint16_t usSide = Next(kMesh);
    // The first and last pairs share positions but not texture coordinates (u = 0 and u = 1), so
    // the texture does not run backwards across the last segment. Even offsets are the bottom
    // ring, odd ones the top.
    for (uint32_t s = 0; s <= uiSegments; ++s) {
        const NiVec3 kDir = ring(s);
        const float fU = static_cast<float>(s) / static_cast<float>(uiSegments);
        AddVertex(kMesh, kDir * fRadius, kDir, fU, 1);
        AddVertex(kMesh, kDir * fRadius + NiVec3(0, 0, fHeight), kDir, fU, 0);
    }
    for (uint32_t s = 0; s < uiSegments; ++s) {
        const auto at = [&](uint32_t k) { return static_cast<uint16_t>(usSide + k); };
        AddQuad(kMesh, at(2 * s), at(2 * s + 2), at(2 * s + 3), at(2 * s + 1));
    }
    // The caps get rim vertices of their own because their normals differ from the side's. Their
    // texture is a flat disc without a seam, so the last triangle can wrap to the first rim
    // vertex. The bottom fan is reversed to face down.
    for (const float fZ : {0.0f, fHeight}) {
        const NiVec3 kNormal(0, 0, fZ == 0.0f ? -1.0f : 1.0f);
        const uint16_t usCentre = Next(kMesh);
        AddVertex(kMesh, NiVec3(0, 0, fZ), kNormal, 0.5f, 0.5f);
        for (uint32_t s = 0; s < uiSegments; ++s) {
            const NiVec3 kDir = ring(s);
            AddVertex(kMesh, kDir * fRadius + NiVec3(0, 0, fZ), kNormal, 0.5f + 0.5f * kDir.x, 0.5f - 0.5f * kDir.y);
        }
        for (uint32_t s = 0; s < uiSegments; ++s) {
            const auto a = static_cast<uint16_t>(usCentre + 1 + s);
            const auto b = static_cast<uint16_t>(usCentre + 1 + (s + 1) % uiSegments);
            if (fZ == 0.0f)
                kMesh.m_kTriangles.insert(kMesh.m_kTriangles.end(), {usCentre, b, a});
            else
                kMesh.m_kTriangles.insert(kMesh.m_kTriangles.end(), {usCentre, a, b});
        }
    }
    return kMesh;
}

MeshArrays MakeHeightPatch(uint32_t uiColumns, uint32_t uiRows, float fSpacing, const std::vector<float>& kHeights)
{
    // Signed 64-bit coordinates let a neighbour at -1 clamp to the edge instead of wrapping round.
    // The heights must hold columns times rows values.
    const auto height = [&](int64_t c, int64_t r) {
        c = std::clamp<int64_t>(c, 0, uiColumns - 1);
        r = std::clamp<int64_t>(r, 0, uiRows - 1);
        return kHeights[static_cast<size_t>(r * uiColumns + c)];
    };
    MeshArrays kMesh;
    AddGrid(kMesh, uiColumns, uiRows, [&](uint32_t c, uint32_t r) {
        return NiVec3(fSpacing * static_cast<float>(c), fSpacing * static_cast<float>(r), height(c, r));
    });
    for (uint32_t r = 0; r < uiRows; ++r) {
        for (uint32_t c = 0; c < uiColumns; ++c) {
            const float fDx = height(int64_t(c) + 1, r) - height(int64_t(c) - 1, r);
            const float fDy = height(c, int64_t(r) + 1) - height(c, int64_t(r) - 1);
            // Central differences span two spacings, hence the Z term. With spacing 1, X
            // neighbours at 0 and 2 and no slope in Y give (-2, 0, 2), a 45 degree tilt before
            // normalising.
            NiVec3 kNormal(-fDx, -fDy, 2.0f * fSpacing);
            kMesh.m_kNormals[r * uiColumns + c] = kNormal / kNormal.Length();
        }
    }
    return kMesh;
}

MeshArrays ReadObjMesh(const std::string& kText)
{
    std::vector<NiVec3> kPositions, kNormals;
    std::vector<NiPoint2> kUVs;
    // Maps a position, texture and normal index triple to its mesh vertex, so corners are shared
    // only when all three agree.
    std::map<std::tuple<long, long, long>, uint16_t> kCorners;
    MeshArrays kMesh;
    std::istringstream kLines(kText);
    std::string kLine;
    int iLine = 0;
    while (std::getline(kLines, kLine)) {
        ++iLine;
        std::istringstream kWords(kLine);
        std::string kKind;
        if (!(kWords >> kKind) || kKind[0] == '#')
            continue;
        const auto bad = [&](const std::string& kReason) { return SceneTextError(iLine, "OBJ: " + kReason); };
        if (kKind == "v" || kKind == "vn") {
            NiVec3 kValue;
            // One sum tests all three, since an infinity or NaN in any of them makes it
            // non-finite.
            if (!(kWords >> kValue.x >> kValue.y >> kValue.z) || !std::isfinite(kValue.x + kValue.y + kValue.z))
                throw bad("a '" + kKind + "' line needs three numbers");
            (kKind == "v" ? kPositions : kNormals).push_back(kValue);
        } else if (kKind == "vt") {
            NiPoint2 kValue;
            if (!(kWords >> kValue.u >> kValue.v) || !std::isfinite(kValue.u + kValue.v))
                throw bad("a 'vt' line needs two numbers");
            // V is flipped so that 0 is the top of the image, as on the box faces.
            kUVs.push_back({kValue.u, 1.0f - kValue.v});
        } else if (kKind == "f") {
            std::vector<uint16_t> kFace;
            std::string kCorner;
            while (kWords >> kCorner) {
                long alIndex[3] = {0, 0, 0};
                std::istringstream kParts(kCorner);
                std::string kPart;
                // An empty or absent part stays 0, meaning not given: "1//3" yields 1, 0, 3.
                for (int i = 0; i < 3 && std::getline(kParts, kPart, '/'); ++i) {
                    if (!kPart.empty())
                        alIndex[i] = std::strtol(kPart.c_str(), nullptr, 10);
                }
                const size_t auiSizes[3] = {kPositions.size(), kUVs.size(), kNormals.size()};
                for (int i = 0; i < 3; ++i) {
                    // Negative indices count back from the entries read so far: with 4 positions,
                    // -1 becomes 4. Resolving them before the lookup lets both spellings share a
                    // vertex.
                    if (alIndex[i] < 0)
                        alIndex[i] += static_cast<long>(auiSizes[i]) + 1;
                    if ((i == 0 || alIndex[i] != 0) && (alIndex[i] < 1 || alIndex[i] > static_cast<long>(auiSizes[i])))
                        throw bad("corner '" + kCorner + "' names no listed vertex");
                }
                const auto kKey = std::make_tuple(alIndex[0], alIndex[1], alIndex[2]);
                auto kFound = kCorners.find(kKey);
                if (kFound == kCorners.end()) {
                    if (kMesh.m_kPositions.size() >= kMaxMeshVertices)
                        throw bad("more than 65535 vertices");
                    kFound = kCorners.emplace(kKey, Next(kMesh)).first;
                    kMesh.m_kPositions.push_back(kPositions[alIndex[0] - 1]);
                    kMesh.m_kUVs.push_back(alIndex[1] ? kUVs[alIndex[1] - 1] : NiPoint2{});
                    kMesh.m_kNormals.push_back(alIndex[2] ? kNormals[alIndex[2] - 1] : NiVec3(0, 0, 1));
                }
                kFace.push_back(kFound->second);
            }
            if (kFace.size() < 3)
                throw bad("a face needs three corners");
            // Corners 0, 1, 2, 3 give triangles 0 1 2 and 0 2 3, which suits convex faces.
            for (size_t i = 1; i + 1 < kFace.size(); ++i)
                kMesh.m_kTriangles.insert(kMesh.m_kTriangles.end(), {kFace[0], kFace[i], kFace[i + 1]});
        }
    }
    if (kMesh.m_kTriangles.empty())
        throw SceneTextError(iLine, "OBJ: no faces");
    return kMesh;
}
