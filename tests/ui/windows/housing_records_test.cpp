#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/state/records/game_records.h"
#include "game/world/scene/node_names.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_records.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

constexpr int kExteriorModel = 1;
constexpr int kInteriorModel = 2;
constexpr int kOtherInteriorModel = 3;
constexpr int kGardenItem = 700;
constexpr int kGardenModel = 70;

NiNode* gWorld = nullptr;

NiNode* Named(const char* name, NiNode* parent) {
    auto* node = new NiNode();
    node->SetName(name);
    if (parent != nullptr) parent->AddChild(node);
    return node;
}

// An exterior with 14 garden points, a porch, banners and shields.
ObjectRef<NiNode> ExteriorScene() {
    ObjectRef<NiNode> root = Named("exterior", nullptr);
    NiNode* collision = Named("collisionswitch", root);
    Named("action001", collision);
    NiNode* garden = Named("garden", root);
    for (int p = 0; p < 14; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "GPoint%d", p);
        Named(name, garden);
    }
    Named("porch", root);
    Named("porchcollision", root);
    Named("banners", root);
    Named("shields", root);
    Named("roof", root);
    return root;
}

ObjectRef<NiNode> InteriorScene() {
    ObjectRef<NiNode> root = Named("interior", nullptr);
    NiNode* collision = Named("collisionswitch", root);
    Named("action001", collision);
    NiNode* floors = Named("Floors", root);
    Named("Floorplane1", floors);
    Named("carpet001", root);
    Named("carpet002", root);
    Named("animFan", root);
    return root;
}

NiNode* WorldNode(const NiVec3&) { return gWorld; }
NiNode* NoWorld(const NiVec3&) { return nullptr; }

NiNode* ItemModel(int item) {
    static ObjectRef<NiNode> model = Named("plant", nullptr);
    return item > 0 ? model.Get() : nullptr;
}

class HouseRecords : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = new NiNode();
        gWorld = world_;
        SetHouseParentFinder(WorldNode);
        SetHouseItemModelSource(ItemModel);
        HousingTables& tables = CurrentHousingTables();
        tables.models.assign(4, HouseModel{});
        tables.models[kExteriorModel].exterior = ExteriorScene();
        tables.models[kInteriorModel].interior = InteriorScene();
        tables.models[kOtherInteriorModel].interior = InteriorScene();
        MarkHousingDataLoaded(true);
        ObjectRecord& garden = ObjectRecordTable()[kGardenItem];
        garden.column[ObjectRecord::kBaseModelColumn] = kGardenModel;
    }
    void TearDown() override {
        RemoveAllHouses();
        UnloadHousingData();
        SetHouseParentFinder(nullptr);
        SetHouseItemModelSource(nullptr);
        ObjectRecordTable()[kGardenItem] = ObjectRecord{};
        gWorld = nullptr;
    }

    static HouseExteriorFields Exterior(int house, unsigned x, unsigned y) {
        HouseExteriorFields f;
        f.house = house;
        f.x = x;
        f.y = y;
        f.height = 50;
        f.model = kExteriorModel;
        return f;
    }

    static HouseInteriorFields Interior(int house, int model) {
        HouseInteriorFields f;
        f.house = house;
        f.x = 1000;
        f.y = 1000;
        f.model = model;
        return f;
    }

    // Frames until the nearest waiting record is placed.
    static void RunFrames(int frames, float x = 0.0f, float y = 0.0f) {
        for (int i = 0; i < frames; ++i) UpdateHousesAt(0.01f, x, y, 0.0f, 0.0f);
    }

    ObjectRef<NiNode> world_;
};

}  // namespace

