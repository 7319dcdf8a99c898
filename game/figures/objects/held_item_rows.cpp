/*
 * Copies the columns that matter for held items out of an object row and a monster row into small
 * structs, so that the attach code works with named values instead of column numbers. Both
 * functions read the record on each call and do no range check of their own on the row number.
 */
#include "game/figures/objects/held_item_rows.h"

#include "game/state/records/record_accessors.h"

namespace {

// objects.csv columns of held items (8-bit: 14, 16, 16-bit: 18, 19, 22);
// the weapon kind and the scale are the row's kind and size columns.
constexpr int kHandColumn = 14;
constexpr int kEmblemModeColumn = 16;
constexpr int kSheathColumn = 18;
constexpr int kShieldColumn = 19;
constexpr int kEmblemTextureColumn = 22;

// monsters.csv columns of the wearer's held-item rules.
constexpr int kNoHeldItemsColumn = 40;
// Both override columns hold object rows, with 0 for no override.
constexpr int kRightOverrideColumn = 41;
constexpr int kLeftOverrideColumn = 42;
constexpr int kActiveOnlyColumn = 43;
constexpr int kHeldScaleColumn = 44;
constexpr int kShieldScaleColumn = 45;

}  // namespace

HeldItemRow GetHeldItemRow(int row)
{
    const ObjectRecord& kRecord = GetObjectRecord(row);
    HeldItemRow kItem;
    kItem.model = kRecord.column[ObjectRecord::kBaseModelColumn];
    kItem.stowable = kRecord.column[kSheathColumn] != 0;
    kItem.shield = kRecord.column[kShieldColumn] != 0;
    // Kept as the raw code, since PlanHeldItem tells 1 and 2 apart and lets other values follow
    // the active slot.
    kItem.hand = kRecord.column[kHandColumn];
    kItem.weaponKind = kRecord.column[ObjectRecord::kKindColumn];
    kItem.emblemTexture = kRecord.column[kEmblemTextureColumn];
    kItem.emblemMode = kRecord.column[kEmblemModeColumn] != 0;
    kItem.scalePercent = kRecord.column[ObjectRecord::kSizeColumn];
    return kItem;
}

HeldItemRules GetHeldItemRules(int monster)
{
    const MonsterRecord& kRecord = GetMonsterRecord(monster);
    HeldItemRules kRules;
    kRules.noHeldItems = kRecord.column[kNoHeldItemsColumn] != 0;
    kRules.rightOverride = kRecord.column[kRightOverrideColumn];
    kRules.leftOverride = kRecord.column[kLeftOverrideColumn];
    // Only the value 1 turns this rule on, while the other flags take any nonzero value.
    kRules.activeOnly = kRecord.column[kActiveOnlyColumn] == 1;
    kRules.heldScalePercent = kRecord.column[kHeldScaleColumn];
    kRules.shieldScalePercent = kRecord.column[kShieldScaleColumn];
    return kRules;
}
