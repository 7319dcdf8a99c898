/*
 * Puts a used record back to the state of a new one, zeroing each text over its whole length and
 * not just its first character.
 */
#include "client/state/records/slot_text_record.h"

#include <algorithm>
#include <iterator>

void ResetSlotTextRecord(SlotTextRecord& record) {
    std::fill(std::begin(record.text), std::end(record.text), '\0');
    record.id = -1;
    record.count = 0;
    record.firstId = -1;
    record.secondId = -1;
    std::fill(std::begin(record.firstText), std::end(record.firstText), '\0');
    std::fill(std::begin(record.secondText), std::end(record.secondText), '\0');
}
