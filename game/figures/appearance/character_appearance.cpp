/*
 * Copies a character's stored looks into its game object and object look, rearranging them into
 * the order the appearance setters take.
 */
#include "game/figures/appearance/character_appearance.h"

#include <cstdint>

#include "game/figures/appearance/object_look.h"
#include "game/state/table/game_object_table.h"
#include "game/state/table/object_appearance.h"

namespace {

enum AppearanceByte : int { kFace = 0, kTattoo = 1, kEyeColour = 2, kSkinTone = 3, kHairColour = 4, kHairStyle = 6 };

constexpr int kSixthValue = 4;

}  // namespace

void ApplyCharacterAppearance(int object, const CharacterAppearance& looks) {
    GameObject& o = GetGameObject(object);
    const auto& shape = looks.shape;
    SetAppearanceValues(o, {shape[0], shape[1], shape[2], shape[3], shape[4], kSixthValue});
    const auto& bytes = looks.bytes;
    // The order differs from the stored one: skin tone, stored at 3, goes second and the tattoo,
    // stored at 1, goes fourth. The object's own colour scheme and variant are passed back in so
    // that they survive.
    SetAppearanceIndices(o, {bytes[kFace], bytes[kSkinTone], bytes[kEyeColour], bytes[kTattoo], bytes[kHairColour],
                             o.colourScheme, o.colourVariant});
    GetObjectLook(object).hairStyle = static_cast<std::uint16_t>(bytes[kHairStyle]);
}
