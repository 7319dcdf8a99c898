/*
 * Drives the housing records from received messages to placed scene nodes and checks each stage. A
 * message fills a record; exteriors then wait for the frame update to place them, while interiors
 * are placed on arrival, and a placed house is addressed by its slot from then on. Garden items,
 * lights, doors, porch and carpets act on that placed node. The fixture supplies small model
 * scenes, a world node and an item model through replaceable sources. The tables and sources are
 * shared by the whole program, so a test that changes more than the fixture restores has to put it
 * back itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/state/records/game_records.h"
#include "game/world/scene/node_names.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/game_interface.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_doors.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_records.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

// Indices into the four-entry model table that SetUp builds. Entry 0 stays without a scene, and
// neither the exterior model nor the interior ones have the other kind's root, which the tests for
// dropped messages rely on.
constexpr int kExteriorModel = 1;
constexpr int kInteriorModel = 2;
constexpr int kOtherInteriorModel = 3;
constexpr int kGardenItem = 700;
constexpr int kGardenModel = 70;

// Lets the free function WorldNode reach the fixture's node. It owns nothing: world_ holds the
// reference, and TearDown clears this pointer before the fixture goes.
NiNode* gWorld = nullptr;

// With a parent, the new node is kept alive by that parent. With nullptr, nothing holds it yet, so
// the caller must put the result into an ObjectRef at once.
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
    // Points 0 to 13 exist and no more, so point 14 can serve as the missing one in the marker and
    // garden window tests.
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

// The node is built at the first call and the static reference keeps it until the program ends.
// Every positive item number gets this same node; zero and negative numbers get none.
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
        // The tables are filled before the data is marked as loaded, because messages are dropped
        // while that mark is off. The two interior models get separate but equal scenes, so a
        // change of model can be told from an update of the same one.
        HousingTables& tables = CurrentHousingTables();
        tables.models.assign(4, HouseModel{});
        tables.models[kExteriorModel].exterior = ExteriorScene();
        tables.models[kInteriorModel].interior = InteriorScene();
        tables.models[kOtherInteriorModel].interior = InteriorScene();
        MarkHousingDataLoaded(true);
        // A garden entry stores the number from this column and not the item number: item 700 is
        // kept as model 70.
        ObjectRecord& garden = ObjectRecordTable()[kGardenItem];
        garden.column[ObjectRecord::kBaseModelColumn] = kGardenModel;
    }
    // Houses are removed while the model tables and the world node still exist. The garden item's
    // row is blanked as a whole, which also undoes other columns a test wrote there.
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
        // One call is one frame. The position is the viewer's, from which the nearest record is
        // chosen, and the last two arguments are the world origin, left at zero here.
        for (int i = 0; i < frames; ++i) UpdateHousesAt(0.01f, x, y, 0.0f, 0.0f);
    }

    ObjectRef<NiNode> world_;
};

}  // namespace

// With the viewer at (0, 0), house 8 at (100, 100) is nearer than house 7 at x 9000, although 7
// arrived first. Frames 1 to 4 place nothing, frame 5 places house 8, frames 6 to 9 nothing, and
// frame 10 places house 7.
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
    // The model's nodes carry plain names, and the placed ones have the house number worked in so
    // that houses can be told apart: GPoint13 of house 8 becomes GPoint0008013, four digits for
    // the house and three for the point.
    EXPECT_NE(FindObjectByName(root, "collisionswitch10008 0"), nullptr);
    EXPECT_NE(FindObjectByName(root, "door900000008"), nullptr);
    EXPECT_NE(FindObjectByName(root, "GPoint0008013"), nullptr);
    EXPECT_EQ(root->GetParent(), world_.Get());
}

// A record is found by house number and kind together. A second exterior for house 5 therefore
// takes the first one's place, while an interior for house 5 gets a record of its own.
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

// Model 2 has no exterior root, model 1 has no interior root, and 99 lies beyond the four-entry
// table. The last message names a valid model and is dropped just because the data is marked as
// not loaded.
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

// An update with the same model keeps the record, its slot and its nodes, so the record and carpet
// pointers taken after the first message can still be read after the second. Element 0 of the
// carpets belongs to node carpet001.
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
    // Looked up afresh, because a message with a different model replaces the house instead of
    // updating it.
    const HouseRecord* replaced = GetHouseRecord(4, kHouseInterior);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->model, kOtherInteriorModel);
    EXPECT_EQ(PresentHouseCount(), 1);
}

TEST_F(HouseRecords, GardenPassesPlaceElevenItemsThenTheRest) {
    ReceiveHouseExterior(Exterior(3, 100, 100), "");
    // The arguments are house, entry, item, point and orientation. Using the entry number as the
    // point gives the twelve items a point each among the fourteen.
    for (int entry = 0; entry < 12; ++entry) SetHouseGardenEntry(3, entry, kGardenItem, entry, 0);
    const HouseRecord* record = GetHouseRecord(3, kHouseExterior);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->garden[0].item, kGardenModel);
    EXPECT_EQ(record->garden[0].heading, 180);
    // The fifth frame places the house and does no garden work. The sixth places 11 items, the
    // limit of one pass, and leaves gardenPending set; the seventh places the twelfth and clears
    // it.
    RunFrames(5);
    ASSERT_NE(record->slot, 0);
    auto placed = [record] {
        int n = 0;
        // placed is 0 or 1, so the sum is the number of items standing.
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

// From x 100 the house at x 3600 is 3500 units away, so it is placed but its garden waits. From x
// 700 the distance is 2900, and a single frame is enough to place the item.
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
    // Orientation to stored heading: 180 plus 90 for each step, wrapped at 360, so 2 gives 0 and 3
    // gives 90. An orientation outside 0 to 3, such as 9, reads as heading 0.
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
    // Index 0 is the answer for "no such record", so it can never belong to a house.
    ReceiveHouseExterior(Exterior(500, 100, 100), "");
    EXPECT_EQ(FindHouseIndex(500, kHouseExterior), 0) << "with all 199 records present a new house is dropped";
    // The houses stand at (100, 100), which is region (0, 0). Removing region (1, 0) must
    // therefore leave them alone, and removing (0, 0) empties the table.
    RemoveHousesInRegion(1, 0);
    EXPECT_EQ(PresentHouseCount(), 199);
    RemoveHousesInRegion(0, 0);
    EXPECT_EQ(PresentHouseCount(), 0);
}

TEST_F(HouseRecords, ServiceMessagesReachTheRecords) {
    // Despite its type's name, this message fills an exterior record. Its height reaches z with
    // its sign unchanged, -30 as -30.0. Flags 3 has the two lowest bits set, which show the porch
    // and the banners and leave the shields hidden.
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

    // The bytes of an interior message: house at 0, height at 2, x at 4 and model at 16, followed
    // by single-byte values. Byte 18 ends up in parts[2] and byte 20 in carpetColours[1]; byte 19
    // stays 0, so the first carpet is hidden.
    std::uint8_t payload[23] = {};
    // 0xFFEC is -20 as a signed 16-bit number, and the height is negated on the way into the
    // record, giving z 20.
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
    // The model takes bytes 16 and 17, so a length of 17 ends in the middle of it.
    OnHouseMessage8(payload, 17);
    EXPECT_EQ(GetHouseRecord(12, kHouseInterior), nullptr) << "a cut message reads model 0 and removes the interior";

    SetHouseExteriorValue(12, 1);
    EXPECT_EQ(record->lightsOn, 1);
    SetHouseExteriorValue(12, 0);
    EXPECT_EQ(record->lightsOn, 0);

    // The cut message removed the interior, so the full one is sent again to give message 10
    // something to remove. The exterior of the same house must survive.
    OnHouseMessage8(payload, sizeof payload);
    OnHouseMessage10(12);
    EXPECT_EQ(GetHouseRecord(12, kHouseInterior), nullptr);
    EXPECT_NE(GetHouseRecord(12, kHouseExterior), nullptr);
}

// The low 7 bits of the word are the colour, bits 7 and 8 the kind, and bits 9 to 15 the low part
// of the emblem; the form flag adds 0x80 to the emblem. So 0x180 gives kind 3, 0xFE00 gives emblem
// 0x7F, and 0xFFFF with the flag gives 3, 0x7F and 0xFF.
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
    // Model 0 has no scene, yet each call still takes a slot, which fills the table cheaply. Slots
    // are handed out from 1 upwards because 0 is the result for a failed placement.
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
    // The viewer is 2000 away in x and 100 in y. The result is the larger of the two and not the
    // straight line, which would be about 2002.5. An unused slot answers -1.
    EXPECT_FLOAT_EQ(GetHouseDistance(slot, 12000.0f, 10100.0f), 2000.0f);
    EXPECT_FLOAT_EQ(GetHouseDistance(2, 0, 0), -1.0f);
    struct Case {
        int flag;
        float x, y;
        int change;
    };
    // The answer is 2 when the flag already suits the distance, and otherwise the flag that is
    // held now: a near house suits flag 1, a far one flag 0. The larger axis distance cannot
    // decide this alone, since the first two positions are both 2000 away by that measure and yet
    // differ. An offset of 1600 in both axes counts as far too.
    const Case cases[] = {{1, 12000.0f, 10100.0f, 2}, {1, 12000.0f, 12000.0f, 1}, {0, 12000.0f, 10100.0f, 0},
                          {0, 12000.0f, 12000.0f, 2}, {1, 11600.0f, 8400.0f, 1}};
    for (const Case& c : cases) {
        SetHouseFlag(slot, c.flag);
        EXPECT_EQ(GetHouseCollisionChange(slot, c.x, c.y), c.change) << c.flag << " " << c.x << "," << c.y;
    }
    EXPECT_EQ(GetHouseCollisionChange(7, 0, 0), 2);
}

// Houses come and go as the player walks: the node they hang on keeps a
// slot for each house it holds, not one for every house it ever held.
TEST_F(HouseRecords, TheWorldNodeReusesTheSlotsOfRemovedHouses) {
    // The next house is placed before the previous one is removed, so two hang on the world node
    // at most. The child array may therefore grow to two places, however many houses pass through.
    int previous = PlaceHouse(kExteriorModel, 1, 1, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(previous, 0);
    for (int house = 2; house <= 50; ++house) {
        const int slot = PlaceHouse(kExteriorModel, house, 1, 0, 0, 0, 0, 0, 0);
        ASSERT_NE(slot, 0);
        RemoveHouse(previous);
        previous = slot;
    }
    EXPECT_EQ(world_->GetChildCount(), 1u);
    EXPECT_LE(world_->GetArrayCount(), 2u);
}

TEST_F(HouseRecords, GardenMarkersStandOnFreePointsOnly) {
    ReceiveHouseExterior(Exterior(9, 100, 100), "");
    SetHouseGardenEntry(9, 0, kGardenItem, 2, 0);
    const HouseRecord* record = GetHouseRecord(9, kHouseExterior);
    // Five frames place the house and the sixth its garden item, which stands on point 2.
    RunFrames(6);
    ASSERT_EQ(record->garden[0].placed, 1);
    NiNode* root = GetHouseNode(record->slot);
    ShowGardenMarkers(record->slot, true);
    EXPECT_NE(FindObjectByName(root, "GMarker0009000"), nullptr);
    EXPECT_EQ(FindObjectByName(root, "GMarker0009002"), nullptr) << "the point holds an item";
    ShowGardenMarkers(record->slot, true);
    // A marker is hung as a child of its point, so the child count shows whether a second one was
    // added.
    auto* point = NiDynamicCast<NiNode>(FindObjectByName(root, "GPoint0009000"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetChildCount(), 1u) << "showing twice adds no second marker";
    ShowGardenMarkers(record->slot, false);
    EXPECT_EQ(FindObjectByName(root, "GMarker0009000"), nullptr);
    std::int32_t states[kGardenPoints];
    GetGardenPointStates(record->slot, states);
    // State 2 is a free point and 0 a point the model does not have: the scene ends at GPoint13.
    EXPECT_EQ(states[13], 2);
    EXPECT_EQ(states[14], 0);
}

// A garden item stands on the ground under its point (or under the plot when
// it lies flat), sampled at world positions while the scene is shifted by the
// world origin; the scene's z runs down.
TEST_F(HouseRecords, AGardenItemStandsOnTheGroundUnderItsPoint) {
    // Stored height = world y / 4: the ground rises along +y.
    ClearZoneCells();
    for (int cx = 0; cx < 2; ++cx) {
        for (int cy = 0; cy < 2; ++cy) {
            ZoneCell cell;
            for (int x = 0; x < kCellSamples; ++x) {
                for (int y = 0; y < kCellSamples; ++y) {
                    // Neighbouring samples are 256 units apart, so a quarter of the world y is 64
                    // per sample. Counting on across cells with cy * kCellSamples keeps the slope
                    // unbroken from one cell to the next.
                    cell.heights[x][y] = static_cast<std::uint16_t>((cy * kCellSamples + y) * 64);
                }
            }
            SetZoneCell(cx, cy, 0, cell);
        }
    }
    HouseExteriorFields fields = Exterior(9, 6000, 6000);
    fields.heading = 90;
    ReceiveHouseExterior(fields, "");
    constexpr float kOrigin = 4096.0f;
    // The viewer is given in world coordinates and the origin separately: with an origin of 4096 a
    // house at 6000 is drawn at 1904. Ground sampled at the drawn position would give a visibly
    // wrong height.
    for (int i = 0; i < 6; ++i) UpdateHousesAt(0.01f, 6000.0f, 6000.0f, kOrigin, kOrigin);
    const int slot = GetHouseRecord(9, kHouseExterior)->slot;
    ASSERT_NE(slot, 0);
    NiNode* root = GetHouseNode(slot);
    // Turned by the heading of 90 and the house's flip, local +x points along world +y.
    const struct {
        const char* point;
        int number;
        bool flat;
        float groundY;
    } cases[] = {{"GPoint0009000", 0, false, 6000.0f + 256.0f}, {"GPoint0009001", 1, true, 6000.0f}};
    for (const auto& c : cases) {
        auto* point = NiDynamicCast<NiNode>(FindObjectByName(root, c.point));
        ASSERT_NE(point, nullptr);
        // The point is moved off the plot's centre before the item is placed, because the height
        // is worked out during placement.
        point->m_localTranslate = NiVec3(256.0f, 0.0f, 0.0f);
        ASSERT_TRUE(PlaceGardenItem(slot, c.number, kGardenModel, 0, c.flat));
        // World transforms are recomputed only by an update, so this has to come before the item's
        // world position is read.
        root->RunUpdate(0.0f, true);
        ASSERT_EQ(point->GetChildCount(), 1u);
        const NiVec3 at = point->GetChildAt(0)->GetWorldTransform().m_kTranslate;
        EXPECT_NEAR(at.x, 6000.0f - kOrigin, 3.0f) << c.point;
        EXPECT_NEAR(at.y, 6000.0f + 256.0f - kOrigin, 3.0f) << c.point;
        EXPECT_NEAR(at.z, -c.groundY / 4.0f, 1.0f) << c.point;
    }
    ClearZoneCells();
}

TEST_F(HouseRecords, TheEndOfAnUpdateOfTheCurrentExteriorShowsItsGardenInTheWindow) {
    // A garden item one row long and two columns wide.
    constexpr int kFootprintColumn = 61;
    ObjectRecord& item = ObjectRecordTable()[kGardenItem];
    item.column[kFootprintColumn] = 1;
    item.column[kFootprintColumn + 1] = 2;
    ReceiveHouseExterior(Exterior(9, 100, 100), "");
    SetHouseGardenEntry(9, 4, kGardenItem, 5, 3);
    RunFrames(6);
    const std::unique_ptr<InterfaceManager> manager = MakeGameInterface();
    auto* garden = dynamic_cast<GardenPlacementWindow*>(manager->GetWindowByIndex(kWindowHousingGarden));
    ASSERT_NE(garden, nullptr);
    GardenPlacementWindow& window = *garden;

    // The window is filled when the finished update is for the current house and for its exterior.
    // The first two calls each break one of these conditions and must leave the window empty.
    SetCurrentHouse(8);
    EndHouseUpdate(9, kHouseExterior);
    EXPECT_EQ(window.CellAt(1, 1).state, GardenPlacementWindow::kNoPoint) << "another house is current";
    SetCurrentHouse(9);
    EndHouseUpdate(9, kHouseInterior);
    EXPECT_EQ(window.CellAt(1, 1).state, GardenPlacementWindow::kNoPoint) << "the interior has no garden";
    EndHouseUpdate(9, kHouseExterior);
    struct Case {
        int row, column, state, entry;
    };
    // Points 0-13 exist: row 1, columns 1-14; the item stands on point 5
    // (row 1, column 6) and, unturned for orientation 3, covers columns 5
    // and 6.
    const Case cases[] = {{1, 1, GardenPlacementWindow::kFreePoint, -1}, {1, 14, GardenPlacementWindow::kFreePoint, -1},
                          {1, 15, GardenPlacementWindow::kNoPoint, -1},  {1, 6, GardenPlacementWindow::kCovered, 4},
                          {1, 5, GardenPlacementWindow::kCovered, 4},    {1, 4, GardenPlacementWindow::kFreePoint, -1},
                          {2, 6, GardenPlacementWindow::kNoPoint, -1},   {0, 0, GardenPlacementWindow::kNoPoint, -1}};
    // The entry is the garden entry number, 4 as set above, and not the point; a cell without an
    // item holds -1.
    for (const Case& c : cases) {
        EXPECT_EQ(window.CellAt(c.row, c.column).state, c.state) << c.row << "," << c.column;
        EXPECT_EQ(window.CellAt(c.row, c.column).entry, c.entry) << c.row << "," << c.column;
    }
    // The current house is shared state that the fixture does not set back itself.
    SetCurrentHouse(0);
    item = ObjectRecord{};
}

// A variant out of range becomes 0 and not the nearest limit: roof 3 reads 0 although 2 is
// allowed, and door 10 reads 0 although 9 is allowed. The limit depends on the part.
TEST(HousePartVariant, OutOfRangeVariantsReadZero) {
    const int cases[][3] = {{kHousePartRoof, 3, 0},  {kHousePartRoof, 2, 2},     {kHousePartMaterial, -1, 0},
                            {kHousePartDoor, 9, 9},  {kHousePartDoor, 10, 0},    {kHousePartShutters, 9, 9},
                            {kHousePartPorchSupports, 5, 5}};
    for (const auto& c : cases) EXPECT_EQ(ClampHousePartVariant(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST_F(HouseRecords, LightsSwitchTheWindowGlow) {
    ObjectRef<NiPixelData> pixels = new NiPixelData(4, 4, NiPixelLayout::RGBA32, 1);
    // Precaching is a setting of the whole texture class, so the old value is kept and restored
    // right after the texture is made.
    const bool precache = NiSourceTexture::GetPrecache();
    NiSourceTexture::SetPrecache(false);
    ObjectRef<NiSourceTexture> glow = NiSourceTexture::CreateFromPixels(pixels, NiTexturePrefs{});
    NiSourceTexture::SetPrecache(precache);
    ASSERT_NE(glow.Get(), nullptr);
    // The panes are added to the model before PlaceHouse, since the placed house gets its nodes
    // from the model's scene. "frame" has a texturing property but no glow map.
    NiNode* windows = Named("windows", CurrentHousingTables().models[kExteriorModel].exterior);
    for (const char* name : {"pane1", "pane2"}) {
        auto* property = new NiTexturingProperty();
        property->SetMap4(new NiTextureSlot(glow, 0));
        Named(name, windows)->AddProperty(property);
    }
    Named("frame", windows)->AddProperty(new NiTexturingProperty());
    const int slot = PlaceHouse(kExteriorModel, 4, 1, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(slot, 0);
    // The name must exist in the placed house and carry a texturing property, as neither step is
    // checked. A missing glow map and an empty one both read as null.
    auto glowOf = [slot](const char* name) {
        auto* property = static_cast<NiTexturingProperty*>(
            FindObjectByName(GetHouseNode(slot), name)->FindProperty(NiProperty::TEXTURING));
        NiTextureSlot* map = property->GetMap(NiTexturingProperty::GLOW_INDEX);
        return map != nullptr ? map->GetTexture() : nullptr;
    };
    // Lit once first, so that the switch to dark is a real change. The last call must bring back
    // the very same texture, which means it is remembered while the map is gone.
    SetHouseLights(slot, true);
    SetHouseLights(slot, false);
    EXPECT_EQ(glowOf("pane1"), nullptr);
    EXPECT_EQ(glowOf("pane2"), nullptr);
    SetHouseLights(slot, true);
    EXPECT_EQ(glowOf("pane1"), glow.Get());
    EXPECT_EQ(glowOf("pane2"), glow.Get());
    EXPECT_EQ(glowOf("frame"), nullptr) << "a pane without a glow map gets none";
}

namespace {

constexpr int kChimneyEffect = 12;

ObjectRef<NiNode> Smoke(int effect) {
    return effect == kChimneyEffect ? ObjectRef<NiNode>(Named("smoke", nullptr)) : ObjectRef<NiNode>();
}

// The -1 components mark a node without a material; no real tint gives them, so a comparison with
// 0 or 1 fails.
NiColor DiffuseOf(NiAVObject* node) {
    auto* material = static_cast<NiMaterialProperty*>(node->FindProperty(NiProperty::MATERIAL));
    return material != nullptr ? material->GetDiffuseColor() : NiColor{-1.0f, -1.0f, -1.0f};
}

}  // namespace

TEST_F(HouseRecords, LightsHangTheChimneySmokeOnItsPointOnceAndTakeItAway) {
    SetHouseEffectSource(Smoke);
    HouseModel& model = CurrentHousingTables().models[kExteriorModel];
    // model refers to the table entry itself, so changes made through it reach the houses placed
    // afterwards.
    model.chimneyEffect = kChimneyEffect;
    Named("SmokePoint01", Named("chimney", model.exterior));
    const int slot = PlaceHouse(kExteriorModel, 4, 1, 0, 0, 0, 0, 0, 0);
    auto* point = NiDynamicCast<NiNode>(FindObjectByName(GetHouseNode(slot), "SmokePoint01"));
    ASSERT_NE(point, nullptr);
    SetHouseLights(slot, true);
    ASSERT_EQ(point->GetChildCount(), 1u);
    NiAVObject* smoke = point->GetChildAt(0);
    EXPECT_STREQ(smoke->GetName(), "smoke");
    SetHouseLights(slot, true);
    EXPECT_EQ(point->GetChildCount(), 1u) << "lights already on add nothing";
    SetHouseLights(slot, false);
    EXPECT_EQ(point->GetChildCount(), 0u);
    EXPECT_FALSE(AreHouseLightsOn(slot));
    SetHouseLights(slot, true);
    ASSERT_EQ(point->GetChildCount(), 1u);
    // Comparing pointers shows that the node taken off when the lights went out is kept and not
    // made anew.
    EXPECT_EQ(point->GetChildAt(0), smoke) << "the smoke is made once and hung again";

    model.chimneyEffect = 0;
    const int plain = PlaceHouse(kExteriorModel, 5, 1, 0, 0, 0, 0, 0, 0);
    SetHouseLights(plain, true);
    EXPECT_EQ(NiDynamicCast<NiNode>(FindObjectByName(GetHouseNode(plain), "SmokePoint01"))->GetChildCount(), 0u)
        << "a model without a chimney effect smokes not";
    // The fixture sets no effect source and clears none, so this test removes its own.
    SetHouseEffectSource(nullptr);
}

TEST_F(HouseRecords, PorchTentAndCarpetsTakeTheirTintColours) {
    // Tints are packed with red in the high byte and blue in the low one: 0xFF0000 gives a red of
    // 1.0, 0x0000FF a blue of 1.0.
    StartupTables().tints[5] = 0xFF0000;
    StartupTables().tints[6] = 0x0000FF;
    Named("Tent", NiDynamicCast<NiNode>(
                      FindObjectByName(CurrentHousingTables().models[kExteriorModel].exterior, "porch")));
    const int exterior = PlaceHouse(kExteriorModel, 4, 1, 0, 0, 0, 0, 0, 0);
    SetHousePorch(exterior, true, 5);
    NiAVObject* tent = FindObjectByName(GetHouseNode(exterior), "Tent");
    EXPECT_EQ(DiffuseOf(tent).r, 1.0f);
    EXPECT_EQ(DiffuseOf(tent).b, 0.0f);
    SetHousePorch(exterior, false, 6);
    EXPECT_EQ(DiffuseOf(tent).r, 1.0f) << "a hidden porch keeps its colour";
    EXPECT_TRUE(FindObjectByName(GetHouseNode(exterior), "porch")->GetAppCulled());

    const int interior = PlaceHouse(kInteriorModel, 4, 0, 0, 0, 0, 0, 0, 0);
    // Floors count from 0 and carpet nodes from 1, so floor 1 is carpet002.
    SetHouseCarpet(interior, 1, true, 6);
    NiAVObject* carpet = FindObjectByName(GetHouseNode(interior), "carpet002");
    EXPECT_FALSE(carpet->GetAppCulled());
    EXPECT_EQ(DiffuseOf(carpet).b, 1.0f);
    EXPECT_EQ(DiffuseOf(carpet).r, 0.0f);
    SetHouseCarpet(interior, 0, false, 0);
    EXPECT_TRUE(FindObjectByName(GetHouseNode(interior), "carpet001")->GetAppCulled());
    SetHouseCarpet(interior, 4, true, 5);  // floors are 0-3: ignored
    StartupTables().tints[5] = 0;
    StartupTables().tints[6] = 0;
}

TEST_F(HouseRecords, InteriorLightsComeFromTheZonesDefinitionsAndGoWithTheHouse) {
    // Colours are divided by 255, so green 51 becomes 0.2. With flag 1 the attenuation is
    // quadratic, 1 / (200 * 200) = 1 / 40000; without it, linear, 1 / 400.
    LightDefinition quadratic;
    quadratic.red = 255;
    quadratic.green = 51;
    quadratic.flag = 1;
    quadratic.range = 200;
    LightDefinition linear;
    linear.blue = 255;
    linear.range = 400;
    SetLightDefinition(3, quadratic);
    SetLightDefinition(12, linear);
    NiNode* lights = Named("lights", CurrentHousingTables().models[kInteriorModel].interior);
    // The first five characters may be anything and the rest must be a number, which selects the
    // definition. "light003" uses 3, while "lamp_12" and "Light12" both use 12. "light" has
    // nothing after the five and "lightx1" has no number there, which leaves three lights.
    for (const char* name : {"light003", "lamp_12", "light", "lightx1", "Light12"}) Named(name, lights);
    const int slot = PlaceHouse(kInteriorModel, 4, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(HouseLightCount(slot), 3) << "five letters, then a number";
    NiNode* root = GetHouseNode(slot);
    auto lightUnder = [root](const char* name) {
        auto* place = NiDynamicCast<NiNode>(FindObjectByName(root, name));
        return place != nullptr && place->GetChildCount() == 1 ? NiDynamicCast<NiPointLight>(place->GetChildAt(0))
                                                               : nullptr;
    };
    NiPointLight* first = lightUnder("light003");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->GetDiffuseColor().g, 0.2f);
    EXPECT_FLOAT_EQ(first->GetQuadraticAttenuation(), 1.0f / 40000.0f);
    EXPECT_FLOAT_EQ(first->GetConstantAttenuation(), 0.0f);
    EXPECT_EQ(first->GetAffectedNodeCount(), 1u);
    EXPECT_EQ(first->GetAffectedNodeAt(0), root) << "the light lights the whole house";
    NiPointLight* second = lightUnder("lamp_12");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->GetLinearAttenuation(), 1.0f / 400.0f);
    EXPECT_EQ(lightUnder("light"), nullptr);
    EXPECT_EQ(lightUnder("lightx1"), nullptr);
    // This reference keeps the light alive past the house, so the test can see that removal cut
    // its ties to both the lit root and its parent node.
    ObjectRef<NiPointLight> kept = first;
    RemoveHouse(slot);
    EXPECT_EQ(kept->GetAffectedNodeCount(), 0u);
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(HouseLightCount(slot), 0);
    SetHouseParentFinder(NoWorld);
    EXPECT_EQ(PlaceHouse(kInteriorModel, 5, 0, 0, 0, 0, 0, 0, 0), 0) << "without a world node the lights go too";
    SetHouseParentFinder(WorldNode);
    ClearZoneCells();
}

TEST_F(HouseRecords, DoorStatesSwingTheCurrentHousesDoorsOnly) {
    ReceiveHouseExterior(Exterior(9, 100, 100), "");
    // Exteriors need the frame updates before they have a slot; the interior on the next line has
    // one at once. House 10 arrives later and so needs frames of its own.
    RunFrames(6);
    ReceiveHouseInterior(Interior(9, kInteriorModel));
    ReceiveHouseExterior(Exterior(10, 200, 100), "");
    RunFrames(6);
    const int outside = GetHouseRecord(9, kHouseExterior)->slot;
    const int inside = GetHouseRecord(9, kHouseInterior)->slot;
    const int neighbour = GetHouseRecord(10, kHouseExterior)->slot;
    // The product is zero as soon as one of the three slots is, so one check covers them.
    ASSERT_NE(outside * inside * neighbour, 0);
    NiAVObject* door = FindObjectByName(GetHouseNode(outside), "door900000009");
    ASSERT_NE(door, nullptr);
    SetHouseDoorState(1, 0);
    EXPECT_FALSE(IsHouseDoorOpen(outside)) << "no current house";
    SetCurrentHouse(9);
    struct Step {
        int state;
        bool open;
    };
    // State 1 opens and 0 closes, and repeating 1 changes nothing. State 255 toggles, so the first
    // one opens the closed doors and the second closes them again. The current house's exterior
    // and interior follow together.
    for (const Step& step : {Step{1, true}, Step{1, true}, Step{0, false}, Step{255, true}, Step{255, false}}) {
        SetHouseDoorState(step.state, 0);
        EXPECT_EQ(IsHouseDoorOpen(outside), step.open) << step.state;
        EXPECT_EQ(IsHouseDoorOpen(inside), step.open) << step.state;
    }
    SetHouseDoorState(1, 0);
    // A quarter turn carries the x axis onto the y axis; fabs accepts either direction of swing.
    NiVec3 turned = door->m_localRotate.Apply(NiVec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(std::fabs(turned.y), 1.0f, 1e-3f) << "the door swings a quarter turn";
    SetHouseDoorState(0, 0);
    turned = door->m_localRotate.Apply(NiVec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f) << "and closes back to the model's turn";
    EXPECT_FALSE(IsHouseDoorOpen(neighbour));
    SetCurrentHouse(0);
    MarkHousingDataLoaded(false);
    SetHouseDoorState(1, 0);
    EXPECT_FALSE(IsHouseDoorOpen(outside)) << "nothing while housing data is not loaded";
}
