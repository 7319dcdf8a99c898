/*
 * Copies appearance values and indices into an object's fields, or derives them from the
 * characters of its name with no random element.
 */
#include "game/state/table/object_appearance.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr int kDefaultValue = 4;

// The character code at position k of the name, counted round its length.
int CharacterAt(const char* name, std::size_t length, std::size_t k) {
    return static_cast<unsigned char>(name[k % length]);
}

}  // namespace

void SetAppearanceValues(GameObject& o, const int (&values)[kAppearanceValues]) {
    for (int i = 0; i < 4; ++i) {
        o.playerAppearance[i] = values[i];
    }
    o.playerHairStyle = static_cast<std::uint32_t>(values[4]);
    o.appearanceNibble = static_cast<std::int16_t>(values[5]);
}

void SetAppearanceIndices(GameObject& o, const int (&indices)[kAppearanceIndices]) {
    o.appearanceA = static_cast<std::int16_t>(indices[0]);
    o.appearanceC = static_cast<std::int16_t>(indices[1]);
    o.appearanceD = static_cast<std::int16_t>(indices[2]);
    o.appearanceE = static_cast<std::int16_t>(indices[3]);
    o.appearanceF = static_cast<std::int16_t>(indices[4]);
    o.colourScheme = indices[5];
    o.colourVariant = static_cast<std::uint8_t>(indices[6]);
}

int FifthAppearanceValue(int nibble) {
    if (nibble == 0) {
        return kDefaultValue;
    }
    // Both results skip 4, so a 4 means the nibble was 0.
    return nibble <= 4 ? nibble - 1 : nibble;
}

void SetAppearanceFromName(GameObject& o, const char* name, bool withIndices) {
    const std::size_t length = name != nullptr ? std::strlen(name) : 0;
    // A null name counts as empty; returning here also keeps the modulo by length from dividing by
    // zero.
    if (length == 0) {
        SetAppearanceValues(o, {kDefaultValue, kDefaultValue, kDefaultValue, kDefaultValue, kDefaultValue,
                                kDefaultValue});
        return;
    }
    const auto c = [&](std::size_t k) { return CharacterAt(name, length, k); };
    // Four values fall in 1..7 and the last two stay 4. For "Bo" even positions read B (66) and
    // odd ones o (111), giving 7, 7, 4, 7, 4, 4.
    SetAppearanceValues(o, {c(7) % 7 + 1, c(13) % 7 + 1, c(2) % 7 + 1, c(9) % 7 + 1, kDefaultValue, kDefaultValue});
    if (withIndices) {
        // The object's own colour variant is passed back in, so it keeps its value while the other
        // six indices are replaced.
        SetAppearanceIndices(o, {c(8) % 8, c(12) % 16, c(5) % 4, c(6) % 6, c(10) % 8, c(14) % 16, o.colourVariant});
    }
}
