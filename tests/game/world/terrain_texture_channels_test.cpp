/*
 * Checks how terrain layers get texture coordinate sets on a patch mesh: layers are matched by
 * tiling, a new tiling takes the next set, and the set's coordinates are computed from the cell's
 * place in its zone. The first tests call the assignment step with a hand-made channel list and
 * set counter, the middle ones run the whole fill from a layer table in memory. The last test goes
 * through an installed zone archive, the shared terrain manager and the streamed patches, so its
 * setup order matters and it puts the shared state back at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/shader/ni_shader_registry_base.h"
#include "game/render/shaders/terrain/terrain_shader.h"
#include "game/world/terrain/terrain_mesh_tables.h"
#include "game/world/terrain/terrain_patches.h"
#include "game/world/terrain/terrain_texture_channels.h"
#include "game/world/terrain/textures/cell_textures.h"
#include "game/world/terrain/textures/terrain_layer.h"
#include "game/world/terrain/textures/terrain_manager.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_paths.h"
#include "terrain_fixture.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"
#include "world_log_capture.h"
#include "zone_install.h"

namespace {

constexpr char kTooManySets[] = "WldAddTerrainTextureChannel: Maximum number of texture sets exceeded!\n";

// A 9 x 9 patch mesh with the given number of texture sets.
ObjectRef<NiTriShapeData> PatchData(int sets) {
    // The empty parentheses below value-initialise the arrays, so a set that the code under test
    // leaves alone still equals NiPoint2{}. The points of all sets lie in one block, 81 per set.
    constexpr int count = 81;
    auto* triangles = new std::uint16_t[3]{0, 1, 9};
    return new NiTriShapeData(count, new NiVec3[count](), nullptr, nullptr,
                              new NiPoint2[static_cast<std::size_t>(count) * sets](), static_cast<std::uint16_t>(sets),
                              0, 1, triangles);
}

// A "textures.csv" row of tile (x, y) with a tiling.
std::string Row(int x, int y, int tiling) {
    char row[64];
    std::snprintf(row, sizeof row, "%d,%d,ground,0,0,0,1,1,1,%d\n", x, y, tiling);
    return row;
}

void LoadTable(TerrainManager& manager, int zone, const std::string& rows) {
    const std::string text = "header\n" + rows;
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    CsvReader reader(stream, 1);
    // A failed ASSERT leaves this helper only; the calling test would carry on with whatever the
    // manager holds.
    ASSERT_EQ(manager.LoadLayerTable(zone, reader), 0);
}

// A layer coordinate across the zone, as the layer's texture reads it.
float Expected(int offset, int local, bool flip, int tiling) {
    // A zone is 8 cells of 32 grid points, so 256 points span 0 to 1. Offset 8 in local cell 3
    // gives 8/256 + 3/8 = 0.40625, or 1.625 with tiling 4. Flipped it is 1 - (8/256 + 4/8) =
    // 0.46875: still inside the cell's stretch of 0.375 to 0.5, but running backwards.
    const float within = offset / 256.0f;
    const float value = flip ? 1.0f - (within + (7 - local) / 8.0f) : within + local / 8.0f;
    return tiling > 1 ? value * tiling : value;
}

TEST(TerrainTextureChannels, LayersOfOneTilingShareASetAndNewTilingsAppendOne) {
    ObjectRef<NiTriShapeData> data = PatchData(3);
    std::vector<TerrainTextureChannel> channels{{0, 256}, {1, 8}};
    int nextSet = kFirstLayerTextureSet;
    struct Case {
        std::uint32_t tiling;
        int set;
        bool isNew;
        int sets;
    };
    // Tilings 8 and 256 are found in the starting channels as sets 1 and 0. Tiling 4 is new and
    // takes set 3, its repeat finds that set again, and tiling 1 takes set 4, so the mesh grows
    // from 3 to 5 sets.
    const Case cases[] = {{8, 1, false, 3}, {4, 3, true, 4}, {256, 0, false, 4}, {4, 3, false, 4}, {1, 4, true, 5}};
    for (const Case& c : cases) {
        TerrainLayer layer;
        layer.SetTiling(c.tiling);
        // Starting from the opposite of the expected value proves that the call writes the flag in
        // both outcomes.
        bool isNew = !c.isNew;
        EXPECT_EQ(WldAddTerrainTextureChannel(*data, layer, channels, nextSet, isNew), c.set) << c.tiling;
        EXPECT_EQ(isNew, c.isNew) << c.tiling;
        EXPECT_EQ(layer.m_iTextureSet, c.set) << c.tiling;
        EXPECT_EQ(data->GetTextureSets(), c.sets) << c.tiling;
    }
    EXPECT_EQ(nextSet, 5);
    EXPECT_EQ(channels.size(), 4u);
}

TEST(TerrainTextureChannels, AMeshKeepsItsSetsAndRefusesANinth) {
    WorldLogCapture log;
    // A refilled pool mesh already has the sets of its last fill.
    ObjectRef<NiTriShapeData> refilled = PatchData(5);
    std::vector<TerrainTextureChannel> channels{{0, 256}, {1, 8}};
    // The counter restarts at 3 for the refill although the mesh has 5 sets. Tiling 2 is therefore
    // new to the channels, yet it reuses the existing set 3 and the mesh does not grow.
    int nextSet = kFirstLayerTextureSet;
    TerrainLayer layer;
    layer.SetTiling(2);
    bool isNew = false;
    EXPECT_EQ(WldAddTerrainTextureChannel(*refilled, layer, channels, nextSet, isNew), 3);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(refilled->GetTextureSets(), 5);

    ObjectRef<NiTriShapeData> full = PatchData(kMaxTerrainTextureSets);
    nextSet = kMaxTerrainTextureSets;
    layer.SetTiling(16);
    // A marker value: the refusal must leave the layer's previous set number untouched, as well as
    // the counter and the mesh.
    layer.SetTextureSet(6);
    EXPECT_EQ(WldAddTerrainTextureChannel(*full, layer, channels, nextSet, isNew), kNoTextureSet);
    EXPECT_EQ(full->GetTextureSets(), kMaxTerrainTextureSets);
    EXPECT_EQ(layer.m_iTextureSet, 6);
    EXPECT_EQ(nextSet, kMaxTerrainTextureSets);
    EXPECT_EQ(CountOf(WorldLogCapture::Critical(), kTooManySets), 1);
}

TEST(TerrainTextureChannels, LayerCoordinatesFollowTheCellsPlaceTheFlipsAndTheTiling) {
    TerrainManager manager;
    // Four layers on one tile cover the cases: 256 shares set 0, 4 opens set 3, 1 opens set 4, and
    // the second 4 shares set 3. The mesh thus ends with five sets for four layers.
    LoadTable(manager, 7, Row(3, 5, 256) + Row(3, 5, 4) + Row(3, 5, 1) + Row(3, 5, 4));
    ZoneCell cell;
    cell.localX = 3;
    cell.localY = 5;
    // Patch (1, 2) of cell (11, 13): grid points from (360, 432), one apart.
    const TerrainMeshGrid grid{kPatchMeshWidth, 1, 32 * 11 + 8, 32 * 13 + 16};
    for (const bool flipX : {false, true}) {
        for (const bool flipY : {false, true}) {
            ObjectRef<NiTriShapeData> data = PatchData(3);
            FillLayerTextureSets(*data, grid, 11, 13, cell, flipX, flipY, manager, 7);
            ASSERT_EQ(data->GetTextureSets(), 5);
            const int sets[] = {0, 3, 4, 3};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(manager.GetLayer(7, 3, 5, k)->m_iTextureSet, sets[k]) << k;
            }
            for (const auto& [set, tiling] : {std::pair{3, 4}, std::pair{4, 1}}) {
                const NiPoint2* uv = data->GetTextureSet(static_cast<std::uint16_t>(set));
                for (const auto& [a, b] : {std::pair{0, 0}, std::pair{2, 7}, std::pair{8, 8}}) {
                    const NiPoint2 at = uv[9 * b + a];
                    EXPECT_FLOAT_EQ(at.u, Expected(8 + a, 3, flipX, tiling)) << set << " " << a << " " << flipX;
                    EXPECT_FLOAT_EQ(at.v, Expected(16 + b, 5, flipY, tiling)) << set << " " << b << " " << flipY;
                }
            }
            EXPECT_EQ(data->GetTextureSet(0)[0], NiPoint2{}) << "a shared tiling leaves its set alone";
        }
    }
    // Unflipped, the cell's first column lies 3/8 into the zone.
    ObjectRef<NiTriShapeData> data = PatchData(3);
    FillLayerTextureSets(*data, {kPatchMeshWidth, 1, 32 * 11, 32 * 13}, 11, 13, cell, false, false, manager, 7);
    // Vertex 0 sits on the cell's edge, so only the 3/8 remains; vertex 8 below adds 8/256, and
    // tiling 4 makes that 1.625.
    EXPECT_FLOAT_EQ(data->GetTextureSet(4)[0].u, 0.375f);
    EXPECT_FLOAT_EQ(data->GetTextureSet(3)[8].u, 4.0f * (8.0f / 256.0f + 0.375f));
}

TEST(TerrainTextureChannels, LayersAfterTheOneThatGetsNoSetAreNotApplied) {
    WorldLogCapture log;
    TerrainManager manager;
    std::string rows;
    // Tilings 2 to 6 take sets 3 to 7 and fill the mesh, so 7 is refused. The final 2 could have
    // shared set 3; that its layer keeps 0 shows that the loop stopped instead of skipping one
    // layer.
    for (const int tiling : {2, 3, 4, 5, 6, 7, 2}) {
        rows += Row(0, 0, tiling);
    }
    LoadTable(manager, 1, rows);
    ZoneCell cell;
    ObjectRef<NiTriShapeData> data = PatchData(3);
    FillLayerTextureSets(*data, {kPatchMeshWidth, 1, 0, 0}, 0, 0, cell, false, false, manager, 1);
    EXPECT_EQ(data->GetTextureSets(), kMaxTerrainTextureSets);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(manager.GetLayer(1, 0, 0, k)->m_iTextureSet, 3 + k) << k;
    }
    EXPECT_EQ(manager.GetLayer(1, 0, 0, 5)->m_iTextureSet, 0) << "the ninth set is refused";
    EXPECT_EQ(manager.GetLayer(1, 0, 0, 6)->m_iTextureSet, 0) << "the loop ended at the refusal";
    EXPECT_EQ(CountOf(WorldLogCapture::Critical(), kTooManySets), 1);
}

// A registry that attaches shader objects as they are.
class AttachingRegistry : public NiShaderRegistryBase {
public:
    // Installs itself as the current registry, so the object has to exist before patches receive
    // their shaders.
    AttachingRegistry() { SetRegistry(this); }
    bool AttachShaderObject(NiGeometry* geometry, NiShader* shader) override {
        geometry->SetShader(shader);
        return true;
    }
    bool AttachShader(NiGeometry*, const char*, std::uint32_t) override { return false; }
    void SetProgramDirectory(const char*) override {}
};

TEST(TerrainTextureChannels, PatchesOfATiledCellDrawWithItsShaderAndLayerSets) {
    const std::int32_t oldTerrain = OldTerrainFlag();
    AttachingRegistry registry;
    ZoneInstall install;
    TerrainRegion region(0, 0);
    ZoneSlot zone = *GetZoneSlot(0);
    std::snprintf(zone.folderName, sizeof zone.folderName, "%s", "zone001");
    SetZoneSlot(0, zone);
    // The archive path is built from the slot's folder name and zone id, and the table must be in
    // place before WldCreateTerrainTextures reads it.
    install.Archive(AppendZonePath(zone, "ter%03d.mpk", zone.zoneId),
                    {{"textures.csv", ZoneInstall::Text("header\n" + Row(1, 1, 4))}});
    OldTerrainFlag() = 0;
    WldCreateTerrainTextures();
    ASSERT_NE(GetTerrainManager(), nullptr);
    TerrainShader* tile = GetTerrainManager()->GetTileShader(zone.zoneId, 1, 1);
    ASSERT_NE(tile, nullptr);
    const float centre = 8192.0f + 4096.0f;
    TerrainRegion::BindAround(centre, centre);
    WldUpdateTerrainDetail(centre, centre);

    // Patch (1, 1) of the tiled cell (1, 1) is a full patch.
    const PatchRecord& tiled = *GetPatchRecord(GetTerrainZoneRecord(WldGetTerrainZoneAt(1, 1))->patchGroup, 5);
    ASSERT_EQ(tiled.kind, kFullPatch);
    const NiTriShape* mesh = GetPatchMesh(tiled.kind, tiled.mesh);
    EXPECT_EQ(mesh->GetShader(), tile);
    const NiGeometryData& data = *mesh->GetModelData();
    ASSERT_EQ(data.GetTextureSets(), 4);
    const int v = TerrainVertex(kPatchMeshWidth, 2, 3);
    // Patch (1, 1) starts 8 points into the cell, so vertex (2, 3) is grid point (10, 11). Set 1
    // spans the cell once in 32 points, set 0 advances by 1 per point, and set 3 holds the layer:
    // u = 4 * (10/256 + 1/8) = 0.65625.
    EXPECT_FLOAT_EQ(data.GetTextureSet(1)[v].u, 10.0f / 32.0f);
    EXPECT_FLOAT_EQ(data.GetTextureSet(1)[v].v, 11.0f / 32.0f);
    EXPECT_FLOAT_EQ(data.GetTextureSet(0)[v].u, 10.0f);
    EXPECT_FLOAT_EQ(data.GetTextureSet(3)[v].u, Expected(10, 1, false, 4));
    EXPECT_FLOAT_EQ(data.GetTextureSet(3)[v].v, Expected(11, 1, false, 4));

    // Cell (0, 1) has no tile: its edge patch (3, 1) keeps the old textures.
    const PatchRecord& plain = *GetPatchRecord(GetTerrainZoneRecord(WldGetTerrainZoneAt(0, 1))->patchGroup, 13);
    ASSERT_EQ(plain.kind, kEdgePatch);
    const NiTriShape* oldMesh = GetPatchMesh(plain.kind, plain.mesh);
    EXPECT_EQ(oldMesh->GetShader(), nullptr);
    // The same vertex here is grid point 26 along x, which the tiled layout would map to 26/32 and
    // not to 1.
    EXPECT_FLOAT_EQ(oldMesh->GetModelData()->GetTextureSet(1)[v].u, 1.0f);

    WldFreeTerrainTextures();
    FreeCellTextures();
    // The flag is shared by the whole process, so later tests need its former value.
    OldTerrainFlag() = oldTerrain;
}

}  // namespace
