#pragma once

#include <cstdint>

#include "ui/pregame/screens/character_slots.h"

// What the selection screen shows of one slot; an all-zero summary is an
// empty slot. The fields from the model id on form the figure record of the
// character screens.
struct SlotFigureRecord {
    // The model id; in the creation screen's summary the race instead.
    std::int16_t model = 0;
    std::int16_t variant = 0;
    // The creation screen's summary only: the model's place 1-12 in its
    // race's row of the model tables.
    std::int16_t modelRow = 0;
    std::int16_t sizeChoice = 0;
    // The creation screen's summary only.
    std::int16_t gender = 0;
    std::int32_t appearanceA[5] = {};
    std::int32_t parameterCount = 0;
    std::uint8_t appearanceB[7] = {};
    std::int32_t worn[16] = {};
    std::uint16_t values[4] = {};
    std::int16_t wornVariants[16] = {};
    std::uint8_t bytes[3] = {};
};

struct SlotSummary {
    char name[64] = {};
    char className[64] = {};
    char raceName[32] = {};
    char location[128] = {};
    std::int32_t level = 0;
    std::int32_t value = 0;
    std::int32_t startRegion = 0;
    SlotFigureRecord figure;
};

// The summary of a record for the selection screen: every text, the model
// id in the figure record. A helm-like slot-4 item (its objects-table row
// says so) gives that slot's variant 7.
SlotSummary BuildSlotSummary(const CharacterSlotRecord& record);
// The summary the creation screen loads for customising: no texts, the race
// in the model field, the model's row in its race's row and the gender.
SlotSummary BuildCreationSummary(const CharacterSlotRecord& record);
