/*
 * These tests check where a held item goes on a figure, at what scale, and in what colour. Item
 * and monster rows are written straight into the shared record tables, then PlanHeldItem is asked
 * for the attach node from the active slots and the drawn state. Later tests go on to real
 * attachment, from a bare model and from a game object whose item and colour have to reach the
 * figure's geometry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry.h"
#include "game/figures/equipment/figure_equipment_slots.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/templates/figure_template.h"
#include "game/play/setup/play_start.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/tables/game_tables.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

constexpr int kSword = 20;       // stowable
constexpr int kStaff = 21;       // not stowable, left hand while sheathed
constexpr int kShield = 22;      // hangs at a shield node
constexpr int kLantern = 23;     // cannot be stowed
constexpr int kMonster = 30;
constexpr int kShy = 31;         // shows no held items
constexpr int kNone = kNoActiveSlot;

// The objects.csv and monsters.csv columns the held items read.
void SetItem(int iRow, bool bStowable, int iHand, bool bShield)
{
    // The row is cleared first, so columns not set here are zero whatever an earlier test left.
    // Column 18 holds stowable, 19 shield and 14 the hand; a base model of 0 leaves the item
    // without a model.
    ObjectRecord& kRow = ObjectRecordTable()[static_cast<std::size_t>(iRow)];
    kRow = {};
    kRow.column[ObjectRecord::kBaseModelColumn] = 0;
    kRow.column[18] = bStowable ? 1 : 0;
    kRow.column[19] = bShield ? 1 : 0;
    kRow.column[14] = iHand;
}

class HeldItems : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        SetItem(kSword, true, 0, false);
        SetItem(kStaff, false, 2, false);
        SetItem(kShield, true, 0, true);
        SetItem(kLantern, false, 0, false);
        MonsterRecordTable()[kMonster] = {};
        // Column 45 is a percentage for shields: 150 becomes the scale 1.5 expected below.
        MonsterRecordTable()[kMonster].column[45] = 150;
        MonsterRecordTable()[kShy] = {};
        // A nonzero column 40 stops this monster from showing held items.
        MonsterRecordTable()[kShy].column[40] = 1;
        model_ = new NiNode;
        auto* pkItem = new NiNode;
        pkItem->SetName("item");
        model_->AddChild(pkItem);
    }
    void TearDown() override
    {
        // The record tables outlive the fixture, so the rows used here are emptied for the tests
        // that follow.
        for (int iRow : {kSword, kStaff, kShield, kLantern})
            ObjectRecordTable()[static_cast<std::size_t>(iRow)] = {};
        MonsterRecordTable()[kMonster] = {};
        MonsterRecordTable()[kShy] = {};
        DemoFigureSet::TearDown();
    }

    ObjectRef<NiNode> model_;
};

TEST_F(HeldItems, TheSlotsPickHandSheathOrShieldByActiveSlotsAndDrawnWeapons)
{
    struct Case {
        const char* pcWhat;
        int iItem;
        int iSlot;
        int iRight;
        int iLeft;
        bool bDrawn;
        const char* pcNode;
        float fScale;
    };
    // The sword in slot 2 is active as the right slot, so drawing it moves it from the back to the
    // hand and its scale from 0.9 to 1. In the last row slots 0 and 1 are active, so the sword in
    // slot 3 stays sheathed although weapons are drawn, and its slot puts it on the right of the
    // back instead of the left.
    const Case kCases[] = {
        {"sheathed on the back", kSword, 2, 2, kNone, false, "Bip01 L Back", 0.9f},
        {"drawn into the right hand", kSword, 2, 2, kNone, true, "Bip01 R Held", 1.0f},
        {"left hand while sheathed", kStaff, 0, 0, kNone, false, "Bip01 L Held", 1.0f},
        {"right hand when drawn", kStaff, 0, 0, kNone, true, "Bip01 R Held", 1.0f},
        {"shield scaled by the monster", kShield, 1, kNone, 1, true, "Bip01 L Shield", 1.5f},
        {"an unstowable item is held even sheathed", kLantern, 1, kNone, 1, false, "Bip01 L Held", 1.0f},
        {"an inactive sword sits at its sheath", kSword, 3, 0, 1, true, "Bip01 R Back", 0.9f},
    };
    for (const Case& kCase : kCases) {
        const AttachPlan kPlan = PlanHeldItem(kMonster, kCase.iItem, kCase.iRight, kCase.iLeft, kCase.bDrawn,
                                              kCase.iSlot);
        EXPECT_TRUE(kPlan.bShown) << kCase.pcWhat;
        EXPECT_STREQ(kPlan.pcNode, kCase.pcNode) << kCase.pcWhat;
        EXPECT_FLOAT_EQ(kPlan.fScale, kCase.fScale) << kCase.pcWhat;
    }
    // The lantern is in slot 2 while slot 0 is active, and it has no sheath to go to.
    EXPECT_TRUE(PlanHeldItem(kMonster, kLantern, 0, kNone, true, 2).bHidden)
        << "an unstowable item outside the active slots is hidden";
    EXPECT_FALSE(PlanHeldItem(kShy, kSword, 0, kNone, true, 0).bShown) << "the monster shows no held items";
    EXPECT_EQ(AttachHeldItemToFigure(figure_, kShy, kSword, 0, 0, kNone, true, 0), 0);
}

TEST_F(HeldItems, AnItemIdOutOfRangeRemovesTheSlotsModel)
{
    // The slot is filled first so that the bad id has something to remove. The attach call still
    // returns 1, since emptying the slot counts as done.
    ASSERT_EQ(FigureEquipModel(figure_, 0, true, model_, 0, kSword, "Bip01 R Held", false, 0, 1.0f, "HELD"), 1);
    ASSERT_NE(FigureGetEquipment(figure_, 0), nullptr);
    EXPECT_EQ(AttachHeldItemToFigure(figure_, kMonster, 4500, 0, 0, kNone, true, 0), 1);
    EXPECT_EQ(FigureGetEquipment(figure_, 0), nullptr);
}

// Searches depth first and returns the object itself if it is geometry, otherwise the first
// geometry below it, or null when the branch has none.
NiGeometry* FirstGeometry(NiAVObject* pkObject)
{
    if (auto* pkGeometry = NiDynamicCast<NiGeometry>(static_cast<NiObject*>(pkObject)))
        return pkGeometry;
    auto* pkNode = NiDynamicCast<NiNode>(static_cast<NiObject*>(pkObject));
    for (unsigned i = 0; pkNode && i < pkNode->GetArrayCount(); ++i) {
        if (NiGeometry* pkFound = FirstGeometry(pkNode->GetChildAt(i)))
            return pkFound;
    }
    return nullptr;
}

// The object's held colours reach its figure: each tint number tints the
// item with its own colour.
TEST_F(HeldItems, AnObjectsHeldItemsCarryTheirColours)
{
    constexpr int kCatalogueItem = 1;  // the demo catalogue's first item, given the sword's model here
    // The copy must come before the catalogue's models are loaded, or the item would get whatever
    // lantern.nif held before.
    std::filesystem::copy_file("Items/demo_sword.nif", "Items/lantern.nif",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(WldLoadObjects());
    ASSERT_TRUE(WldLoadItemNifs());
    SetItem(kSword, true, 0, false);
    // SetItem resets the base model to 0, so this column has to be set after it.
    ObjectRecordTable()[kSword].column[ObjectRecord::kBaseModelColumn] = kCatalogueItem;
    InitGameObjectTable();
    const std::int32_t id = CreateGameObject(kCreatureKind);
    GameObject& kObject = GetGameObject(id);
    kObject.figureId = static_cast<std::int16_t>(figure_);
    kObject.monsterId = kMonster;
    kObject.activeSlotA = 0;
    kObject.activeSlotB = kNone;
    kObject.heldItems[0] = kSword;
    // With equal tints the loop below would pass even if the colour number were ignored.
    ASSERT_NE(WldGetTintColor(3), WldGetTintColor(1));
    // The second pass attaches into a slot that is already filled, so it also shows that a changed
    // colour replaces the earlier one.
    for (const int iTint : {3, 1}) {
        kObject.heldColours[0] = iTint;
        ASSERT_EQ(GameObjectAttachHeldItems(id), 1);
        NiGeometry* pkGeometry = FirstGeometry(FigureGetEquipment(figure_, 0));
        ASSERT_NE(pkGeometry, nullptr) << iTint;
        EXPECT_EQ(pkGeometry->GetShaderParameter(), WldGetTintColor(iTint)) << iTint;
    }
    FreeGameObjectTable();
    FreeItemCatalog();
}

}  // namespace
