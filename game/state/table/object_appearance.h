#pragma once

#include "game/state/table/game_object.h"

// The appearance of player figures and creatures: six values and seven
// indices (the hair first).

inline constexpr int kAppearanceValues = 6;
inline constexpr int kAppearanceIndices = 7;

void SetAppearanceValues(GameObject& o, const int (&values)[kAppearanceValues]);
void SetAppearanceIndices(GameObject& o, const int (&indices)[kAppearanceIndices]);
// The fifth value from its nibble: 0 means 4, 1-4 mean 0-3, above 4 as is.
int FifthAppearanceValue(int nibble);
// A creature's appearance drawn from the characters of its name; the
// indices too when withIndices. An empty name gives values of 4.
void SetAppearanceFromName(GameObject& o, const char* name, bool withIndices);
