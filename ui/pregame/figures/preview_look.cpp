/*
 * Builds a PreviewLook from a stored figure record or from the raw bytes of a creation choice,
 * then derives a figure scale from it or writes it into a game object. Both builders fill the same
 * struct, so the later steps need not know the source.
 */
#include "ui/pregame/figures/preview_look.h"

#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "ui/pregame/figures/race_model_tables.h"
#include "ui/pregame/slots/slot_summary.h"

namespace {

constexpr int kEquipmentSlots = 8;
// Equipment slot 3 holds nothing a figure wears.
constexpr int kUnwornSlot = 3;

// The low byte comes first: 0x34, 0x12 gives 0x1234. The result is 0 to 65535, never negative.
int Read16(const unsigned char* at) { return at[0] | at[1] << 8; }

// Put together unsigned, because a top byte of 128 or more would not fit a signed shift; the final
// cast can give a negative value.
int Read32(const unsigned char* at) {
    return static_cast<int>(static_cast<unsigned>(at[0]) | static_cast<unsigned>(at[1]) << 8 |
                            static_cast<unsigned>(at[2]) << 16 | static_cast<unsigned>(at[3]) << 24);
}

}  // namespace

PreviewLook LookOfFigureRecord(const SlotFigureRecord& record, bool classicOnly) {
    PreviewLook look;
    look.model = record.model;
    look.sizeChoice = record.sizeChoice;
    look.classicOnly = classicOnly;
    for (int i = 0; i < kCharacterShapeValues; ++i) look.appearance.shape[i] = record.appearanceA[i];
    for (int i = 0; i < kCharacterAppearanceBytes; ++i) look.appearance.bytes[i] = record.appearanceB[i];
    // The torso item decides about another slot, the helmet's, so it is asked before the loop.
    const bool helmHidden = IsHelmLikeItem(record.worn[kTorsoSlot]);
    for (int slot = 0; slot < kEquipmentSlots; ++slot) {
        if (slot == kUnwornSlot || (slot == kHelmetSlot && helmHidden)) continue;
        // The record's worn array holds two runs of eight, items and then colours: slot 4 takes
        // its item from entry 4 and its colour from entry 12.
        look.worn[slot] = WornItem{record.worn[slot], static_cast<std::uint32_t>(record.worn[kEquipmentSlots + slot]),
                                   record.wornVariants[slot], 0};
    }
    return look;
}

PreviewLook LookOfAppearanceChoice(const unsigned char (&choice)[kAppearanceChoiceSize], bool classicOnly) {
    PreviewLook look;
    look.model = ModelFromRow(Read16(choice), Read16(choice + 4), Read16(choice + 8));
    look.sizeChoice = Read16(choice + 6);
    look.classicOnly = classicOnly;
    for (int i = 0; i < kCharacterShapeValues; ++i) look.appearance.shape[i] = Read32(choice + 12 + 4 * i);
    for (int i = 0; i < kCharacterAppearanceBytes; ++i) look.appearance.bytes[i] = choice[36 + i];
    return look;
}

float PreviewFigureScale(const PreviewLook& look) {
    const float height = look.sizeChoice == 1 ? 0.95f : look.sizeChoice == 3 ? 1.05f : 1.0f;
    float scale = static_cast<float>(GetMonsterModelScale(look.model, look.classicOnly)) * 0.01f * height;
    // An own size of 0 means none is given and must not shrink the figure to nothing. Model scale
    // 110, size choice 3 and own size 50 give 1.1 x 1.05 x 0.5 = 0.5775.
    if (const int ownSize = GetObjectSizePercent(look.model); ownSize != 0) scale *= static_cast<float>(ownSize) * 0.01f;
    return scale;
}

void StorePreviewLook(int object, const PreviewLook& look, int figureTemplate) {
    GameObject& o = GetGameObject(object);
    o.monsterId = look.model;
    o.nifModel = figureTemplate;
    // The reset comes before the new looks and worn items are written, since it could otherwise
    // undo them.
    ResetObjectLook(object);
    ApplyCharacterAppearance(object, look.appearance);
    ObjectLook& objectLook = GetObjectLook(object);
    for (int slot = 0; slot < kWornSlots; ++slot) objectLook.worn[slot] = look.worn[slot];
}