TEST_F(HouseRecords, ExteriorsWaitAndArePlacedOneInFiveFramesNearestFirst) {
    ReceiveHouseExterior(Exterior(7, 9000, 100), "far owner");
    ReceiveHouseExterior(Exterior(8, 100, 100), "near owner");
    ASSERT_EQ(PresentHouseCount(), 2);
    const HouseRecord* far = GetHouseRecord(7, kHouseExterior);
    const HouseRecord* near = GetHouseRecord(8, kHouseExterior);
    ASSERT_NE(far, nullptr);
    EXPECT_FLOAT_EQ(far->z, -50.0f) << "the height is negated";
    EXPECT_EQ(far->regionX, 1);
    EXPECT_STREQ(GetHouseOwnerText(8), "near owner");
    RunFrames(4);
    EXPECT_EQ(near->slot, 0) << "four frames pass before the first placement";
    RunFrames(1);
    EXPECT_NE(near->slot, 0) << "the nearest record goes first";
    EXPECT_EQ(far->slot, 0);
    RunFrames(4);
    EXPECT_EQ(far->slot, 0);
    RunFrames(1);
    EXPECT_NE(far->slot, 0);
    NiNode* root = GetHouseNode(near->slot);
    ASSERT_NE(root, nullptr);
    char name[16];
    std::snprintf(name, sizeof name, "House%04d", near->slot);
    EXPECT_STREQ(root->GetName(), name);
    EXPECT_NE(FindObjectByName(root, "collisionswitch10008 0"), nullptr);
    EXPECT_NE(FindObjectByName(root, "door900000008"), nullptr);
    EXPECT_NE(FindObjectByName(root, "GPoint0008013"), nullptr);
    EXPECT_EQ(root->GetParent(), world_.Get());
}

TEST_F(HouseRecords, AnExteriorMessageReplacesTheHouseAndInteriorsOfOneNumberCoexist) {
    ReceiveHouseExterior(Exterior(5, 100, 100), "first");
    ReceiveHouseExterior(Exterior(5, 200, 100), "second");
    EXPECT_EQ(PresentHouseCount(), 1);
    EXPECT_STREQ(GetHouseOwnerText(5), "second");
    ReceiveHouseInterior(Interior(5, kInteriorModel));
    EXPECT_EQ(PresentHouseCount(), 2);
    EXPECT_NE(FindHouseIndex(5, kHouseExterior), FindHouseIndex(5, kHouseInterior));
    const HouseRecord* interior = GetHouseRecord(5, kHouseInterior);
    ASSERT_NE(interior, nullptr);
    EXPECT_NE(interior->slot, 0) << "interiors are placed at once";
    EXPECT_STREQ(GetHouseOwnerText(6), "");
}

TEST_F(HouseRecords, MessagesForModelsWithoutTheRootOrWithoutDataAreDropped) {
    HouseExteriorFields exterior = Exterior(1, 0, 0);
    exterior.model = kInteriorModel;
    ReceiveHouseExterior(exterior, "");
    ReceiveHouseInterior(Interior(1, kExteriorModel));
    ReceiveHouseInterior(Interior(1, 99));
    EXPECT_EQ(PresentHouseCount(), 0);
    MarkHousingDataLoaded(false);
    ReceiveHouseExterior(Exterior(2, 0, 0), "");
    EXPECT_EQ(PresentHouseCount(), 0);
}

TEST_F(HouseRecords, TheSameInteriorModelIsUpdatedInPlace) {
    HouseInteriorFields fields = Interior(4, kInteriorModel);
    fields.carpets[0] = 3;
    ReceiveHouseInterior(fields);
    const HouseRecord* record = GetHouseRecord(4, kHouseInterior);
    ASSERT_NE(record, nullptr);
    const int slot = record->slot;
    NiAVObject* carpet = FindObjectByName(GetHouseNode(slot), "carpet001");
    ASSERT_NE(carpet, nullptr);
    EXPECT_FALSE(carpet->GetAppCulled());
    fields.carpets[0] = 0;
    fields.flags = 1;
    ReceiveHouseInterior(fields);
    EXPECT_EQ(record->slot, slot) << "the placed house stays";
    EXPECT_TRUE(carpet->GetAppCulled()) << "carpet colour 0 hides the carpet";
    EXPECT_EQ(record->bannersShown, 1);
    fields.model = kOtherInteriorModel;
    ReceiveHouseInterior(fields);
    const HouseRecord* replaced = GetHouseRecord(4, kHouseInterior);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->model, kOtherInteriorModel);
    EXPECT_EQ(PresentHouseCount(), 1);
}

