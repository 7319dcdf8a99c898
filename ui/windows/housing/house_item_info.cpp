/*
 * Copies an item's housing columns from its object row into a small record, turning the flag
 * columns into bools.
 */
#include "ui/windows/housing/house_item_info.h"

#include "game/state/records/game_records.h"
#include "game/state/records/record_accessors.h"

namespace {

// Columns of objects.csv the housing code reads.
constexpr int kFootprintColumn = 61;  // 61-64: length, width, offset x, offset y
constexpr int kFlatColumn = 65;
constexpr int kDecorationModelColumn = 66;
constexpr int kAnimatedColumn = 67;
constexpr int kEmblemColumn = 68;

}  // namespace

HouseItemInfo GetHouseItemInfo(int item) {
    HouseItemInfo info;
    // The range test comes before the lookup, so 0 and 4500 give the default record without
    // touching the table.
    if (item < 1 || item >= kHouseItemRows) return info;
    const ObjectRecord& row = GetObjectRecord(item);
    info.model = row.column[ObjectRecord::kBaseModelColumn];
    info.decorationModel = row.column[kDecorationModelColumn];
    // The columns keep their order: values[2], offset x, is column 63.
    for (int i = 0; i < 4; ++i) info.values[i] = row.column[kFootprintColumn + i];
    info.flat = row.column[kFlatColumn] != 0;
    info.animated = row.column[kAnimatedColumn] != 0;
    info.emblem = row.column[kEmblemColumn] != 0;
    return info;
}
