#pragma once

// The localized text tables of the pre-game screens: the option-menu labels,
// the class names by class id and the ordinal words, filled once at start
// from the string table (the English text where the table has none).

inline constexpr int kClassNameRows = 63;
inline constexpr int kClassNameWidth = 30;
inline constexpr int kOrdinalRows = 52;
inline constexpr int kOrdinalWidth = 5;
inline constexpr int kOptionLabels = 45;

void LoadLocalizedTexts();
// The class name of a class id ("" for 0 and out of range).
const char* ClassNameText(int classId);
// The ordinal word of n ("" out of range).
const char* OrdinalText(int n);
// The option-menu label of an index ("" out of range).
const char* OptionLabelText(int index);
// The localized race name of a race value 1-15; "" for others.
const char* RaceNameText(int race);