TEST_F(HouseRecords, GardenPassesPlaceElevenItemsThenTheRest) {
    ReceiveHouseExterior(Exterior(3, 100, 100), "");
    for (int entry = 0; entry < 12; ++entry) SetHouseGardenEntry(3, entry, kGardenItem, entry, 0);
    const HouseRecord* record = GetHouseRecord(3, kHouseExterior);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->garden[0].item, kGardenModel);
    EXPECT_EQ(record->garden[0].heading, 180);
    RunFrames(5);
    ASSERT_NE(record->slot, 0);
    auto placed = [record] {
        int n = 0;
        for (const GardenEntry& e : record->garden) n += e.placed;
        return n;
    };
    EXPECT_EQ(placed(), 0) << "no garden pass in a placing frame";
    RunFrames(1);
    EXPECT_EQ(placed(), 11);
    EXPECT_EQ(record->gardenPending, 1);
    RunFrames(1);
    EXPECT_EQ(placed(), 12);
    EXPECT_EQ(record->gardenPending, 0);
}

TEST_F(HouseRecords, AGardenFartherThan3000UnitsWaitsForThePlayer) {
    ReceiveHouseExterior(Exterior(3, 3600, 100), "");
    SetHouseGardenEntry(3, 0, kGardenItem, 1, 1);
    const HouseRecord* record = GetHouseRecord(3, kHouseExterior);
    RunFrames(10, 100.0f, 100.0f);
    ASSERT_NE(record->slot, 0);
    EXPECT_EQ(record->garden[0].placed, 0);
    RunFrames(1, 700.0f, 100.0f);
    EXPECT_EQ(record->garden[0].placed, 1);
}

TEST_F(HouseRecords, GardenEntriesReadHeadingsAndIgnoreUnknownItems) {
    ReceiveHouseExterior(Exterior(3, 0, 0), "");
    const int headings[][2] = {{0, 180}, {1, 270}, {2, 0}, {3, 90}, {9, 0}};
    for (const auto& h : headings) {
        SetHouseGardenEntry(3, 0, kGardenItem, 4, h[0]);
        EXPECT_EQ(GetHouseRecord(3, kHouseExterior)->garden[0].heading, h[1]) << h[0];
    }
    SetHouseGardenEntry(3, 1, kGardenItem + 1, 4, 0);
    EXPECT_EQ(GetHouseRecord(3, kHouseExterior)->garden[1].item, 0) << "an item without a model changes nothing";
    SetHouseGardenEntry(3, 30, kGardenItem, 4, 0);
    SetHouseGardenEntry(3, -1, kGardenItem, 4, 0);
    SetHouseGardenEntry(3, 0, 0, 0, 0);
    EXPECT_EQ(GetHouseRecord(3, kHouseExterior)->garden[0].item, 0) << "item 0 clears the entry";
}

TEST_F(HouseRecords, RegionRemovalAndTheFullTable) {
    for (int house = 1; house <= 199; ++house) ReceiveHouseExterior(Exterior(house, 100, 100), "");
    EXPECT_EQ(PresentHouseCount(), 199);
    ReceiveHouseExterior(Exterior(500, 100, 100), "");
    EXPECT_EQ(FindHouseIndex(500, kHouseExterior), 0) << "with all 199 records present a new house is dropped";
    RemoveHousesInRegion(1, 0);
    EXPECT_EQ(PresentHouseCount(), 199);
    RemoveHousesInRegion(0, 0);
    EXPECT_EQ(PresentHouseCount(), 0);
}

