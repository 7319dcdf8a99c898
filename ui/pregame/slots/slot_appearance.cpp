/*
 * Presents the appearance values of a slot record, which lie in one array and two separate fields,
 * as two flat index ranges that callers can loop over. The getters and setters share one mapping,
 * so a change to one must be made in the other. SaveListedAppearance takes its snapshot through
 * the getters and AppearanceDiffersFromSaved compares against it through the same getters.
 */
#include "ui/pregame/slots/slot_appearance.h"

namespace {

constexpr int kShapeValues = 4;
constexpr int kListedB = 6;

}  // namespace

int SlotAppearanceA(const CharacterSlotRecord& record, int index) {
    if (index >= 0 && index < kShapeValues) return record.appearance[index];
    return index == kShapeValues ? record.size : 0;
}

int SlotAppearanceB(const CharacterSlotRecord& record, int index) {
    // The B values follow the four shape values in the same array: index 0 reads appearance[4],
    // index 5 reads appearance[9], and index 6 leaves the array for hairStyle.
    if (index >= 0 && index < kListedB) return record.appearance[kShapeValues + index];
    return index == kListedB ? record.hairStyle : 0;
}

void SetSlotAppearanceA(CharacterSlotRecord& record, int index, int value) {
    if (index >= 0 && index < kShapeValues) {
        // The cast keeps eight bits with a sign, so 200 becomes -56.
        record.appearance[index] = static_cast<std::int8_t>(value);
    } else if (index == kShapeValues) {
        record.size = static_cast<std::int8_t>(value);
    }
}

void SetSlotAppearanceB(CharacterSlotRecord& record, int index, int value) {
    if (index >= 0 && index < kListedB) {
        record.appearance[kShapeValues + index] = static_cast<std::int8_t>(value);
    } else if (index == kListedB) {
        record.hairStyle = static_cast<std::int16_t>(value);
    }
}

void SaveListedAppearance(CharacterSlotRecord& record) {
    record.savedModel = record.model;
    record.savedVariant = record.modelValueB;
    for (int i = 0; i < kAppearanceA; ++i) record.savedA[i] = static_cast<std::int16_t>(SlotAppearanceA(record, i));
    for (int i = 0; i < kAppearanceB; ++i) record.savedB[i] = static_cast<std::int16_t>(SlotAppearanceB(record, i));
}

bool AppearanceDiffersFromSaved(const CharacterSlotRecord& record) {
    if (record.model != record.savedModel || record.modelValueB != record.savedVariant) return true;
    for (int i = 0; i < kAppearanceA; ++i) {
        if (SlotAppearanceA(record, i) != record.savedA[i]) return true;
    }
    for (int i = 0; i < kAppearanceB; ++i) {
        if (SlotAppearanceB(record, i) != record.savedB[i]) return true;
    }
    return false;
}
