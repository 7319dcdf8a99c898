#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/world/terrain/textures/cell_textures.h"
#include "game/world/terrain/textures/terrain_layer.h"
#include "game/world/terrain/textures/terrain_manager.h"
#include "game/world/terrain/textures/terrain_texture_file.h"
#include "game/render/shaders/terrain/terrain_shader.h"
#include "game/render/textures/texture_manager.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_paths.h"
#include "terrain_fixture.h"
#include "zone_install.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// Reads a "textures.csv" text (header line first) into a new manager.
void LoadTable(TerrainManager& manager, int zone, const std::string& text) {
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    CsvReader reader(stream, 1);
    EXPECT_EQ(manager.LoadLayerTable(zone, reader), 0);
}

TEST(TerrainManager, RowsBecomeLayersOfTheirTilesInOrder) {
    TerrainManager manager;
    LoadTable(manager, 7,
              "x,y,texture,...\n"
              "1,2,grass,0.5,0.1,0.2,2,3,1,128,0,rock,255,0.5,5,0\n"
              "1,2,,0,0,0,1,1,1,256,1,,0,32,0,16\n"
              "1,2,sand,0,0,0,1,1,0,64,1,,0,40,2,300\n"
              "3,4,mud\n"
              "9,1,outside\n");
    EXPECT_TRUE(manager.HasTile(7, 1, 2));
    EXPECT_TRUE(manager.HasTile(7, 3, 4));
    EXPECT_FALSE(manager.HasTile(7, 9, 1));
    EXPECT_FALSE(manager.HasTile(8, 1, 2));
    ASSERT_EQ(manager.GetLayerCount(7, 1, 2), 2);
    const TerrainLayer& grass = *manager.GetLayer(7, 1, 2, 0);
    EXPECT_EQ(grass.m_kTexture.name, "grass");
    EXPECT_FLOAT_EQ(grass.m_fRotation, 0.5f);
    EXPECT_FLOAT_EQ(grass.m_fOffsetV, 0.2f);
    EXPECT_FLOAT_EQ(grass.m_fScaleV, 3.0f);
    EXPECT_EQ(grass.m_uiTiling, 128u);
    EXPECT_EQ(grass.m_iWrap, 0);
    EXPECT_EQ(grass.m_kSecond.name, "rock");
    EXPECT_EQ(grass.m_iColourSwitch, 1);
    EXPECT_FLOAT_EQ(grass.m_kColour.r, 1.0f);
    EXPECT_FLOAT_EQ(grass.m_kColour.g, 0.0f);
    EXPECT_FLOAT_EQ(grass.m_fValueA, 1.0f);
    EXPECT_EQ(grass.m_iModeB, 0);
    EXPECT_EQ(grass.m_iValueC, 1);
    const TerrainLayer& sand = *manager.GetLayer(7, 1, 2, 1);
    EXPECT_EQ(sand.m_kTexture.name, "sand");
    EXPECT_EQ(sand.m_iEnabled, 0);
    EXPECT_EQ(sand.m_iColourSwitch, 0);
    EXPECT_FLOAT_EQ(sand.m_kColour.b, 1.0f);
    EXPECT_EQ(sand.m_iModeB, 2);
    EXPECT_EQ(sand.m_iValueC, 255);
    // Defaults of a row of three fields.
    const TerrainLayer& mud = *manager.GetLayer(7, 3, 4, 0);
    EXPECT_EQ(mud.m_uiTiling, 256u);
    EXPECT_FLOAT_EQ(mud.m_fValueA, 32.0f);
    EXPECT_EQ(mud.m_iValueC, 16);
    EXPECT_EQ(manager.GetLayer(7, 3, 4, 1), nullptr);
}