TEST_F(HouseRecords, ServiceMessagesReachTheRecords) {
    HouseInteriorPlacement exterior;
    exterior.house = 12;
    exterior.height = -30;
    exterior.x = 5000;
    exterior.y = 6000;
    exterior.placement = 90;
    exterior.value = 4;
    exterior.flags = 3;
    exterior.part = 0x15;
    exterior.variant = 2;
    exterior.colour = 0x80 | 0x11;
    exterior.itemKind = kExteriorModel;
    exterior.appearance[0] = 2;
    std::strcpy(exterior.name, "Owner");
    PlaceHouseInteriorItem(exterior);
    const HouseRecord* record = GetHouseRecord(12, kHouseExterior);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->z, -30.0f);
    EXPECT_EQ(record->heading, 90);
    EXPECT_EQ(record->porchColour, 4);
    EXPECT_EQ(record->porchShown, 1);
    EXPECT_EQ(record->bannersShown, 1);
    EXPECT_EQ(record->shieldsShown, 0);
    EXPECT_EQ(record->emblemColour, 0x15);
    EXPECT_EQ(record->emblemKind, 2);
    EXPECT_EQ(record->emblem, 0x91) << "the form bit is the emblem's bit 7";
    EXPECT_STREQ(record->owner, "Owner");

    std::uint8_t payload[23] = {};
    const std::uint16_t words[] = {12, 0xFFEC};
    std::memcpy(payload, &words[0], 2);
    std::memcpy(payload + 2, &words[1], 2);
    const std::uint32_t x = 7000;
    std::memcpy(payload + 4, &x, 4);
    const std::uint16_t model = kInteriorModel;
    std::memcpy(payload + 16, &model, 2);
    payload[18] = 6;
    payload[20] = 9;
    OnHouseMessage8(payload, sizeof payload);
    const HouseRecord* interior = GetHouseRecord(12, kHouseInterior);
    ASSERT_NE(interior, nullptr);
    EXPECT_FLOAT_EQ(interior->z, 20.0f);
    EXPECT_EQ(interior->parts[2], 6);
    EXPECT_EQ(interior->carpetColours[1], 9);
    EXPECT_EQ(interior->carpetShown[0], 0);
    OnHouseMessage8(payload, 17);
    EXPECT_EQ(GetHouseRecord(12, kHouseInterior), nullptr) << "a cut message reads model 0 and removes the interior";

    SetHouseExteriorValue(12, 1);
    EXPECT_EQ(record->lightsOn, 1);
    SetHouseExteriorValue(12, 0);
    EXPECT_EQ(record->lightsOn, 0);

    OnHouseMessage8(payload, sizeof payload);
    OnHouseMessage10(12);
    EXPECT_EQ(GetHouseRecord(12, kHouseInterior), nullptr);
    EXPECT_NE(GetHouseRecord(12, kHouseExterior), nullptr);
}

TEST(HouseEmblem, WordAndFormBitUnpack) {
    struct Case {
        int word;
        bool form;
        int kind, colour, emblem;
    };
    const Case cases[] = {{0, false, 0, 0, 0},
                          {0x7F, false, 0, 0x7F, 0},
                          {0x180, false, 3, 0, 0},
                          {0xFE00, false, 0, 0, 0x7F},
                          {0, true, 0, 0, 0x80},
                          {0xFFFF, true, 3, 0x7F, 0xFF}};
    for (const Case& c : cases) {
        const HouseEmblem e = UnpackHouseEmblem(c.word, c.form);
        EXPECT_EQ(e.kind, c.kind) << c.word;
        EXPECT_EQ(e.colour, c.colour) << c.word;
        EXPECT_EQ(e.emblem, c.emblem) << c.word;
    }
}

TEST_F(HouseRecords, PlacedHouseSlotsAndDistances) {
    for (int i = 1; i < kPlacedHouseSlots; ++i) ASSERT_EQ(PlaceHouse(0, i, 1, 0, 0, 0, 0, 0, 0), i);
    EXPECT_EQ(PlaceHouse(0, 300, 1, 0, 0, 0, 0, 0, 0), 0) << "all 299 slots used";
    RemoveAllPlacedHouses();
    EXPECT_EQ(PlacedHouseCount(), 0);
    SetHouseParentFinder(NoWorld);
    EXPECT_EQ(PlaceHouse(kExteriorModel, 1, 1, 0, 0, 0, 0, 0, 0), 0) << "no world node: nothing placed";
    EXPECT_FALSE(IsHouseSlotUsed(1));
    SetHouseParentFinder(WorldNode);
    const int slot = PlaceHouse(kExteriorModel, 1, 1, 10000.0f, 10000.0f, 0, 0, 0, 0);
    ASSERT_EQ(slot, 1);
    EXPECT_FLOAT_EQ(GetHouseDistance(slot, 12000.0f, 10100.0f), 2000.0f);
    EXPECT_FLOAT_EQ(GetHouseDistance(2, 0, 0), -1.0f);
    struct Case {
        int flag;
        float x, y;
        int change;
    };
    const Case cases[] = {{1, 12000.0f, 10100.0f, 2}, {1, 12000.0f, 12000.0f, 1}, {0, 12000.0f, 10100.0f, 0},
                          {0, 12000.0f, 12000.0f, 2}, {1, 11600.0f, 8400.0f, 1}};
    for (const Case& c : cases) {
        SetHouseFlag(slot, c.flag);
        EXPECT_EQ(GetHouseCollisionChange(slot, c.x, c.y), c.change) << c.flag << " " << c.x << "," << c.y;
    }
    EXPECT_EQ(GetHouseCollisionChange(7, 0, 0), 2);
}

