#include "game/environment/grass/grass_layers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "game/environment/grass/grass_meshes.h"
#include "game/environment/grass/grass_types.h"
#include "game/world/zones/world_origin.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/terrain_fixture.h"
#include "tests/game/world/zone_install.h"

namespace {

// An uncompressed 32-bit TGA of the size, every pixel half-transparent green.
std::vector<std::uint8_t> Tga(int width, int height)
{
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = std::uint8_t(width & 0xff);
    bytes[13] = std::uint8_t(width >> 8);
    bytes[14] = std::uint8_t(height & 0xff);
    bytes[15] = std::uint8_t(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;
    for (int p = 0; p < width * height; ++p)
        bytes.insert(bytes.end(), {0, 200, 0, 128});
    return bytes;
}

// One zone of terrain with a grass layer 0 of one blade type everywhere; the
// texture is on disk but has never been drawn.
class GrassLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldLoader_ = NiImageLoader::Current();
        NiImageLoader::SetCurrent(new NiImageConverter);
        WriteTexture();
        GrassSet& kSet = RegionFeatures().grass[0];
        std::snprintf(kSet.texture, sizeof(kSet.texture), "blades.tga");
        kSet.density = 4;
        kSet.groups[3] = {7};
        kSet.types[7].values = {5, int16_t(kGrassCrossedQuads), 0, 0, 10, 0, 40, 0, 0};
        ZoneSlot& kZone = CurrentZoneSet().slots[0];
        kZone.grassMapSize = 256;
        kZone.grassMap.assign(256 * 256, 3);
        kZone.densityMap.assign(256 * 256, 255);
        kZone.shadeMap.assign(256 * 256, 128);
        TerrainRegion::BindAround(4096.0f, 4096.0f);
    }
    void TearDown() override
    {
        UpdateGrass(0, -1.0f, -1.0f);
        WldSetWorldOrigin(0, 0);
        ClearRegionFeatures();
        NiImageLoader::SetCurrent(oldLoader_);
    }
    void WriteTexture() const
    {
        const std::vector<std::uint8_t> kBytes = Tga(16, 32);
        install_.Write("zones/textures/blades.tga", std::string(kBytes.begin(), kBytes.end()));
    }

    ZoneInstall install_;
    TerrainRegion region_{0, 0};
    ObjectRef<NiImageLoader> oldLoader_;
};

TEST_F(GrassLayers, ACellIsBuiltWithATextureNotYetDrawnAndFollowsTheWorldOrigin)
{
    ASSERT_TRUE(UpdateGrass(0, 4100.0f, 4100.0f));
    NiNode* pkLayer = GetGrassLayerNode(0);
    ASSERT_NE(pkLayer, nullptr);
    NiAVObject* pkCell = pkLayer->GetChildAt(0);
    ASSERT_NE(pkCell, nullptr);
    // Cell (4, 4) has its centre at 4608.
    EXPECT_EQ(pkCell->GetWorldTransform().m_kTranslate, NiVec3(4608.0f, 4608.0f, 0.0f));
    const NiAVObject* pkRoot = pkCell;
    while (pkRoot->GetParent() != nullptr)
        pkRoot = pkRoot->GetParent();
    EXPECT_EQ(pkRoot, Rendering().scene.Get());

    WldSetWorldOrigin(4096, 2048);
    EXPECT_EQ(pkCell->GetWorldTransform().m_kTranslate, NiVec3(512.0f, 2560.0f, 0.0f));
}

// The floor-square geometries the layer holds.
int BuiltCells()
{
    int iCells = 0;
    for (uint32_t uiSlot = 0; uiSlot < kGrassCellRecords; ++uiSlot)
        if (GetGrassLayerNode(0)->GetChildAt(uiSlot) != nullptr)
            ++iCells;
    return iCells;
}

TEST_F(GrassLayers, TheWindowHoldsEveryCellWithinTwoOfThePlayerTheCornerCellToo)
{
    // Around (100, 100) one cell is built per update, cell (0, 0) once like
    // the others, until the 25 cells of the window stand; the maps cover
    // cells 0 to 2 in x and y, so nine of them hold blades.
    int iUpdates = 0;
    while (iUpdates < 30 && UpdateGrass(0, 100.0f, 100.0f))
        ++iUpdates;
    EXPECT_EQ(iUpdates, 25);
    EXPECT_EQ(BuiltCells(), 9);

    // Cell (3, 0): column 0 lies three away and goes, columns 1 and 2 stay;
    // the same update builds the nearest new cell.
    EXPECT_TRUE(UpdateGrass(0, 3100.0f, 700.0f));
    EXPECT_EQ(BuiltCells(), 7);
}

