/*
 * Checks how an object's part numbers, which pick the form of each body part, follow from its
 * creature row and then from the items it wears. Tests fill rows of the shared record tables, put
 * items in the look's worn slots, run Choose and read the result with PartNumber. Classic and fig3
 * models follow different rules: for a torso, a classic model takes the kind in the item's row,
 * while a fig3 model takes the variant kept with the worn item.
 */
#include <gtest/gtest.h>

#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/appearance/part_numbers.h"
#include "game/figures/templates/figure_part_names.h"
#include "game/figures/templates/figure_template.h"
#include "game/play/setup/play_start.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"

namespace {

using namespace look_columns;

constexpr int kClassicModel = 40;
constexpr int kFig3Model = 41;
constexpr int kKeepsHairModel = 863;
constexpr int kMonster = 12;
constexpr int kHoodedCloak = 101;
constexpr int kTorso = 102;
constexpr int kFullHelmet = 103;
constexpr int kArmless = 104;
constexpr int kSleeves = 105;

// Writes to the shared item table, so a row changed through here also has to be in TearDown's list
// or it leaks into later tests.
void SetItem(int row, int column, int value) {
    ObjectRecordTable()[static_cast<std::size_t>(row)].column[static_cast<std::size_t>(column)] = value;
}

// A classic and a fig3 model, a creature that wears items, and a few items.
class PartNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGameObjectTable();
        // This version value makes a model fig3; the classic model's row is left alone.
        MonNifRecordTable()[kFig3Model].column[MonNifRecord::kVersionColumn] = kFig3FigureKind;
        MonNifRecordTable()[kKeepsHairModel].column[MonNifRecord::kVersionColumn] = kFig3FigureKind;
        // With a boots texture the body parts default to 1; a creature row without one leads to
        // the bare part number.
        MonsterRecordTable()[kMonster].column[kBootsTextureColumn] = 50;
        SetItem(kHoodedCloak, kHoodModeColumn, 1);
        SetItem(kTorso, kTorsoKindColumn, 3);
        SetItem(kTorso, kLegKindColumn, 3);
        SetItem(kFullHelmet, kFullHelmetColumn, 1);
        SetItem(kFullHelmet, kHelmetHeadColumn, 2);
        SetItem(kArmless, kHidesArmsColumn, 1);
        SetItem(kArmless, kTorsoKindColumn, 1);
        // The value differs from the armless torso's kind of 1, which lets a test tell whose arms
        // are shown.
        SetItem(kSleeves, kArmsValueColumn, 6);
    }
    void TearDown() override
    {
        for (int row : {kHoodedCloak, kTorso, kFullHelmet, kArmless, kSleeves}) ObjectRecordTable()[row] = {};
        MonsterRecordTable()[kMonster] = {};
        MonNifRecordTable()[kFig3Model] = {};
        MonNifRecordTable()[kKeepsHairModel] = {};
        // Looks are reset by id for the whole table, so worn items and hoods can't reach a later
        // object that gets the same id.
        for (int id = 0; id < kGameObjectSlots; ++id) ResetObjectLook(id);
        FreeGameObjectTable();
    }
    // The creatures made here share one creature row, so a change to that row affects each of
    // them.
    int Wearer(int model)
    {
        const int id = CreateGameObject(kCreatureKind);
        MarkGameObjectInUse(id);
        GetGameObject(id).nifModel = model;
        GetGameObject(id).monsterId = kMonster;
        return id;
    }
    // Only records the item; the part numbers stay as they were until Choose runs again.
    static void Wear(int id, int slot, int item, int variant = 0)
    {
        GetObjectLook(id).worn[static_cast<std::size_t>(slot)] = {item, 0, variant};
    }
    // The defaults have to come first, because the worn items then replace just the parts they
    // affect. Starting from the defaults again also keeps an earlier outfit's numbers from
    // lingering.
    static void Choose(int id)
    {
        const GameObject& o = GetGameObject(id);
        DefaultPartNumbers(id, o.monsterId, o.nifModel);
        PartNumbersFromWornItems(id);
    }
};