TEST_F(HouseRecords, GardenMarkersStandOnFreePointsOnly) {
    ReceiveHouseExterior(Exterior(9, 100, 100), "");
    SetHouseGardenEntry(9, 0, kGardenItem, 2, 0);
    const HouseRecord* record = GetHouseRecord(9, kHouseExterior);
    RunFrames(6);
    ASSERT_EQ(record->garden[0].placed, 1);
    NiNode* root = GetHouseNode(record->slot);
    ShowGardenMarkers(record->slot, true);
    EXPECT_NE(FindObjectByName(root, "GMarker0009000"), nullptr);
    EXPECT_EQ(FindObjectByName(root, "GMarker0009002"), nullptr) << "the point holds an item";
    ShowGardenMarkers(record->slot, true);
    auto* point = NiDynamicCast<NiNode>(FindObjectByName(root, "GPoint0009000"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetChildCount(), 1u) << "showing twice adds no second marker";
    ShowGardenMarkers(record->slot, false);
    EXPECT_EQ(FindObjectByName(root, "GMarker0009000"), nullptr);
    std::int32_t states[kGardenPoints];
    GetGardenPointStates(record->slot, states);
    EXPECT_EQ(states[13], 2);
    EXPECT_EQ(states[14], 0);
}

TEST(HousePartVariant, OutOfRangeVariantsReadZero) {
    const int cases[][3] = {{kHousePartRoof, 3, 0},  {kHousePartRoof, 2, 2},     {kHousePartMaterial, -1, 0},
                            {kHousePartDoor, 9, 9},  {kHousePartDoor, 10, 0},    {kHousePartShutters, 9, 9},
                            {kHousePartPorchSupports, 5, 5}};
    for (const auto& c : cases) EXPECT_EQ(ClampHousePartVariant(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST_F(HouseRecords, LightsSwitchTheWindowGlow) {
    ObjectRef<NiPixelData> pixels = new NiPixelData(4, 4, NiPixelLayout::RGBA32, 1);
    const bool precache = NiSourceTexture::GetPrecache();
    NiSourceTexture::SetPrecache(false);
    ObjectRef<NiSourceTexture> glow = NiSourceTexture::CreateFromPixels(pixels, NiTexturePrefs{});
    NiSourceTexture::SetPrecache(precache);
    ASSERT_NE(glow.Get(), nullptr);
    NiNode* windows = Named("windows", CurrentHousingTables().models[kExteriorModel].exterior);
    for (const char* name : {"pane1", "pane2"}) {
        auto* property = new NiTexturingProperty();
        property->SetMap4(new NiTextureSlot(glow, 0));
        Named(name, windows)->AddProperty(property);
    }
    Named("frame", windows)->AddProperty(new NiTexturingProperty());
    const int slot = PlaceHouse(kExteriorModel, 4, 1, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(slot, 0);
    auto glowOf = [slot](const char* name) {
        auto* property = static_cast<NiTexturingProperty*>(
            FindObjectByName(GetHouseNode(slot), name)->FindProperty(NiProperty::TEXTURING));
        NiTextureSlot* map = property->GetMap(NiTexturingProperty::GLOW_INDEX);
        return map != nullptr ? map->GetTexture() : nullptr;
    };
    SetHouseLights(slot, true);
    SetHouseLights(slot, false);
    EXPECT_EQ(glowOf("pane1"), nullptr);
    EXPECT_EQ(glowOf("pane2"), nullptr);
    SetHouseLights(slot, true);
    EXPECT_EQ(glowOf("pane1"), glow.Get());
    EXPECT_EQ(glowOf("pane2"), glow.Get());
    EXPECT_EQ(glowOf("frame"), nullptr) << "a pane without a glow map gets none";
}