// A grass mesh file: a node over one triangle, its positions stored or not.
std::vector<std::uint8_t> GrassMeshFile(bool bPositions)
{
    auto* pkPositions = bPositions ? new NiVec3[3]{{0, 0, 0}, {4, 0, 0}, {0, 0, -8}} : nullptr;
    auto* pusTriangle = new uint16_t[3]{0, 1, 2};
    ObjectRef<NiNode> spNode = new NiNode;
    spNode->AddChild(new NiTriShape(new NiTriShapeData(3, pkPositions, nullptr, nullptr, nullptr, 0, 0, 1,
                                                       pusTriangle)));
    NiObjectStream kStream;
    kStream.InsertTopObject(spNode);
    char* pcData = nullptr;
    uint32_t uiSize = 0;
    if (!kStream.SaveBuffer(pcData, uiSize))
        return {};
    std::vector<std::uint8_t> kBytes(pcData, pcData + uiSize);
    delete[] pcData;
    return kBytes;
}

TEST_F(GrassLayers, AGrassMeshThatCountsVerticesWithoutStoringThemIsRefused)
{
    install_.Archive("stored.npk", {{"stored.nif", GrassMeshFile(true)}});
    install_.Archive("counted.npk", {{"counted.nif", GrassMeshFile(false)}});
    EXPECT_TRUE(LoadGrassMesh(0, "stored.nif"));
    EXPECT_FALSE(LoadGrassMesh(1, "counted.nif"));
    EXPECT_EQ(GetGrassMesh(1), nullptr);
    // Blades of the empty slot's shape make nothing; the cell still builds.
    RegionFeatures().grass[0].types[7].values[1] = int16_t(kGrassFirstMeshShape + 1);
    EXPECT_TRUE(UpdateGrass(0, 4100.0f, 4100.0f));
    ReleaseGrassMeshes();
}

TEST_F(GrassLayers, MapsTheZoneLacksReadAsZerosAndAZoneWithoutMapsBuildsNone)
{
    // Grass type list 0 grows the blade: without a grass or shade map the
    // density map still grows it, shaded as shade 0.
    RegionFeatures().grass[0].groups[0] = {7};
    ZoneSlot& kZone = CurrentZoneSet().slots[0];
    kZone.grassMap.clear();
    kZone.shadeMap.clear();
    ASSERT_TRUE(UpdateGrass(0, 4100.0f, 4100.0f));
    const auto* pkCell = NiDynamicCast<NiTriShape>(GetGrassLayerNode(0)->GetChildAt(0));
    ASSERT_NE(pkCell, nullptr);
    EXPECT_GT(pkCell->GetModelData()->GetVertexCount(), 0);
    // A set never read has no maps.
    kZone.grassMapSize = 0;
    EXPECT_EQ(BuildGrassCell(0, 4100.0f, 4100.0f, 0, 1), kGrassNoMaps);
}

TEST_F(GrassLayers, PositionsFarOutsideTheWorldBuildNothingAndDoNotOverflow)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    // 0xFCE00000 and 0xF0000000 as a service once sent them, then the extremes.
    for (const float fFar : {4242538496.0f, 4026531840.0f, -4026531840.0f, kInfinity, -kInfinity, 3.4e38f}) {
        EXPECT_EQ(BuildGrassCell(0, fFar, 4100.0f, 0, 0), kGrassNoZone) << fFar;
        EXPECT_EQ(BuildGrassCell(0, 4100.0f, fFar, 2, -2), kGrassNoZone) << fFar;
        EXPECT_FALSE(UpdateGrass(0, fFar, fFar)) << fFar;
    }
    // Not a number counts as position 0: cell (0, 0), which the zone holds.
    EXPECT_GE(BuildGrassCell(0, kNaN, kNaN, 0, 0), 0);
    EXPECT_EQ(BuildGrassCell(0, 100.0f, 100.0f, 0, 0), kGrassCellAlreadyBuilt);
}

}  // namespace
