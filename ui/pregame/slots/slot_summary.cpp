/*
 * Builds the two summaries of a slot record that the character screens work from. Both builders
 * share FillCommon and FillFigure and then differ in how they use the figure's model field: the
 * selection summary puts the model id there, the creation summary the race. Code that receives a
 * summary must therefore know which builder made it. Fields that a builder does not set keep the
 * zeros of the struct's defaults.
 */
#include "ui/pregame/slots/slot_summary.h"

#include "game/figures/appearance/object_look.h"
#include "game/state/records/record_accessors.h"
#include "ui/pregame/figures/race_model_tables.h"
#include "ui/pregame/slots/slot_appearance.h"
#include "ui/pregame/text/pregame_texts.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kParameterCount = 4;
// The torso's variant under a helm-like item.
constexpr std::int16_t kHelmLikeTorsoVariant = 7;

void FillFigure(const CharacterSlotRecord& record, SlotFigureRecord& figure) {
    figure.variant = record.modelValueB;
    figure.sizeChoice = record.modelValueA;
    for (int i = 0; i < kAppearanceA; ++i) figure.appearanceA[i] = SlotAppearanceA(record, i);
    figure.parameterCount = kParameterCount;
    for (int i = 0; i < kAppearanceB; ++i) figure.appearanceB[i] = static_cast<std::uint8_t>(SlotAppearanceB(record, i));
    for (int i = 0; i < 16; ++i) figure.worn[i] = static_cast<std::int32_t>(record.wornModels[i]);
    for (int i = 0; i < 4; ++i) figure.values[i] = record.values172[i];
    // The item's look outranks the stored colour here: a helm-like item gets variant 7 whatever
    // colours[0] holds.
    figure.wornVariants[kTorsoSlot] =
        IsHelmLikeItem(static_cast<int>(record.wornModels[kTorsoSlot])) ? kHelmLikeTorsoVariant : record.colours[0];
    figure.wornVariants[1] = record.colours[1];
    figure.wornVariants[2] = record.colours[2];
    // Slots 6 and 7 have no colour in the record and get variant 1; the slots not named here stay
    // at 0.
    figure.wornVariants[6] = 1;
    figure.wornVariants[7] = 1;
    figure.bytes[0] = record.values180[0];
    figure.bytes[1] = record.values180[1];
    figure.bytes[2] = record.appearanceSet;
}

void FillCommon(const CharacterSlotRecord& record, SlotSummary& summary) {
    CopyBounded(summary.name, sizeof summary.name, record.name);
    summary.level = record.level;
    summary.value = record.values180[2];
    summary.startRegion = record.region;
}

}  // namespace

SlotSummary BuildSlotSummary(const CharacterSlotRecord& record) {
    SlotSummary summary;
    FillCommon(record, summary);
    // The class name comes from a table that LoadLocalizedTexts fills, so before that call it is
    // empty; the race name is looked up on the spot.
    CopyBounded(summary.className, sizeof summary.className, ClassNameText(record.classId));
    CopyBounded(summary.raceName, sizeof summary.raceName, RaceNameText(record.race));
    CopyBounded(summary.location, sizeof summary.location, record.zoneName);
    FillFigure(record, summary.figure);
    summary.figure.model = static_cast<std::int16_t>(record.model);
    return summary;
}

SlotSummary BuildCreationSummary(const CharacterSlotRecord& record) {
    SlotSummary summary;
    // The name still comes along through FillCommon; the class, race and location texts stay
    // empty.
    FillCommon(record, summary);
    FillFigure(record, summary.figure);
    summary.figure.model = record.race;
    const int row = ModelRowInRace(record.model, record.race, record.gender);
    // Places count from 1, so a result of 0 or less, as for a model not found in the row, falls
    // back to the first place.
    summary.figure.modelRow = static_cast<std::int16_t>(row > 0 ? row : 1);
    summary.figure.gender = record.gender;
    return summary;
}
