/*
 * Empties an item record, with -1 replacing the default object row 0.
 */
#include "game/state/records/item_record.h"

void ResetItemRecord(ItemRecord& record) {
    record = ItemRecord{};
    record.objectRow = kNoItemRow;
}