TEST_F(PartNumbers, DefaultsComeFromTheMonsterRow)
{
    const int classic = Wearer(kClassicModel);
    Choose(classic);
    for (int kind : {kHeadPart, kBodyPart, kLegsPart, kGlovesPart}) EXPECT_EQ(PartNumber(classic, kind), 1) << kind;
    EXPECT_EQ(PartNumber(classic, kCloakPart), kHiddenPartNumber);
    EXPECT_EQ(PartNumber(classic, kHairPart), kHiddenPartNumber) << "classic models show no hair part";

    const int bare = Wearer(kClassicModel);
    GetGameObject(bare).monsterId = 0;
    Choose(bare);
    EXPECT_EQ(PartNumber(bare, kBodyPart), kBarePartNumber) << "no boots texture: the bare part names";

    const int fig3 = Wearer(kFig3Model);
    Choose(fig3);
    EXPECT_EQ(PartNumber(fig3, kHairPart), 1) << "an unset hair style counts as 1";
    EXPECT_EQ(GetObjectLook(fig3).hairStyle, 1) << "and is stored";
}

TEST_F(PartNumbers, ATorsoItemUnderACloakIsCovered)
{
    const int id = Wearer(kClassicModel);
    Wear(id, kTorsoSlot, kTorso);
    Choose(id);
    // One torso item of kind 3 sets three parts to 3, hides the legs and moves the boots to 2.
    EXPECT_EQ(PartNumber(id, kBodyPart), 3);
    EXPECT_EQ(PartNumber(id, kArmsPart), 3);
    EXPECT_EQ(PartNumber(id, kLbodyPart), 3);
    EXPECT_EQ(PartNumber(id, kLegsPart), kHiddenPartNumber);
    EXPECT_EQ(PartNumber(id, kBootsPart), 2);

    Wear(id, kCloakSlotWorn, kHoodedCloak);
    Choose(id);
    EXPECT_EQ(PartNumber(id, kBodyPart), 9) << "covered base 6 plus kind 3";
    EXPECT_EQ(PartNumber(id, kCloakPart), 1) << "the hood hangs down";
}

TEST_F(PartNumbers, ARaisedHoodShowsOnlyTheHoodedHeadAndSkipsTheHelmet)
{
    const int id = Wearer(kClassicModel);
    Wear(id, kCloakSlotWorn, kHoodedCloak);
    // The sleeves serve as the helmet here, and this 4 is the head expected once the hood is down.
    SetItem(kSleeves, kHelmetHeadColumn, 4);
    Wear(id, kHelmetSlot, kSleeves);
    GetObjectLook(id).hoodUp = 1;
    EXPECT_EQ(ObjectHoodPart(id), 2);
    Choose(id);
    EXPECT_EQ(PartNumber(id, kHeadPart), 5) << "the hooded head of head set 0";
    EXPECT_EQ(PartNumber(id, kCloakPart), 2);
    // The helmet is still in the worn slot; appliedItems tells what was really used, and 0 means
    // the item was passed over.
    EXPECT_EQ(GetObjectLook(id).appliedItems[kHelmetSlot], 0) << "no helmet under the hood";

    GetObjectLook(id).hoodUp = 0;
    Choose(id);
    EXPECT_EQ(PartNumber(id, kHeadPart), 4) << "the helmet's head with the hood down";
    EXPECT_EQ(GetObjectLook(id).appliedItems[kHelmetSlot], kSleeves);
}

TEST_F(PartNumbers, HoodStatesFollowTheCloaksHoodMode)
{
    struct Case {
        int iMode;
        int iHoodUp;
        int iPart;
    };
    // Modes 0 and 3 give 0 and 3 even with the hood up. Mode 1 gives 1 with the hood down and 2
    // with it up, and a hood value of 5 counts as down.
    for (const Case kCase : {Case{0, 1, 0}, Case{3, 1, 3}, Case{1, 0, 1}, Case{1, 1, 2}, Case{2, 1, 2}, Case{1, 5, 1}}) {
        SetItem(kHoodedCloak, kHoodModeColumn, kCase.iMode);
        EXPECT_EQ(HoodPart(kHoodedCloak, kCase.iHoodUp), kCase.iPart) << kCase.iMode << " " << kCase.iHoodUp;
    }
}

