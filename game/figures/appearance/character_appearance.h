#pragma once

#include <array>

// A character's looks as its slot record keeps them: A1-A5, the new
// figure's four shape values and its size, and B1-B7, its face, tattoo, eye
// colour, skin tone, hair colour, a spare and the hair style + 1.
inline constexpr int kCharacterShapeValues = 5;
inline constexpr int kCharacterAppearanceBytes = 7;

struct CharacterAppearance {
    std::array<int, kCharacterShapeValues> shape{};
    std::array<int, kCharacterAppearanceBytes> bytes{};
};

// Gives a player figure's object those looks as the figure code reads them:
// the shape values with a sixth value of 4, the face, skin, eye, decal (the
// tattoo) and hair-colour choices, and the hair style. The object's colour
// scheme and variant stay as they are.
void ApplyCharacterAppearance(int object, const CharacterAppearance& looks);