// Every tile has its own shader, which holds the tile's layers; a change of
// the layers or an unload makes it plan its passes again.
TEST(TerrainManager, EachTilesShaderHoldsItsLayers) {
    TerrainManager manager;
    LoadTable(manager, 7, "header\n1,2,grass\n1,2,sand\n3,4,mud\n");
    TerrainShader* shader = manager.GetTileShader(7, 1, 2);
    ASSERT_NE(shader, nullptr);
    EXPECT_NE(shader, manager.GetTileShader(7, 3, 4));
    EXPECT_EQ(manager.GetTileShader(7, 5, 5), nullptr);
    EXPECT_EQ(manager.GetTileShader(8, 1, 2), nullptr);
    ASSERT_EQ(shader->GetLayerCount(), 2u);
    EXPECT_EQ(shader->GetLayer(0), manager.GetLayer(7, 1, 2, 0));
    EXPECT_EQ(shader->GetLayer(1)->m_kTexture.name, "sand");
    shader->m_bPassesDirty = false;
    ASSERT_EQ(manager.UnloadTileTextures(7, 1, 2), 0);
    EXPECT_TRUE(shader->m_bPassesDirty);
    shader->m_bPassesDirty = false;
    ASSERT_EQ(manager.AddLayer(7, 1, 2, new TerrainLayer()), 0);
    EXPECT_TRUE(shader->m_bPassesDirty);
    EXPECT_EQ(manager.GetLayerCount(7, 1, 2), 3);
}

// Near mode hands the slot the shader of the cell's tile, also when the
// tile's textures then cannot be found; the shaders go before the manager.
TEST(CellTextures, NearModeGivesTheSlotItsTilesShader) {
    ZoneInstall install;
    TerrainRegion region(0, 0);
    ZoneSlot slot = *GetZoneSlot(0);
    std::snprintf(slot.folderName, sizeof slot.folderName, "%s", "zone001");
    SetZoneSlot(0, slot);
    install.Archive(AppendZonePath(slot, "ter%03d.mpk", slot.zoneId),
                    {{"textures.csv", ZoneInstall::Text("header\n1,0,grass\n")}});
    OldTerrainFlag() = 0;
    WldCreateTerrainTextures();
    ASSERT_NE(GetTerrainManager(), nullptr);
    TerrainShader* tile = GetTerrainManager()->GetTileShader(slot.zoneId, 1, 0);
    ASSERT_NE(tile, nullptr);

    EXPECT_EQ(LoadLODTextures(3, 1, 0, kNearTextures), 0) << "the layer's texture is not installed";
    EXPECT_EQ(GetSlotTileShader(3), tile);
    EXPECT_EQ(LoadLODTextures(4, 2, 0, kNearTextures), 1) << "a cell without a tile has nothing to load";
    EXPECT_EQ(GetSlotTileShader(4), nullptr);

    WldFreeTerrainTextures();
    EXPECT_EQ(GetSlotTileShader(3), nullptr);
    FreeCellTextures();
}

TEST(TerrainManager, LayersShareOnePackedAlphaMapPerThree) {
    TerrainManager manager;
    std::string table = "header\n";
    for (int k = 0; k < 5; ++k) {
        table += "0,0,layer" + std::to_string(k) + ".dds\n";
    }
    LoadTable(manager, 3, table);
    // The textures are not installed: the load stops at the first layer.
    EXPECT_LT(manager.LoadTileTexturesFromArchive(3, 0, 0, "zones/zone003/ter003.mpk", false), 0);
    EXPECT_EQ(manager.LoadTileTexturesFromArchive(3, 5, 5, "x", false), kTerrainBadArgument);
    EXPECT_EQ(TerrainAlphaMapName("zones/zone003/ter003.mpk", 1, 2, 4, true),
              "archive://zones/zone003/ter003.mpk:patch0102-01.dds");
    EXPECT_EQ(TerrainAlphaMapName("zones/zone003/", 1, 2, 2, false), "zones/zone003/textures/patch0102-00.dds");
}