TEST_F(PartNumbers, AFullHelmetHidesFig3HairExceptOnTheModelsThatKeepIt)
{
    const int fig3 = Wearer(kFig3Model);
    // Worn with variant 0, so the 18 read back below was written by Choose: 2 + 16, used for the
    // head part as well.
    Wear(fig3, kHelmetSlot, kFullHelmet);
    Choose(fig3);
    EXPECT_EQ(PartNumber(fig3, kHairPart), kHiddenPartNumber);
    EXPECT_EQ(GetObjectLook(fig3).worn[kHelmetSlot].variant, 18) << "the helmet's head value plus 16";
    EXPECT_EQ(PartNumber(fig3, kHeadPart), 18);

    // This model has the same version value as the other fig3 model, so its number alone makes the
    // difference: the hair stays and the helmet is not applied.
    const int keeps = Wearer(kKeepsHairModel);
    Wear(keeps, kHelmetSlot, kFullHelmet);
    Choose(keeps);
    EXPECT_EQ(PartNumber(keeps, kHairPart), 1);
    EXPECT_EQ(GetObjectLook(keeps).appliedItems[kHelmetSlot], 0);

    const int classic = Wearer(kClassicModel);
    Wear(classic, kHelmetSlot, kFullHelmet);
    Choose(classic);
    EXPECT_EQ(GetObjectLook(classic).appliedItems[kHelmetSlot], 0) << "classic models skip full helmets";
}

TEST_F(PartNumbers, Fig3ItemsGiveTheirVariantsAndReducedOutfitsHideLimbs)
{
    const int id = Wearer(kFig3Model);
    // Variant 4 wins over the kind 3 in the item's row.
    Wear(id, kTorsoSlot, kTorso, 4);
    Wear(id, kArmsSlotWorn, kSleeves);
    Choose(id);
    EXPECT_EQ(PartNumber(id, kBodyPart), 4);
    EXPECT_EQ(PartNumber(id, kLbodyPart), 4);
    EXPECT_EQ(PartNumber(id, kArmsPart), 1) << "variant 0 counts as 1";

    // Part mode 7 goes over the items: the arms are hidden although the sleeves are still worn.
    GetObjectLook(id).partMode = 7;
    Choose(id);
    EXPECT_EQ(PartNumber(id, kArmsPart), kHiddenPartNumber);
    EXPECT_EQ(PartNumber(id, kBootsPart), 3);
}

TEST_F(PartNumbers, ATorsoThatHidesTheArmsSkipsTheArmsSlot)
{
    const int id = Wearer(kClassicModel);
    Wear(id, kTorsoSlot, kArmless);
    Wear(id, kArmsSlotWorn, kSleeves);
    Choose(id);
    EXPECT_EQ(PartNumber(id, kArmsPart), 1) << "the torso's own arms";
    EXPECT_EQ(GetObjectLook(id).appliedItems[kArmsSlotWorn], 0);
}

TEST_F(PartNumbers, MonstersWithoutWornItemsIgnoreThem)
{
    // The flag sits in the creature's row, not in the look. A body of 3 would mean that the torso
    // had been applied all the same.
    MonsterRecordTable()[kMonster].column[kWornItemFlagColumn] = 1;
    const int id = Wearer(kClassicModel);
    Wear(id, kTorsoSlot, kTorso);
    Choose(id);
    EXPECT_EQ(PartNumber(id, kBodyPart), 1);
}

TEST_F(PartNumbers, UnchangedPartsAreRecognisedUntilAPartOrTheModelChanges)
{
    const int id = Wearer(kClassicModel);
    Choose(id);
    EXPECT_FALSE(PartNumbersUnchanged(id)) << "nothing remembered yet";
    // The comparison is with the numbers stored here, not with those of the last Choose, so a
    // change goes on being reported until it is remembered.
    RememberPartNumbers(id);
    Choose(id);
    EXPECT_TRUE(PartNumbersUnchanged(id));
    Wear(id, kTorsoSlot, kTorso);
    Choose(id);
    EXPECT_FALSE(PartNumbersUnchanged(id));
    RememberPartNumbers(id);
    // Choose does not run again before the check, so the model number is the only thing that
    // differs.
    GetGameObject(id).nifModel = kFig3Model;
    EXPECT_FALSE(PartNumbersUnchanged(id)) << "a new model";
}

}  // namespace
