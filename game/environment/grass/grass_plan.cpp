/*
 * Decides what grows in a grass cell before any geometry is made. PlanGrassCell walks the cell's
 * squares and their map samples, turns density into a blade count, draws a type for each blade
 * with PickGrassType and adds up the sizes from GrassShapeCounts. Samples point into the shared
 * type list by first blade and count, so both lists have to be read in the order they were
 * written.
 */
#include "game/environment/grass/grass_plan.h"

#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "game/environment/grass/grass_meshes.h"
#include "game/environment/grass/grass_types.h"
#include "game/world/zones/zone_features.h"
#include "platform/runtime/crt_rand.h"

namespace {

constexpr int kSquaresPerZone = 256;
constexpr int kSquaresPerCell = 4;
constexpr int kFineResolution = 512;

int MapByte(const uint8_t* pucMap, size_t uiIndex)
{
    return pucMap ? pucMap[uiIndex] : 0;
}

}  // namespace

void GrassShapeCounts(int iShape, uint32_t& uiVertices, uint32_t& uiTriangles)
{
    uiVertices = 0;
    uiTriangles = 0;
    switch (iShape) {
    case kGrassCrossedQuads:
        uiVertices = 8;
        uiTriangles = 4;
        return;
    case kGrassOpenFan:
    case kGrassTuft:
        uiVertices = 5;
        uiTriangles = 4;
        return;
    case kGrassBentBlade:
    case kGrassDroopingBlade:
        uiVertices = 6;
        uiTriangles = 4;
        return;
    default:
        if (iShape >= kGrassFirstMeshShape && iShape <= kGrassLastMeshShape)
            if (const NiGeometry* pkMesh = GetGrassMesh(iShape - kGrassFirstMeshShape)) {
                const auto* pkData = NiDynamicCast<NiTriBasedGeomData>(pkMesh->GetModelData());
                uiVertices = pkData ? pkData->GetVertexCount() : 0;
                uiTriangles = pkData ? pkData->GetTriangleCount() : 0;
            }
        return;
    }
}

int PickGrassType(const GrassSet& kSet, int iMapValue)
{
    // A map value without a group falls back to type 1, as does a group whose weights give nothing
    // to draw from.
    if (iMapValue < 0 || iMapValue >= kGrassGroups)
        return 1;
    const auto& kMembers = kSet.groups[size_t(iMapValue)];
    int iSum = 0;
    for (uint8_t ucId : kMembers) {
        if (ucId == 0)
            break;
        iSum += GrassWeight(kSet.types[ucId]);
    }
    if (iSum <= 0)
        return 1;
    // With weights 30, 50 and 20 the sum is 100. A draw of 30 passes the first type, since 30 is
    // not above 30, and picks the second, where the running sum reaches 80.
    const int iDraw = CrtRand() % iSum;
    int iRunning = 0;
    for (uint8_t ucId : kMembers) {
        if (ucId == 0)
            break;
        iRunning += GrassWeight(kSet.types[ucId]);
        if (iRunning > iDraw)
            return ucId;
    }
    return 1;
}

GrassCellPlan PlanGrassCell(const GrassMaps& kMaps, const GrassSet& kSet, int iSquareX, int iSquareY, int iDensityScale)
{
    GrassCellPlan kPlan;
    const int iSubSamples = kMaps.iResolution == kFineResolution ? 2 : 1;
    bool bFull = false;
    for (int n = iSquareX; n < iSquareX + kSquaresPerCell; ++n) {
        for (int o = iSquareY; o < iSquareY + kSquaresPerCell; ++o) {
            if (n < 0 || n >= kSquaresPerZone || o < 0 || o >= kSquaresPerZone)
                continue;
            for (int i = 0; i < iSubSamples; ++i) {
                for (int j = 0; j < iSubSamples; ++j) {
                    GrassSample kSample{n, o, i, j};
                    // At 512 samples a square covers two rows and two columns: square (3, 5) with
                    // sub-sample (1, 0) reads index 7 × 512 + 10 = 3594.
                    kSample.uiMapIndex = iSubSamples == 2 ? size_t(2 * n + i) * kFineResolution + size_t(2 * o + j)
                                                          : size_t(n) * size_t(kMaps.iResolution) + size_t(o);
                    if (kSample.uiMapIndex >= kMaps.uiSamples)
                        continue;
                    kSample.uiFirstBlade = uint32_t(kPlan.kTypes.size());
                    // Whole-number division drops the fraction: density 128 at scale 64 gives 32
                    // blades, density 3 at the same scale gives none.
                    const int iBlades = MapByte(kMaps.pucDensity, kSample.uiMapIndex) * iDensityScale / 256;
                    for (int b = 0; b < iBlades && !bFull; ++b) {
                        const int iType = PickGrassType(kSet, MapByte(kMaps.pucGrass, kSample.uiMapIndex));
                        uint32_t uiVertices = 0;
                        uint32_t uiTriangles = 0;
                        if (iType > 0 && iType < kGrassTypes)
                            GrassShapeCounts(GrassShape(kSet.types[size_t(iType)]), uiVertices, uiTriangles);
                        // Tested before the blade is added, so the totals never pass the limits.
                        // The first blade that does not fit ends planting for the whole cell, even
                        // if a smaller shape would still fit.
                        if (kPlan.kTypes.size() + 1 > kGrassMostBlades ||
                            kPlan.uiVertices + uiVertices > kGrassMostVertices ||
                            kPlan.uiTriangles + uiTriangles > kGrassMostVertices) {
                            bFull = true;
                            break;
                        }
                        kPlan.kTypes.push_back(iType);
                        kPlan.uiVertices += uiVertices;
                        kPlan.uiTriangles += uiTriangles;
                        ++kSample.uiBlades;
                    }
                    // Samples without blades are recorded too, including those after the cell is
                    // full; their count stays 0.
                    kPlan.kSamples.push_back(kSample);
                }
            }
        }
    }
    return kPlan;
}
