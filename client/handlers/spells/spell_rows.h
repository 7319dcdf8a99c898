#pragma once

#include "game/state/records/game_records.h"

// The columns of a spells.csv row that the spell events read, in the
// table's order, and the effect templates (speffects.csv rows) they name.

namespace spell_column {
inline constexpr int kCastAnimation = 3;
inline constexpr int kFirstCasterSwitch = 4;  // four switches, then their four templates
inline constexpr int kFirstCasterEffect = 8;
inline constexpr int kCasterEffects = 4;
inline constexpr int kTravelEffect = 12;
inline constexpr int kTravelDelay = 13;
inline constexpr int kImpactEffect = 14;
inline constexpr int kImpactWithoutTravel = 15;
inline constexpr int kFizzleEffect = 16;
inline constexpr int kResistEffect = 17;
inline constexpr int kLandingEffect = 18;
inline constexpr int kSoundRow = 19;
inline constexpr int kCastKind = 20;
}  // namespace spell_column

namespace effect_column {
inline constexpr int kModel = 3;
inline constexpr int kDuration = 5;
inline constexpr int kScale = 6;
inline constexpr int kType = 7;
inline constexpr int kFlag = 8;
inline constexpr int kVariant = 9;
inline constexpr int kParam = 10;
inline constexpr int kFaceTarget = 11;
}  // namespace effect_column

// Cast kinds of a spell row.
inline constexpr int kCastLoopKind = 1;
inline constexpr int kChannelledKind = 2;

// A spell number names a row of the table.
inline bool IsSpellNumber(int spell) { return spell > 0 && spell < kSpellRecords; }
// The row of a spell number checked by IsSpellNumber.
inline const SpellRecord& SpellRow(int spell) {
    return SpellRecordTable()[static_cast<std::size_t>(spell)];
}
// The value of a spell row's column.
inline int SpellValue(int spell, int column) { return SpellRow(spell).column[static_cast<std::size_t>(column)]; }