// Two tiles of two zones whose layers name the same ground texture, with
// their alpha maps in the zones' folders.
class SharedLayerTextures : public ::testing::Test {
protected:
    void SetUp() override {
        install_.Write("marchfall/zones/TerrainTex/grass.dds", "DDS ");
        install_.Write("marchfall/zones/TerrainTex/rock.dds", "DDS ");
        for (const char* folder : {"zones/zone001/", "zones/zone002/"}) {
            install_.Write(std::string(folder) + "textures/patch0000-00.dds", "DDS ");
        }
        LoadTable(manager_, 1, "header\n0,0,grass\n0,0,rock\n");
        LoadTable(manager_, 2, "header\n0,0,grass\n");
        ASSERT_EQ(manager_.LoadTileTexturesFromFolder(1, 0, 0, "zones/zone001/"), 0);
        ASSERT_EQ(manager_.LoadTileTexturesFromFolder(2, 0, 0, "zones/zone002/"), 0);
    }
    void TearDown() override { FreeTerrainTextureCache(); }

    static int Users(const char* name) { return TerrainTextureCache().GetUserCount(name); }

    ZoneInstall install_;
    TerrainManager manager_;
    const char* grass_ = "marchfall/zones/TerrainTex/grass.dds";
};

TEST_F(SharedLayerTextures, OneFileIsLoadedOnceAndFreedWithItsLastTile) {
    const TerrainLayer& first = *manager_.GetLayer(1, 0, 0, 0);
    const TerrainLayer& second = *manager_.GetLayer(2, 0, 0, 0);
    ASSERT_NE(first.m_kTexture.texture, nullptr);
    EXPECT_EQ(first.m_kTexture.texture, second.m_kTexture.texture);
    EXPECT_EQ(first.m_kTexture.name, grass_);
    EXPECT_EQ(Users(grass_), 2);
    // Each zone has its own alpha map; two layers of one tile share theirs.
    EXPECT_NE(first.m_kAlphaMap.texture, second.m_kAlphaMap.texture);
    EXPECT_EQ(Users("zones/zone001/textures/patch0000-00.dds"), 2);
    EXPECT_EQ(TerrainTextureCache().GetEntryCount(), 4u);

    // A second load of a loaded tile takes no further users.
    ASSERT_EQ(manager_.LoadTileTexturesFromFolder(1, 0, 0, "zones/zone001/"), 0);
    EXPECT_EQ(Users(grass_), 2);

    // Removing a tile gives its users back once: the layer that goes with it
    // must not give them back a second time.
    ASSERT_EQ(manager_.RemoveTile(1, 0, 0), 0);
    EXPECT_EQ(Users(grass_), 1);
    EXPECT_EQ(TerrainTextureCache().GetEntryCount(), 2u);
    ASSERT_EQ(manager_.RemoveTile(2, 0, 0), 0);
    EXPECT_EQ(TerrainTextureCache().GetEntryCount(), 0u);
}

TEST_F(SharedLayerTextures, UnloadingATileKeepsTheOtherTilesTexturesAndReloads) {
    ASSERT_EQ(manager_.UnloadTileTextures(1, 0, 0), 0);
    EXPECT_EQ(manager_.GetLayer(1, 0, 0, 0)->m_kTexture.texture, nullptr);
    EXPECT_EQ(manager_.GetLayer(1, 0, 0, 0)->m_kAlphaMap.texture, nullptr);
    EXPECT_EQ(Users(grass_), 1);
    EXPECT_NE(manager_.GetLayer(2, 0, 0, 0)->m_kTexture.texture, nullptr);
    // The cell comes near again: the same cached texture is shared anew.
    ASSERT_EQ(manager_.LoadTileTexturesFromFolder(1, 0, 0, "zones/zone001/"), 0);
    EXPECT_EQ(Users(grass_), 2);
    EXPECT_EQ(manager_.GetLayer(1, 0, 0, 0)->m_kTexture.texture, manager_.GetLayer(2, 0, 0, 0)->m_kTexture.texture);
    // Renaming a loaded layer moves its user to the new file.
    manager_.GetLayer(1, 0, 0, 0)->SetTextureName("marchfall/zones/TerrainTex/rock.dds", 1);
    EXPECT_EQ(Users(grass_), 1);
    EXPECT_EQ(Users("marchfall/zones/TerrainTex/rock.dds"), 2);
}

TEST_F(SharedLayerTextures, TheManagerGivesEveryUserBackWhenTheWorldGoes) {
    {
        TerrainManager other;
        LoadTable(other, 3, "header\n0,0,grass\n");
        install_.Write("zones/zone003/textures/patch0000-00.dds", "DDS ");
        ASSERT_EQ(other.LoadTileTexturesFromFolder(3, 0, 0, "zones/zone003/"), 0);
        EXPECT_EQ(Users(grass_), 3);
    }
    EXPECT_EQ(Users(grass_), 2);
    // A layer held past its tile (by a shader's layer set) that loads its
    // textures again gives those users back when it goes.
    ObjectRef<TerrainLayer> kept = manager_.GetLayer(2, 0, 0, 0);
    ASSERT_EQ(manager_.RemoveTile(2, 0, 0), 0);
    EXPECT_EQ(Users(grass_), 1);
    EXPECT_EQ(kept->EnsureTextures(), 0);
    EXPECT_EQ(Users(grass_), 2);
    kept = nullptr;
    EXPECT_EQ(Users(grass_), 1);
}

TEST(TerrainLayer, NamesValuesAndTheirLimits) {
    ObjectRef<TerrainLayer> layer = new TerrainLayer();
    EXPECT_STREQ(layer->GetClassInfo()->m_pcName, "TerrainLayer");
    layer->SetTextureName("grass", 1);
    EXPECT_EQ(layer->m_kTexture.name, "grass");
    layer->SetTextureName("(null)", 1);
    EXPECT_TRUE(layer->m_kTexture.name.empty());
    EXPECT_EQ(layer->m_kTexture.texture, nullptr);
    layer->SetValueA(0.25f);
    EXPECT_EQ(layer->m_fValueA, 1.0f);
    EXPECT_EQ(layer->SetValueC(0), 1);
    EXPECT_EQ(layer->SetValueC(300), 255);
    EXPECT_EQ(layer->SetModeB(3), 0);
    EXPECT_EQ(layer->SetModeB(2), 2);
    EXPECT_TRUE(layer->IsIdentityTransform());
    layer->SetRotation(0.1f);
    EXPECT_FALSE(layer->IsIdentityTransform());
    // Missing files: the textures cannot be had.
    layer->SetTextureName("missing.dds", 1);
    layer->SetAlphaMapName("missing-alpha.dds", 1);
    EXPECT_EQ(layer->EnsureTextures(), kTerrainFailure);
}

// The file name of the detail texture on a slot's near property; empty without one.
std::string DetailMapOf(int slot) {
    const NiTexturingProperty* property = GetNearTexturingProperty(slot);
    const NiTextureSlot* map = property != nullptr ? property->GetMap(NiTexturingProperty::DETAIL_INDEX) : nullptr;
    const auto* texture = map != nullptr ? static_cast<const NiSourceTexture*>(map->GetTexture()) : nullptr;
    return texture != nullptr && texture->GetFileName() != nullptr ? texture->GetFileName() : "";
}

TEST(CellTextures, TheNearPropertyTakesTheRegionsDetailMapOrTheDefault) {
    const struct Case {
        const char* regionMap;
        const char* loaded;
    } cases[] = {{"rocky.bmp", "zones/rocky.bmp"}, {"", "zones/d00.bmp"}};
    for (const Case& c : cases) {
        ZoneInstall install;
        // The loader only looks for the file; its bytes are read when drawn.
        install.Write("zones/rocky.bmp", "BM");
        install.Write("zones/d00.bmp", "BM");
        TerrainRegion region(0, 0);
        ClearRegionFeatures();
        std::snprintf(RegionFeatures().detailMap, sizeof RegionFeatures().detailMap, "%s", c.regionMap);
        ASSERT_EQ(LoadLODTextures(0, 0, 0, kFarTextures), 1);
        EXPECT_NE(DetailMapOf(0).find(c.loaded), std::string::npos) << DetailMapOf(0);
        FreeCellTextures();
    }
    ClearRegionFeatures();
}

}  // namespace
